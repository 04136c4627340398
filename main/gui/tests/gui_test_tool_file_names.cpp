// The tool shows the chosen paths in whatever script their names are
// written in, as far as an installed font has the letters.
#include "engine/tests/support/PdfTestSupport.h"
#include "system/Utf8Path.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolDialogs.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/ToolScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A folder with a short path, so that a whole path fits beside its button.
class ShortFolder {
public:
    ShortFolder() : path_(fs::temp_directory_path() / ("pr" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~ShortFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ShortFolder(const ShortFolder&) = delete;
    ShortFolder& operator=(const ShortFolder&) = delete;

    std::string operator/(const std::string& name) const { return sys::utf8FromPath(path_) + "/" + name; }

private:
    fs::path path_;
};

// The pixels of the row where the tool shows a chosen path.
std::vector<std::uint32_t> pathRow(int windowY) {
    return tool::screenRegion(50 + 180, 50 + windowY, 500 - 180, 30);
}

// Shown as "????? 2026.pdf" the Cyrillic name would look exactly like a
// name of question marks; the tool shows it with its own letters.
TEST(ToolFileNames, ACyrillicFileNameShowsItsLettersNotQuestionMarks) {
    pdftest::ScratchDir logs;
    ShortFolder folder;
    tool::RunningTool tool{logs.path()};
    ASSERT_TRUE(tool.waitForWindow().has_value());

    const std::string input = folder / "\u041e\u0442\u0447\u0451\u0442 2026.pdf";  // Отчёт 2026.pdf
    const std::string output = folder / "????? 2026.pdf";
    pdftest::writeNumberedPdf(sys::pathFromUtf8(input), 10);
    ASSERT_TRUE(tool::chooseFile(tool::INPUT_FILE_BUTTON, "Select input file", input));
    ASSERT_TRUE(tool::chooseFile(tool::OUTPUT_FILE_BUTTON, "Select output file", output));
    // Both paths start with the folder, which the tool shows alike in both
    // rows once its window is back in front of the dialogs.
    const auto folderPart = [](int windowY) { return tool::screenRegion(50 + 180, 50 + windowY, 100, 30); };
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            return tool::darkPixelsIn(50 + 180, 50 + tool::INPUT_PATH_ROW, 100, 30) > 0 &&
                   folderPart(tool::INPUT_PATH_ROW) == folderPart(tool::OUTPUT_PATH_ROW);
        },
        30s));
    EXPECT_NE(pathRow(tool::INPUT_PATH_ROW), pathRow(tool::OUTPUT_PATH_ROW));

    // The name is also the file the tool works on.
    EXPECT_TRUE(tool::removeAndDismiss("Information")) << tool.errors();
    EXPECT_EQ(pdftest::pageNumbers(sys::pathFromUtf8(output)), pdftest::withoutPages(10, 5, 8));
}

}  // namespace
