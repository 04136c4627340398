#pragma once

#include <string>

class QPDF;

namespace engine {

// Reads the PDF at inputFile (UTF-8) into an empty document, opening it with
// password (nullptr: none), through a window of the file kept in memory
// (BufferedFileInput.h). The library's warnings are kept in the document
// (QPDF::getWarnings), never printed. Throws what the library throws.
void readPdf(QPDF& document, const std::string& inputFile, const char* password);

}  // namespace engine
