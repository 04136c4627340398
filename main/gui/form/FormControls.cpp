/*
 * Builds the form's widgets, wires their callbacks to the owner's actions, and then works frame by
 * frame: follow() switches the controls on and off to match the form, and draw() puts the texts,
 * or the running removal's progress, beside them. The form is passed in to the calls that need it
 * and not kept, so the state held here is the widgets, the progress and one flag for the controls
 * as a whole. That flag changes in enableControls(), together with the controls it stands for.
 */
#include "gui/form/FormControls.h"

#include "gui/form/PageFieldLook.h"
#include "gui/form/RemovalLine.h"
#include "gui/ToolLayout.h"
#include "gui/pictures/PageFrameLook.h"
#include "messages/WindowMessages.h"
#include "system/Utf8Path.h"

#include <initializer_list>

namespace gui {

namespace {

using namespace tool_layout;

constexpr std::size_t PATH_CHARACTERS = 30;
// A warning in the line: the red of a removed page's number, which stands
// out against the window's white (about 7:1) and is not the amber of a
// field's note.
constexpr Vantor::Color WARNING_COLOR = page_look::REMOVED_NUMBER;
// The hint with the whole path, in the GUI's 18-pixel letters, is broken
// into lines that fit across the window.
constexpr std::size_t PATH_HINT_CHARACTERS = 48;

}  // namespace

FormControls::FormControls(const Actions& actions)
    : inputFileButton(INPUT_BUTTON_POSITION, 100, 30, messages::INPUT_FILE_LABEL),
      outputFileButton(OUTPUT_BUTTON_POSITION, 100, 30, messages::OUTPUT_FILE_LABEL),
      removeButton(REMOVE_BUTTON_POSITION, 100, 30, messages::REMOVE_LABEL),
      allPagesButton(ALL_PAGES_BUTTON_POSITION, 140, 30, messages::ALL_PAGES_LABEL),
      blankPagesButton(BLANK_PAGES_BUTTON_POSITION, 120, 30, messages::BLANK_PAGES_LABEL),
      clearMarksButton(CLEAR_MARKS_BUTTON_POSITION, 120, 30, messages::CLEAR_MARKS_LABEL),
      firstPageField(FIRST_PAGE_FIELD_POSITION, 100, 30, std::to_string(ToolForm::DEFAULT_FIRST_PAGE)),
      lastPageField(LAST_PAGE_FIELD_POSITION, 100, 30, std::to_string(ToolForm::DEFAULT_LAST_PAGE)),
      inputPathHint(INPUT_PATH_POSITION, PATH_WIDTH, PATH_HEIGHT),
      outputPathHint(OUTPUT_PATH_POSITION, PATH_WIDTH, PATH_HEIGHT) {
    inputFileButton.setCallback(actions.chooseInput);
    outputFileButton.setCallback(actions.chooseOutput);
    firstPageField.setCallback(actions.firstPageTyped);
    lastPageField.setCallback(actions.lastPageTyped);
    removeButton.setCallback(actions.remove);
    allPagesButton.setCallback(actions.allPages);
    blankPagesButton.setCallback(actions.blankPages);
    clearMarksButton.setCallback(actions.clearMarks);
    inputFileButton.setTooltip(messages::INPUT_FILE_HINT);
    outputFileButton.setTooltip(messages::OUTPUT_FILE_HINT);
    removeButton.setTooltip(messages::REMOVE_HINT);
    allPagesButton.setTooltip(messages::ALL_PAGES_HINT);
    blankPagesButton.setTooltip(messages::BLANK_PAGES_HINT);
    clearMarksButton.setTooltip(messages::CLEAR_MARKS_HINT);
    showViewButtons(false);
}

void FormControls::addTo(Vantor::AnimationWindow& window) {
    window.add(inputFileButton);
    window.add(outputFileButton);
    window.add(firstPageField);
    window.add(lastPageField);
    window.add(removeButton);
    window.add(allPagesButton);
    window.add(blankPagesButton);
    window.add(clearMarksButton);
    // After the controls: no part of their order, and never in their way.
    window.add(inputPathHint);
    window.add(outputPathHint);
}

void FormControls::showViewButtons(bool shown) {
    blankPagesButton.setVisible(shown);
    clearMarksButton.setVisible(shown);
}

void FormControls::showPageTexts(const ToolForm& form) {
    firstPageField.setText(form.firstPageText());
    lastPageField.setText(form.lastPageText());
    // The old marking was about the old texts, so it is worked out again for the new ones.
    markPageFields(form);
}

bool FormControls::fieldHasKeys(const Vantor::AnimationWindow& window) const {
    const Vantor::Widget* focused = window.get_focused_widget();
    return focused == &firstPageField || focused == &lastPageField;
}

void FormControls::markPageFields(const ToolForm& form) {
    markPageField(firstPageField, form.fieldReadsAsTyped(messages::PageField::first));
    markPageField(lastPageField, form.fieldReadsAsTyped(messages::PageField::last));
}

void FormControls::follow(const ToolForm& form, bool blankSearchBusy) {
    // The controls stay disabled until the user has answered the removal's
    // outcome: what they did meanwhile was given to disabled controls,
    // which the toolkit never hands it to again.
    if (controlsEnabled == form.removing()) {
        // Equal values mean the two disagree: controls enabled while removing (true, true), or
        // still disabled afterwards (false, false). The switch therefore runs once per change, not
        // once a frame.
        enableControls(!form.removing());
    }
    // Stops here during a removal: the check on blankPagesButton below would otherwise enable it
    // again when no search is busy.
    if (form.removing()) {
        return;
    }
    // On the frame a removal ends, enableControls(true) has just switched this button on as well;
    // a form that does not allow it gets it switched off again in the same call.
    if (removeButton.isEnabled() != form.removeEnabled()) {
        removeButton.setEnabled(form.removeEnabled());
    }
    // One search at a time.
    if (blankPagesButton.isEnabled() == blankSearchBusy) {
        // Here too equal values mean disagreement: enabled while busy, or disabled while idle.
        blankPagesButton.setEnabled(!blankSearchBusy);
    }
}

void FormControls::enableControls(bool enabled) {
    controlsEnabled = enabled;
    // The list's type is spelled out because the pointers are to buttons and to text inputs, from
    // which no common element type could be deduced. The hint areas are left out and keep their
    // state during a removal.
    for (Vantor::Widget* control : std::initializer_list<Vantor::Widget*>{
             &inputFileButton, &outputFileButton, &removeButton, &firstPageField, &lastPageField, &allPagesButton,
             &blankPagesButton, &clearMarksButton}) {
        control->setEnabled(enabled);
    }
}

void FormControls::draw(Vantor::AnimationWindow& window, const ToolForm& form, std::optional<int> percentWritten) {
    drawPaths(window, form);
    drawPageFieldLabels(window, FIRST_PAGE_FIELD_POSITION, LAST_PAGE_FIELD_POSITION);
    if (form.removing()) {
        // In the line's place, to the window's right edge less a margin.
        progress.draw(window, REMOVAL_LINE_POSITION, INITIAL_SIZE.x - REMOVAL_LINE_POSITION.x - 30, percentWritten);
    } else {
        drawRemovalLine(window, form);
    }
}

void FormControls::drawPaths(Vantor::AnimationWindow& window, const ToolForm& form) {
    const auto drawPath = [&window](Vantor::Point position, const std::filesystem::path& path, HintArea& hint) {
        const std::string whole = sys::utf8FromPath(path);
        // For a path of 40 characters that ends in "/report.pdf", the limit of 30 leaves 18 for
        // the start: 30 less 1 for the ellipsis and 11 for the separator and the name.
        const std::string shown = elidedPath(whole, PATH_CHARACTERS);
        window.draw_text(position, shown, Vantor::Color::black, 20, Vantor::Font::arial);
        // Set on each draw, so the hint follows a newly chosen path; a path shown whole gets an
        // empty text.
        hint.setTooltip(shown == whole ? "" : pathOnLines(whole, PATH_HINT_CHARACTERS));
    };
    drawPath(INPUT_PATH_POSITION, form.inputFile(), inputPathHint);
    drawPath(OUTPUT_PATH_POSITION, form.outputFile(), outputPathHint);
}

void FormControls::drawRemovalLine(Vantor::AnimationWindow& window, const ToolForm& form) const {
    Vantor::Point position = REMOVAL_LINE_POSITION;
    // The wrapping is done again on each draw, so a text the form has changed shows without a
    // further call to this class.
    const RemovalLineLayout layout = layoutRemovalLine(form.removalLineParts(), removalLineRoom());
    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        // The lines and the warning flags run in parallel, so a long warning keeps its colour on
        // each line it is wrapped into.
        window.draw_text(position, layout.lines[index], layout.warning[index] ? WARNING_COLOR : Vantor::Color::black,
                         layout.fontSize, Vantor::Font::arial);
        position.y += layout.lineHeight;
    }
}

}  // namespace gui
