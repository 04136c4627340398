#pragma once

// The view of all pages as the window hosts it (PageGrid.h): opened in the
// strip's place by "All pages", it shows and edits the form's marks, takes
// the clicks, keys and wheel since the last frame, and runs "Blank pages",
// whose finds the form takes for review.

#include "AnimationWindow.h"
#include "InputEvent.h"
#include "gui/jobs/BlankPageFinder.h"
#include "gui/pageview/PageGrid.h"
#include "gui/pageview/PageGridInput.h"
#include "gui/form/ToolForm.h"
#include "preview/client/PagePreviews.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gui {

class AllPagesView {
public:
    // `workerCommand` runs the blank-page search's render workers;
    // `wakeWindow` is called from its thread once it has ended.
    AllPagesView(std::vector<std::string> workerCommand, std::function<void()> wakeWindow);

    bool isOpen() const { return grid.isOpen(); }
    const PageGrid& pageGrid() const { return grid; }
    // Opens on the form's marks; false while there is no page to show. The
    // window grows downwards to make room for rows of pages; nothing above
    // the view moves.
    bool open(Vantor::AnimationWindow& window, const ToolForm& form);
    // Closes it, stops a search for blank pages, and has the previews ask
    // for nothing more of its pages.
    void close(preview::PagePreviews& previews);

    // Hands the clicks, keys and wheel of the frame's `events` to the view,
    // onto the form's marks (not while "Remove" works: the marks it took
    // stay as they are). A page field with the keyboard keeps its keys.
    // True when Escape asks for the view to close.
    bool useInput(ToolForm& form, const std::vector<Vantor::InputEvent>& events, bool fieldHasKeys);

    // The fields were typed into: the view scrolls to the first page of
    // their range in the document, if it is open.
    void revealRange(const ToolForm& form);

    // "Blank pages": looks for them in the background; the form takes them
    // once found (takeBlankPages, each frame).
    void findBlankPages(ToolForm& form, const sys::Secret& password);
    void takeBlankPages(ToolForm& form);
    bool findingBlankPages() const { return blankPages.busy(); }
    // Another document, or none: a search under way is of no use.
    void stopFindingBlankPages() { blankPages.cancel(); }

    // Lays the view out in `area`, asks the previews for the pages it
    // lacks, and draws it with the form's marks.
    void draw(Vantor::AnimationWindow& window, const ToolForm& form, preview::PagePreviews& previews,
              std::uint64_t document);

private:
    PageGrid grid;
    PageGridInput input;
    BlankPageFinder blankPages;
};

}  // namespace gui
