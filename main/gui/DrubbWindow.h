#pragma once

#include "AnimationWindow.h"
#include "Button.h"
#include "TextInput.h"
#include "gui/BlankPageFinder.h"
#include "gui/ChosenPathText.h"
#include "gui/InputDocument.h"
#include "gui/KeyboardShortcuts.h"
#include "gui/PageGrid.h"
#include "gui/PageGridInput.h"
#include "gui/RemovalJob.h"
#include "gui/RemovalProgressBar.h"
#include "gui/RemovalStrip.h"
#include "gui/RemovalWorker.h"
#include "gui/dialogs/DialogStart.h"
#include "preview/client/PagePreviews.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gui {

struct FileDialogRequest;

// The tool's window: buttons to choose the input and the output PDF, two
// fields for the first and the last page to remove, "Remove", and below them
// the strip of the pages "Remove" would take away (RemovalStrip.h). "All
// pages" (Ctrl+G) shows every page in the strip's place instead, to mark the
// pages "Remove" takes away by sight (PageGrid.h), and "Blank pages" there
// marks the blank ones.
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
    void handleStartPageUpdate();
    void handleEndPageUpdate();
    // Starts the removal on a thread of its own (RemovalWorker.h): the
    // window keeps drawing, shows how far it is, and keeps the controls
    // disabled until it has ended; prepareFrame then tells the outcome.
    void processPDF();

    // Once per frame, before next_frame: tells how a removal that ended
    // went (asking for the input's password when it needs one), takes a
    // file dropped onto the window as the input (none while a removal
    // runs), takes the page count once it is read (asking for
    // the password when the input needs one), hands the clicks, keys and
    // wheel of the view of all pages to it and takes the blank pages once
    // found, and draws the chosen paths, the line beside "Remove" and the
    // strip below it, or the view of all pages in its place.
    void prepareFrame();
    // Draws the two chosen paths beside their buttons.
    void drawChosenPaths();
    // Draws what "Remove" will do beside it (removalPreviewText).
    void drawRemovalPreview();
    // Brings the strip up to date with the fields, the page count, the
    // window's size and the pointer, and draws it. The first time it has
    // pages to show, the window grows downwards to make room for it, unless
    // the user has resized the window already.
    void drawRemovalStrip();

    // Opens the view of all pages, or closes it (as "All pages" and Ctrl+G
    // do; Escape closes it too). It opens once the page count is known.
    void toggleAllPages();
    // "Blank pages": looks for them in the background, then marks them.
    void findBlankPages();
    // The view of all pages, as it is now.
    const PageGrid& pageGrid() const { return grid; }
    bool findingBlankPages() const { return blankPages.busy(); }
    // Whether "Remove" takes the pages marked in the view rather than the
    // fields' range: once they were marked there, until the fields are
    // typed into or another input is read.
    bool removesMarkedPages() const { return marksInForce; }
    // Where the view of all pages goes in a window of this size, below
    // "Blank pages".
    static StripArea pageGridAreaFor(Vantor::Point windowSize);
    // The window's size once it grew for the view of all pages.
    static constexpr Vantor::Point SIZE_WITH_PAGE_GRID{500, 760};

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
    const RemovalStrip& removalStrip() const { return strip; }
    // Where the strip goes in a window of this size.
    static StripArea stripAreaFor(Vantor::Point windowSize);
    // The window's size before and after it grew for the strip.
    static constexpr Vantor::Point INITIAL_SIZE{500, 300};
    static constexpr Vantor::Point SIZE_WITH_STRIP{500, 400};

    // The chosen input; empty when none is chosen.
    const std::filesystem::path& chosenInputFile() const { return input.path(); }
    // The page numbers in force: the last that the fields read as numbers.
    struct PageRange {
        int startPage = 0;
        int endPage = 0;
    };
    PageRange pageRange() const { return {startPage, endPage}; }
    // The line beside "Remove": what it will do, "Reading…" while the page
    // count is read, or why the input cannot be read (nothing of this
    // without input); then WRITES_OVER_INPUT_NOTE when the output is the
    // input file, and a note on each page field whose text is not exactly a
    // page number, telling the number in force (RemovalLine.h).
    std::string removalPreviewText() const;
    // How many pixels high the line may be: from its top to the strip's.
    static int removalPreviewRoom();

