#pragma once

// The strip (RemovalStrip.h) as the tool window hosts it: below the form,
// showing the range the form holds, and the first time it has pages to
// show, the window grows downwards to make room for it.

#include "AnimationWindow.h"
#include "gui/strip/RemovalStrip.h"
#include "gui/form/ToolForm.h"

namespace gui {

class StripHost {
public:
    explicit StripHost(preview::PreviewOptions options) : removalStrip(std::move(options)) {}

    RemovalStrip& strip() { return removalStrip; }
    const RemovalStrip& strip() const { return removalStrip; }
    // The window has its size for good (the view of all pages made it
    // grow): the strip makes it grow no more.
    void keepWindowSize() { sizedForStrip = true; }

    // Brings the strip up to date with the form, the window's size and the
    // pointer, and draws it.
    void draw(Vantor::AnimationWindow& window, const ToolForm& form);

private:
    RemovalStrip removalStrip;
    // Whether the window has grown for the strip, or was resized by the
    // user before it could.
    bool sizedForStrip = false;
};

// What of the form the strip shows: the range's pages, once counted.
RemovalStripRequest stripRequestFor(const ToolForm& form);

}  // namespace gui
