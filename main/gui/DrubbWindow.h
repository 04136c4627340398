#pragma once

#include "AnimationWindow.h"
#include "gui/pageview/AllPagesView.h"
#include "gui/jobs/InputDocument.h"
#include "gui/KeyboardShortcuts.h"
#include "gui/jobs/RemovalJob.h"
#include "gui/strip/RemovalStrip.h"
#include "gui/strip/StripHost.h"
#include "gui/jobs/RemovalWorker.h"
#include "gui/ToolLayout.h"
#include "gui/dialogs/DialogStart.h"
#include "gui/form/FormControls.h"
#include "gui/form/ToolForm.h"
#include "preview/client/PagePreviews.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gui {

// The tool's window: buttons to choose the input and the output PDF, two
// fields for the first and the last page to remove, "Remove", and below them
// the strip of the pages "Remove" would take away (RemovalStrip.h). "All
// pages" (Ctrl+G) shows every page in the strip's place instead, to mark the
// pages "Remove" takes away by sight (AllPagesView.h), and "Blank pages"
// there marks the blank ones.
//
// Its state and rules are the form's (form/ToolForm.h); the controls draw
// it (form/FormControls.h). The window routes what the user does to them,
// runs the dialogs, and hosts the background work: the input's page count,
// the removal, the strip's pictures and the view of all pages.
class DrubbWindow : public Vantor::AnimationWindow {
public:
    // Throws std::runtime_error when the window cannot be built (no display,
    // no usable renderer, no fonts). The strip's pictures are rendered by
    // the worker that `previewOptions` names: by default the render worker
    // program beside this one (page-removal-render-worker), started at once.
    explicit DrubbWindow(preview::PreviewOptions previewOptions = preview::PreviewOptions());

    // Takes `file` as the input file, as if chosen with "Input file" (a file
    // that does not exist is taken too): its page count is read in the
    // background, and its password asked for when it needs one.
    void useInputFile(const std::filesystem::path& file);
    // Takes `file` as the output file, as if chosen with "Output file".
    void useOutputFile(const std::filesystem::path& file);
    // Puts the two page numbers into their fields, as if typed there.
    void setPageRange(int startPage, int endPage);

    void handleInputFileSelection();
    void handleOutputFileSelection();
    // Starts the removal on a thread of its own (RemovalWorker.h): the
    // window keeps drawing, shows how far it is, and keeps the controls
    // disabled until it has ended; prepareFrame then tells the outcome.
    void processPDF();

    // Once per frame, before next_frame: tells how a removal that ended
    // went (asking for the input's password when it needs one), takes a
    // file dropped onto the window as the input (none while a removal
    // runs), takes the page count once it is read (asking for the password
    // when the input needs one), hands the clicks, keys and wheel of the
    // view of all pages to it and takes the blank pages once found, and
    // draws the form and the strip below it, or the view of all pages in
    // its place.
    void prepareFrame();
    // Draws the form: the chosen paths, the fields' labels and the line
    // beside "Remove" (or the removal's progress).
    void drawForm();
    // Brings the strip up to date with the form, the window's size and the
    // pointer, and draws it (StripHost.h).
    void drawRemovalStrip();

    // Opens the view of all pages, or closes it (as "All pages" and Ctrl+G
    // do; Escape closes it too). It opens once the page count is known.
    void toggleAllPages();
    // "Blank pages": looks for them in the background, then marks them.
    void findBlankPages();
    // The view of all pages, as it is now.
    const PageGrid& pageGrid() const { return allPages.pageGrid(); }
    bool findingBlankPages() const { return allPages.findingBlankPages(); }
    // The window's state: the files, the fields, the pages "Remove" takes.
    const ToolForm& form() const { return toolForm; }

