#pragma once

#include <string>

// Reads the PDF at inputFile, removes pages startPage..endPage (counted from
// 1, both ends included, clamped to the document) and writes the rest to
// outputFile.
void removePages(const std::string& inputFile, const std::string& outputFile, int startPage, int endPage);
