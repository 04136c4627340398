/*
 * Joins the page grid, its input and a background search for blank pages to the form that holds
 * the marks. Opening needs at least one counted page and starts listening for input; closing
 * cancels the search and stops listening. A frame's events edit a local copy of the marks, which
 * goes back to the form when an event changed it. Drawing updates the grid's layout first, then
 * paints it with the form's marks.
 */
#include "gui/pageview/AllPagesView.h"

#include "gui/ToolLayout.h"
#include "messages/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gui {

AllPagesView::AllPagesView(std::vector<std::string> workerCommand, std::function<void()> wakeWindow)
    : blankPages(std::move(workerCommand), std::move(wakeWindow)) {}

bool AllPagesView::open(Vantor::AnimationWindow& window, const ToolForm& form) {
    if (form.countedPages() == 0) {
        return false;  // nothing to show yet; the button does nothing until then
    }
    grid.show(form.shownMarks());
    input.listen(true);
    // Space and the arrows are the view's now, not those of the button
    // that opened it or of a field typed into before.
    window.clear_focus();
    const Vantor::Point size = window.getWindowDimensions();
    // The window only grows: if it is tall enough it is left alone, otherwise it keeps its width
    // unless the grid needs more.
    if (size.y < tool_layout::SIZE_WITH_PAGE_GRID.y) {
        window.set_window_size(std::max(size.x, tool_layout::SIZE_WITH_PAGE_GRID.x),
                               tool_layout::SIZE_WITH_PAGE_GRID.y);
    }
    return true;
}

void AllPagesView::close(preview::PagePreviews& previews) {
    blankPages.cancel();
    grid.hide(previews);
    input.listen(false);
}

bool AllPagesView::useInput(ToolForm& form, const std::vector<Vantor::InputEvent>& windowEvents,
                            bool fieldHasKeys) {
    const std::vector<PageGridInput::Event> events = input.eventsIn(windowEvents);
    // Events that come while a removal runs are dropped, not kept for later, Escape included.
    if (events.empty() || !grid.isOpen() || form.removing()) {
        return false;
    }
    // A copy, so that several events of one frame add up here before the form gets them as one
    // change.
    engine::PageRuns marks = form.shownMarks();
    bool marksChanged = false;
    bool closeAsked = false;
    using Key = PageGridInput::Key;
    using Move = PageGrid::Move;
    for (const PageGridInput::Event& event : events) {
        switch (event.kind) {
        case PageGridInput::Event::Kind::click:
            // The call stands left of || so that it runs even when marks have changed already; the
            // other way round, a second click in a frame would be skipped.
            marksChanged = grid.click({event.x, event.y}, event.shift, marks) || marksChanged;
            break;
        case PageGridInput::Event::Kind::wheel:
            // The wheel counts up as positive, scrollRows counts down as positive: a wheel of 1.0
            // gives -1, one row up. Less than half a row rounds to 0 and does nothing.
            grid.scrollRows(-static_cast<int>(std::lround(event.wheel)));
            break;
        case PageGridInput::Event::Kind::key:
            if (fieldHasKeys) {
                break;
            }
            if (event.key == Key::escape) {
                closeAsked = true;
            } else if (event.key == Key::undo || event.key == Key::redo) {
                // The marks of this frame so far first, then back or on.
                if (marksChanged) {
                    form.markPages(std::move(marks));
                    marksChanged = false;
                }
                const bool changed = event.key == Key::undo ? form.undoMarks() : form.redoMarks();
                if (changed) {
                    // Later events of this frame must edit the marks the form went back or on to.
                    marks = form.shownMarks();
                }
            } else if (event.key == Key::space) {
                marksChanged = grid.toggleFocused(marks) || marksChanged;
            } else {
                // Indexed by the key's enum value, so the order must match the first eight of Key:
                // pageUp is 4 in both. Space, escape, undo and redo come after those and are
                // handled above, which keeps the index in range.
                static constexpr Move moves[] = {Move::left,   Move::right,    Move::up,   Move::down,
                                                 Move::pageUp, Move::pageDown, Move::home, Move::end};
                marksChanged = grid.move(moves[static_cast<int>(event.key)], event.shift, marks) || marksChanged;
            }
            break;
        }
        if (closeAsked) {
            // Events after Escape are ignored, but marks changed before it still reach the form
            // below.
            break;
        }
    }
    if (marksChanged) {
        form.markPages(std::move(marks));
    }
    return closeAsked;
}

void AllPagesView::revealRange(const ToolForm& form) {
    const engine::PageRuns& marks = form.shownMarks();
    if (grid.isOpen() && !marks.empty()) {
        grid.reveal(marks.firstRuns(1).front().first);
    }
}

void AllPagesView::findBlankPages(ToolForm& form, const sys::Secret& password) {
    if (blankPages.busy() || form.countedPages() == 0) {
        return;
    }
    form.blankPagesSearched();
    blankPages.start(form.inputFile(), password);
}

void AllPagesView::takeBlankPages(ToolForm& form) {
    std::optional<BlankPageFinder::Outcome> outcome = blankPages.takeOutcome();
    if (!outcome) {
        return;
    }
    if (auto* found = std::get_if<engine::PageRuns>(&*outcome)) {
        form.takeBlankPages(std::move(*found));
    } else {
        form.blankPagesFailed();
    }
}

void AllPagesView::draw(Vantor::AnimationWindow& window, const ToolForm& form, preview::PagePreviews& previews,
                        std::uint64_t document) {
    PageGrid::Request request;
    request.pageCount = form.countedPages();
    request.area = tool_layout::areaBelow(tool_layout::PAGE_GRID_TOP, window.getWindowDimensions());
    request.pixelScale = window.display_scale();
    request.document = document;
    grid.update(request, previews);
    grid.draw(window, form.shownMarks());
    if (blankPages.busy()) {
        window.draw_text(tool_layout::BLANK_PAGES_STATUS_POSITION, messages::FINDING_BLANK_PAGES_TEXT,
                         Vantor::Color::black, 18, Vantor::Font::arial);
    }
}

}  // namespace gui
