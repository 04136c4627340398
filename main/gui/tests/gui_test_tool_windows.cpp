// The tool's window on Windows, opened in this process: a file dropped onto
// it from Explorer arrives as Windows' own drop message, its name in UTF-16,
// and is taken as the input with every character of its name, however far
// from Latin.
#include "engine/tests/support/PdfTestSupport.h"
#include "gui/DrubbWindow.h"
#include "system/Utf8Path.h"
#include "window_test_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The drop Explorer makes: the files' names, wide, in a DROPFILES block that
// the receiver frees (DragFinish).
HDROP droppedFiles(const std::vector<fs::path>& files) {
    std::wstring names;
    for (const fs::path& file : files) {
        names += file.wstring();
        names += L'\0';
    }
    names += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL block = ::GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = {100, 100};
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

HWND windowHandleOf(SDL_Window* window) {
    if (window == nullptr) {
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) ? info.info.win.window : nullptr;
}

class ToolWindowWindows : public ::testing::Test {
protected:
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int count = 0; count < maxFrames && !done(); ++count) {
            window.prepareFrame();
            window.next_frame();
        }
        return done();
    }

    pdftest::ScratchDir dir;
    gui::DrubbWindow window;
};

TEST_F(ToolWindowWindows, AFileDroppedFromExplorerIsTheInputWithItsWholeName) {
    // Cyrillic, CJK and a character beyond UTF-16's first plane.
    const fs::path folder = dir / "\u0412\u0445\u043e\u0434 \u6587\u4ef6";
    fs::create_directory(folder);
    const fs::path input = folder / sys::pathFromUtf8("\u041e\u0442\u0447\u0451\u0442 \xf0\x9f\x93\x84.pdf");
    pdftest::writeNumberedPdf(input, 10);
    const HWND handle = windowHandleOf(Vantor::testing::sdlWindowTitled("page removal"));
    ASSERT_NE(handle, nullptr);

    // Two files at once: the first is the input.
    ASSERT_TRUE(::PostMessageW(handle, WM_DROPFILES, reinterpret_cast<WPARAM>(droppedFiles({input, dir / "b.pdf"})), 0));

    ASSERT_TRUE(framesUntil([&] { return !window.chosenInputFile().empty(); })) << "the drop never arrived";
    EXPECT_EQ(window.chosenInputFile(), input);
    EXPECT_EQ(sys::utf8FromPath(window.chosenInputFile()), sys::utf8FromPath(input));
    // ... and it is read as that very file.
    ASSERT_TRUE(framesUntil([&] { return window.removalPreviewText() != "Reading\u2026"; }));
    EXPECT_EQ(window.removalPreviewText(), "Removes pages 5\u20138 of 10");
}

}  // namespace
