#pragma once

#include "Widget.h"

#include <cstddef>
#include <string>

namespace gui {

// A chosen path as the window shows it beside its button: whole when it
// fits into `maxCharacters` characters; otherwise its middle gives way to
// "…", so that the file name stays whole at the end and as much of the
// start as fits stays before it ("/home/ann/Docu…/report.pdf"). A file
// name too long by itself loses its own middle. UTF-8, counted in
// characters.
std::string elidedPath(const std::string& path, std::size_t maxCharacters);

// The whole path for a hint in a window too narrow for it: broken into
// lines of at most `maxCharacters` characters after its separators ('/',
// '\\'), and inside a part only where the part alone is too long.
std::string pathOnLines(const std::string& path, std::size_t maxCharacters);

// An area of the window without a control of its own, that shows a hint
// when the pointer rests on it (Widget::setTooltip): the whole of a path
// shown shortened. It takes no keys and is no stop of the keyboard focus.
class HintArea : public Vantor::Widget {
public:
    HintArea(Vantor::Point position, std::uint32_t width, std::uint32_t height) : Widget(position, width, height) {}
    // Emits nothing: the toolkit shows the hint over the area's panel.
    void update(ImGuiContext*, bool&) override {}
};

}  // namespace gui
