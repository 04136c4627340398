#include "gui/strip/StripHost.h"

#include "gui/ToolLayout.h"

namespace gui {

RemovalStripRequest stripRequestFor(const ToolForm& form) {
    RemovalStripRequest request;
    request.startPage = form.firstPage();
    request.endPage = form.lastPage();
    if (!form.inputChosen() || form.marksInForce()) {
        // Pages marked in the view are no range: the view shows them.
        request.count = RemovalStripRequest::Count::none;
    } else if (form.countedPages() > 0) {
        request.count = RemovalStripRequest::Count::known;
        request.pageCount = form.countedPages();
    } else {
        // Read, or waiting for the password the user is asked for.
        request.count =
            form.readingPageCount() ? RemovalStripRequest::Count::reading : RemovalStripRequest::Count::none;
    }
    return request;
}

// At 300 pixels high there is no room below "Remove", and a strip that the
// user has to discover by enlarging the window helps nobody: the window grows
// downwards by itself, once, the first time there are pages to show. Not
// when the user has given it a size of their own, and never again after, so
// that it does not jump under the pointer while the fields are typed into;
// nothing above the strip moves.
void StripHost::draw(Vantor::AnimationWindow& window, const ToolForm& form) {
    using namespace tool_layout;
    const Vantor::Point size = window.getWindowDimensions();
    if (!sizedForStrip && (size.x != INITIAL_SIZE.x || size.y != INITIAL_SIZE.y)) {
        sizedForStrip = true;  // the user resized the window first: it stays as they made it
    }
    RemovalStripRequest request = stripRequestFor(form);
    // Until the window has grown, the strip is laid out for the size it will
    // grow to, so that its pictures are rendered once, at their final size.
    request.area = areaBelow(STRIP_TOP, sizedForStrip ? size : SIZE_WITH_STRIP);
    request.windowSize = size;
    request.pixelScale = window.display_scale();
    if (window.is_mouse_in_window()) {
        request.pointer = window.get_mouse_coordinates();
    }
    removalStrip.update(request);
    if (!sizedForStrip && !removalStrip.shownLayout().empty()) {
        sizedForStrip = true;
        window.set_window_size(SIZE_WITH_STRIP.x, SIZE_WITH_STRIP.y);
    }
    removalStrip.draw(window);
}

}  // namespace gui
