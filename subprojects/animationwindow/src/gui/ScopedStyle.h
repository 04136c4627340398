#pragma once

#include "Color.h"

#include <imgui.h>

namespace Vantor::internal {

// A GUI style override that lasts exactly as long as this object, so a
// widget's look never leaks into later widgets or text, not even when the
// widget's scope is left by an exception.
class ScopedStyleColor {
public:
    ScopedStyleColor(ImGuiCol slot, Color color) {
        ImGui::PushStyleColor(slot, IM_COL32(color.redChannel, color.greenChannel, color.blueChannel,
                                             color.alphaChannel));
    }
    ~ScopedStyleColor() { ImGui::PopStyleColor(); }

    ScopedStyleColor(const ScopedStyleColor&) = delete;
    ScopedStyleColor& operator=(const ScopedStyleColor&) = delete;
};

class ScopedStyleVar {
public:
    ScopedStyleVar(ImGuiStyleVar variable, float value) { ImGui::PushStyleVar(variable, value); }
    ~ScopedStyleVar() { ImGui::PopStyleVar(); }

    ScopedStyleVar(const ScopedStyleVar&) = delete;
    ScopedStyleVar& operator=(const ScopedStyleVar&) = delete;
};

}  // namespace Vantor::internal
