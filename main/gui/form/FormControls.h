#pragma once

// The form's view: the buttons, the two page fields and the texts beside
// them (the chosen paths, the labels of the fields, the line beside
// "Remove" or the progress of a removal), where ToolLayout.h puts them. It
// draws a ToolForm and turns clicks and typing into the calls its owner
// gives it (Actions); it decides nothing itself.

#include "AnimationWindow.h"
#include "Button.h"
#include "TextInput.h"
#include "gui/form/ChosenPathText.h"
#include "gui/form/RemovalProgressBar.h"
#include "gui/form/ToolForm.h"

#include <functional>
#include <optional>
#include <string>

namespace gui {

class FormControls {
public:
    // What the user asked for with a button or a field.
    struct Actions {
        std::function<void()> chooseInput;
        std::function<void()> chooseOutput;
        std::function<void()> firstPageTyped;
        std::function<void()> lastPageTyped;
        std::function<void()> remove;
        std::function<void()> allPages;
        std::function<void()> blankPages;
        std::function<void()> clearMarks;
    };

    explicit FormControls(const Actions& actions);
    // Adds the controls to the window's widget pass, in the order of
    // precedence when several act in the same frame.
    void addTo(Vantor::AnimationWindow& window);

    // The fields' texts as typed.
    std::string firstPageText() const { return firstPageField.getText(); }
    std::string lastPageText() const { return lastPageField.getText(); }
    // Shows the form's page texts in the fields (a range set from outside).
    void showPageTexts(const ToolForm& form);
    // Marks each field whose text is not exactly a page number, after it
    // was typed into.
    void markPageFields(const ToolForm& form);
    // Whether a page field has the keyboard: it keeps its keys then (a
    // space, the arrows).
    bool fieldHasKeys(const Vantor::AnimationWindow& window) const;

    // Brings the controls in line with the form, once a frame: "Remove"
    // enabled or not, everything disabled while a removal
    // runs, and "Blank pages" disabled while it looks.
    void follow(const ToolForm& form, bool blankSearchBusy);
    // "Blank pages" and "Clear marks" are there while the view of all pages
    // is open.
    void showViewButtons(bool shown);

    bool inputButtonEnabled() const { return inputFileButton.isEnabled(); }
    bool outputButtonEnabled() const { return outputFileButton.isEnabled(); }
    bool removeButtonEnabled() const { return removeButton.isEnabled(); }
    bool allPagesButtonEnabled() const { return allPagesButton.isEnabled(); }

    // The removal began now: its progress starts over.
    void restartProgress() { progress.restart(); }
    // The paths, the fields' labels, and the line beside "Remove" or, while
    // the form is removing, the removal's progress (`percentWritten`).
    void draw(Vantor::AnimationWindow& window, const ToolForm& form, std::optional<int> percentWritten);

private:
    void drawPaths(Vantor::AnimationWindow& window, const ToolForm& form);
    void drawRemovalLine(Vantor::AnimationWindow& window, const ToolForm& form) const;
    void enableControls(bool enabled);

    Vantor::Button inputFileButton;
    Vantor::Button outputFileButton;
    Vantor::Button removeButton;
    Vantor::Button allPagesButton;
    Vantor::Button blankPagesButton;
    Vantor::Button clearMarksButton;
    Vantor::TextInput firstPageField;
    Vantor::TextInput lastPageField;
    // Over the two paths beside the buttons: the whole path as a hint, when
    // it is shown shortened.
    HintArea inputPathHint;
    HintArea outputPathHint;
    RemovalProgressBar progress;
    bool controlsEnabled = true;
};

}  // namespace gui
