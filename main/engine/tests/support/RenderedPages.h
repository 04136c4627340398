#pragma once

// Pages of a PDF as pictures, rendered by pdftoppm (poppler-utils), for tests
// that a page still looks as it did.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

// Page `number` (from 1) of the PDF rendered at 36 dpi, as the bytes of a
// PPM file, made in `work`; none when pdftoppm is not installed.
std::optional<std::string> renderedPage(const fs::path& pdf, int number, const fs::path& work);

// How many pixels of a binary PPM picture (P6, 8 bits) have the color.
size_t pixelsOfColor(const std::string& ppm, unsigned char red, unsigned char green, unsigned char blue);

}  // namespace pdftest
