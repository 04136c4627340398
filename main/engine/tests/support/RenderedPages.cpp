/*
 * Renders a page with an outside program and counts pixels of a color in the picture, both working
 * on the raw bytes of a PPM file.
 */
#include "engine/tests/support/RenderedPages.h"

#include <stdexcept>

#include "engine/tests/support/ProcessTestSupport.h"

namespace pdftest {

std::optional<std::string> renderedPage(const fs::path& pdf, int number, const fs::path& work) {
    const std::string page = std::to_string(number);
    const fs::path prefix = work / ("rendered-" + pdf.stem().string() + "-" + page);
    // With -singlefile the program adds only ".ppm" to the prefix and no page number, so the file
    // name read below is known beforehand.
    const std::optional<int> status =
        runTool({"pdftoppm", "-r", "36", "-f", page, "-l", page, "-singlefile", pdf.string(), prefix.string()});
    if (!status) {
        return std::nullopt;
    }
    if (*status != 0) {
        throw std::runtime_error("pdftoppm cannot render page " + page + " of " + pdf.string());
    }
    return readBytes(prefix.string() + ".ppm");
}

size_t pixelsOfColor(const std::string& ppm, unsigned char red, unsigned char green, unsigned char blue) {
    // The header: "P6", width, height and the largest value, each after white space.
    size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        at = ppm.find_first_not_of(" \t\r\n", at);
        at = ppm.find_first_of(" \t\r\n", at);
    }
    size_t count = 0;
    // `at` is the one white space after the header. For "P6\n2 1\n255\n" it is 10, so pixels start
    // at 11. An incomplete last pixel is not counted.
    for (size_t pixel = at + 1; pixel + 3 <= ppm.size(); pixel += 3) {
        count += static_cast<unsigned char>(ppm[pixel]) == red && static_cast<unsigned char>(ppm[pixel + 1]) == green &&
                 static_cast<unsigned char>(ppm[pixel + 2]) == blue;
    }
    return count;
}

}  // namespace pdftest