private:
    // The room for the strip or the view of all pages: below `top`, across
    // the window.
    static StripArea areaBelow(int top, Vantor::Point windowSize);
    // The range the window starts with; the fields show these numbers.
    static constexpr int DEFAULT_START_PAGE = 5;
    static constexpr int DEFAULT_END_PAGE = 8;

    // Throws when the window was opened on no screen at all.
    static void refuseInvisibleWindow();
    // Shows `dialog` and returns the path the user chose, none when they
    // cancelled; shows the reason when no file dialog can be shown at all.
    std::optional<std::filesystem::path> choosePath(
        std::optional<std::filesystem::path> (*dialog)(const FileDialogRequest&), const FileDialogRequest& request);
    // The first part of the line beside "Remove"; empty without input.
    std::string whatRemoveDoes() const;
    // Compares the chosen output with the chosen input file, by identity,
    // into outputIsInput: when either is chosen and after a removal, not
    // each frame (the comparison asks the file system about both).
    void compareOutputWithInput();
    // Keeps the number the field reads as in `page`.
    static void readPageNumber(const Vantor::TextInput& field, int& page);
    // Starts reading the input's page count (with its password, if any),
    // and has the strip show the input as it is now.
    void readInputPageCount();
    // What the strip is to show in this frame.
    RemovalStripRequest removalStripRequest() const;
    // The input's page count, when it is read and counted; 0 otherwise.
    int countedPages() const;
    // The fields' range as marks, cut to the document.
    engine::PageRuns fieldRangeMarks() const;
    // The marks go back to the fields' range, which "Remove" takes again.
    void marksFromFields();
    void openAllPages();
    void closeAllPages();
    // Clicks, keys and the wheel in the view of all pages since the last frame.
    void useGridInput();
    // Takes the blank pages once found, and marks them.
    void takeBlankPages();
    void drawPageGrid();
    // "Remove" is disabled while no page is marked in the view.
    void enableRemoveForMarks();
    // Asks for the input's password until one is typed, after a missing or
    // wrong password. False when the user cancelled or no more tries are
    // left; the input is then no longer chosen.
    bool askInputPassword();
    void forgetInputFile();
    // Does what the keyboard shortcuts pressed since the last frame ask for,
    // as the buttons would (not while the button is disabled).
    void runKeyboardShortcuts();
    // What "Remove" does now: the chosen files and pages, and the password.
    RemovalJob removalJob() const;
    void startRemoval(RemovalJob job);
    // Takes the outcome of a removal that has ended, and tells the user.
    void takeEndedRemoval();
    // Whether the user can use the buttons and fields (not while "Remove"
    // is at work); drops are ignored meanwhile too.
    void enableControls(bool enabled);

    Vantor::Button inputFileButton;
    Vantor::Button outputFileButton;
    Vantor::Button removeButton;
    Vantor::Button allPagesButton;
    Vantor::Button blankPagesButton;
    Vantor::TextInput startPageInput;
    Vantor::TextInput endPageInput;
    // Over the two paths beside the buttons: the whole path as a hint, when
    // it is shown shortened.
    HintArea inputPathHint;
    HintArea outputPathHint;
    // The input file, its password and its page count.
    InputDocument input;
    std::filesystem::path outputFile;
    // Whether the chosen output is the chosen input file (by any name).
    bool outputIsInput = false;
    // Where the open dialog starts: the folder of the file chosen last.
    RememberedFolder lastFolder;
    int startPage = DEFAULT_START_PAGE;
    int endPage = DEFAULT_END_PAGE;
    // Whether the window has grown for the strip, or was resized by the
    // user before it could.
    bool sizedForStrip = false;
    // "Remove" at work, the job it does (to do it again with a password)
    // and what shows how far it is.
    RemovalWorker removal{[this] { wake_up(); }};
    std::optional<RemovalJob> removalUnderWay;
    RemovalProgressBar removalProgress;
    KeyboardShortcuts shortcuts;
    PageGridInput gridInput;
    // The view of all pages; it holds the marks, shown or not.
    PageGrid grid;
    bool marksInForce = false;
    // "No blank pages found", or why they cannot be found, in the line.
    std::string blankPagesNote;
    // The previews' worker command, which the blank pages' workers run too.
    std::vector<std::string> workerCommand;
    // Last: its worker starts once everything else is ready.
    RemovalStrip strip;
    BlankPageFinder blankPages{workerCommand, [this] { wake_up(); }};
};

}  // namespace gui
