#pragma once

#include "engine/RemovalFailure.h"

#include <functional>
#include <string>

namespace engine {

// What reading the page count of a PDF file found.
struct PageCountReading {
    enum class Outcome { counted, passwordNeeded, failed };
    Outcome outcome = Outcome::failed;
    // The number of pages, as removePages counts them (counted).
    int pageCount = 0;
    // The document is digitally signed (SignedDocument.h), and so the
    // output of a removal will not carry the signature (counted).
    bool digitallySigned = false;
    // Why the file cannot be read (failed).
    RemovalFailure failure;
};

// Reads the page count of the PDF at inputFile (UTF-8), opening it with
// password (nullptr: none). passwordNeeded when the file needs a password
// and none or a wrong one was given. Never throws.
PageCountReading readPageCount(const std::string& inputFile, const char* password);

// The same reading, which hands the reading to `deliver` as soon as it
// is there: before the document, and with it all the library read, is
// released (on a long document a good part of the whole), and before the
// memory it took goes back to the system. For a reading in the background
// (the window's), where `deliver` wakes the window. Never throws, save what
// `deliver` throws.
void readPageCount(const std::string& inputFile, const char* password,
                   const std::function<void(PageCountReading)>& deliver);

}  // namespace engine