    // Whether "Remove" is at work: until the removal has ended; the next
    // prepareFrame tells the outcome.
    bool removing() const { return removal.working(); }
    // The user closed the window: a removal under way stops at its next
    // step, whatever the window's teardown then takes.
    void stopRemoval() { removal.requestStop(); }
    // The longest the frame loop may wait for input (wait_for_input) before
    // the window has something new to draw by itself; infinite when it has
    // nothing (everything else that arrives wakes it up).
    double secondsUntilRedraw() const;

    // Whether the input's page count is being read (or read and not yet
    // acted on).
    bool readingPageCount() const { return input.readingPageCount(); }
    // Takes the page count once it is read, for the next frame to act on;
    // true when it is there. Cheap: for a loop that looks for it between
    // frames, as nothing tells when it is there.
    bool pageCountArrived() { return input.pageCountArrived(); }

    // The strip, as it is now.
    const RemovalStrip& removalStrip() const { return stripHost.strip(); }
    // Where the strip and the view of all pages go in a window of this size.
    static StripArea stripAreaFor(Vantor::Point windowSize);
    static StripArea pageGridAreaFor(Vantor::Point windowSize);
    // The window's size as it opens, and once it grew for the strip and for
    // the view of all pages.
    static constexpr Vantor::Point INITIAL_SIZE = tool_layout::INITIAL_SIZE;
    static constexpr Vantor::Point SIZE_WITH_STRIP = tool_layout::SIZE_WITH_STRIP;
    static constexpr Vantor::Point SIZE_WITH_PAGE_GRID = tool_layout::SIZE_WITH_PAGE_GRID;

    // The chosen input; empty when none is chosen.
    const std::filesystem::path& chosenInputFile() const { return input.path(); }
    // The page numbers in force: the last that the fields read as numbers.
    struct PageRange {
        int startPage = 0;
        int endPage = 0;
    };
    PageRange pageRange() const { return {toolForm.firstPage(), toolForm.lastPage()}; }
    // The line beside "Remove" (ToolForm::removalPreviewText).
    std::string removalPreviewText() const { return toolForm.removalPreviewText(); }
    // How many pixels high the line may be: from its top to the strip's.
    static int removalPreviewRoom() { return tool_layout::removalLineRoom(); }

private:
    // Throws when the window was opened on no screen at all.
    void refuseInvisibleWindow() const;
    // The fields were typed into.
    void takePageFields();
    // Compares the chosen output with the chosen input file, by identity:
    // when either is chosen and after a removal, not each frame (the
    // comparison asks the file system about both).
    void compareOutputWithInput();
    // Starts reading the input's page count (with its password, if any),
    // and has the strip show the input as it is now.
    void readInputPageCount();
    void takeArrivedPageCount();
    // Asks for the input's password after a missing or wrong one
    // (ToolQuestions.h). False when the user cancelled or no more tries are
    // left; the input is then no longer chosen.
    bool askInputPassword();
    void forgetInputFile();
    void closeAllPages();
    // Does what the keyboard shortcuts pressed since the last frame ask for,
    // as the buttons would (not while the button is disabled).
    void runKeyboardShortcuts();
    void startRemoval(RemovalJob job);
    // Takes the outcome of a removal that has ended, and tells the user.
    void takeEndedRemoval();

    ToolForm toolForm;
    FormControls controls;
    // The input file, its password and the reading of its page count.
    InputDocument input{[this] { wake_up(); }};
    // Where the open dialog starts: the folder of the file chosen last.
    RememberedFolder lastFolder;
    // "Remove" at work, and the job it does (to do it again with a password).
    RemovalWorker removal{[this] { wake_up(); }};
    std::optional<RemovalJob> removalUnderWay;
    KeyboardShortcuts shortcuts;
    // The previews' worker command, which the blank pages' workers run too.
    std::vector<std::string> workerCommand;
    AllPagesView allPages{workerCommand, [this] { wake_up(); }};
    // Last: its worker starts once everything else is ready.
    StripHost stripHost;
};

}  // namespace gui
