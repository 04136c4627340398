#pragma once

// The dialogs of the real page-removal program, answered as a user answers
// them: zenity's file choosers and password dialogs, and its message boxes.

#include "tests/support/Desktop.h"
#include "tests/support/DesktopDialogs.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ToolInput.h"
#include "tests/support/ToolScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace tool {

using namespace std::chrono_literals;

inline std::function<bool()> zenityShows(const std::string& title) {
    return [title] { return !desktop::visibleWindowsNamed(title).empty(); };
}

// Chooses a file through one of the tool's file buttons and zenity.
inline bool chooseFile(ScreenPoint button, const std::string& dialogTitle, const std::string& path) {
    return pressButton(button, zenityShows(dialogTitle)) &&
           desktop::chooseFileInDialog(dialogTitle, path).closed && waitUntilBack(button);
}

inline bool cancelFileChoice(ScreenPoint button, const std::string& dialogTitle) {
    return pressButton(button, zenityShows(dialogTitle)) && desktop::cancelFileDialog(dialogTitle) &&
           waitUntilBack(button);
}

// The title of the tool's password dialog for a file; "Wrong password for"
// once a password was refused.
inline std::string passwordDialogTitle(const std::string& fileName, bool previousWasWrong = false) {
    return (previousWasWrong ? "Wrong password for \"" : "Password for \"") + fileName + "\"";
}

// Types `password` into zenity's password dialog titled `title` and confirms
// it; waits until the dialog is gone.
inline bool answerPasswordDialog(const std::string& title, const std::string& password) {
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

inline bool cancelPasswordDialog(const std::string& title) {
    const auto dialog = desktop::waitForWindow(title);
    if (!dialog) {
        ADD_FAILURE() << "no password dialog \"" << title << "\" appeared";
        return false;
    }
    desktop::run({"xdotool", "windowfocus", *dialog, "key", "Escape"});
    return desktop::waitForWindowToGo(title);
}

// Presses a button that answers with a message box, dismisses the box and
// waits until the tool is back. False when no box titled `expectedBox`
// ("Information" or "Error") came.
inline bool pressAndDismiss(ScreenPoint button, const std::string& expectedBox) {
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

inline bool removeAndDismiss(const std::string& expectedBox) {
    return pressAndDismiss(REMOVE_BUTTON, expectedBox);
}

}  // namespace tool
