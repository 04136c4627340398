#include "tests/support/ToolDialogs.h"

#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolInput.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tool {

using namespace std::chrono_literals;

std::function<bool()> zenityShows(const std::string& title) {
    return [title] { return !desktop::visibleWindowsNamed(title).empty(); };
}

bool chooseFile(ScreenPoint button, const std::string& dialogTitle, const std::string& path) {
    return pressButton(button, zenityShows(dialogTitle)) &&
           desktop::chooseFileInDialog(dialogTitle, path).closed && waitUntilBack(button);
}

bool cancelFileChoice(ScreenPoint button, const std::string& dialogTitle) {
    return pressButton(button, zenityShows(dialogTitle)) && desktop::cancelFileDialog(dialogTitle) &&
           waitUntilBack(button);
}

std::string passwordDialogTitle(const std::string& fileName, bool previousWasWrong) {
    return (previousWasWrong ? "Wrong password for \"" : "Password for \"") + fileName + "\"";
}

bool answerPasswordDialog(const std::string& title, const std::string& password) {
    const auto dialog = desktop::waitForWindow(title);
    if (!dialog) {
        ADD_FAILURE() << "no password dialog \"" << title << "\" appeared";
        return false;
    }
    desktop::run({"xdotool", "windowfocus", *dialog});
    desktop::typeIntoGtk(password);
    // Return typed while GTK is still busy with the text may be lost:
    // confirm until the dialog is gone.
    const bool gone = desktop::waitUntil(
        [&] {
            desktop::run({"xdotool", "windowfocus", *dialog, "key", "Return"});
            return desktop::waitForWindowToGo(title, 1s);
        },
        10s);
    if (!gone) {
        ADD_FAILURE() << "the password dialog \"" << title << "\" did not take the password";
    }
    return gone;
}

bool cancelPasswordDialog(const std::string& title) {
    const auto dialog = desktop::waitForWindow(title);
    if (!dialog) {
        ADD_FAILURE() << "no password dialog \"" << title << "\" appeared";
        return false;
    }
    desktop::run({"xdotool", "windowfocus", *dialog, "key", "Escape"});
    return desktop::waitForWindowToGo(title);
}

bool pressAndDismiss(ScreenPoint button, const std::string& expectedBox) {
    // A box may cover the button, so the box itself shows that the click was
    // taken; the other kind of box counts too, to be reported below. So does
    // the button disabled: "Remove" works beside the window, and its box may
    // come long after the click. A second click then could land once the
    // box is up and start the work again when it is dismissed.
    const auto taken = [button] {
        return looksDisabled(button) || desktop::messageBoxTitledAnyOf({"Information", "Error"}).has_value();
    };
    if (!pressButton(button, taken)) {
        return false;
    }
    if (desktop::dismissMessageBox(expectedBox)) {
        return waitUntilBack(button);
    }
    for (const char* other : {"Information", "Error"}) {
        if (desktop::messageBox(other)) {
            ADD_FAILURE() << "\"" << other << "\" came instead of \"" << expectedBox << "\"";
        }
    }
    return false;
}

bool removeAndDismiss(const std::string& expectedBox) {
    return pressAndDismiss(REMOVE_BUTTON, expectedBox);
}

}  // namespace tool
