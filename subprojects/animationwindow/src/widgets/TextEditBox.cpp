#include "widgets/TextEditBox.h"

#include "gui/Panel.h"
#include "gui/ScopedStyle.h"

#include <SDL_scancode.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace Vantor::internal {

namespace {

constexpr int SPACES_PER_TAB = 4;
constexpr ImWchar HIGHEST_ACCEPTED_CHARACTER = 128;

// Hides one of the GUI's named keys while it lives. The edit box reacts to
// Escape in a way this field does not want (the window hides Tab from the
// GUI for good), and the GUI version in use has no flag to switch it off.
class HiddenKey {
public:
    explicit HiddenKey(ImGuiKey key) : key(key), savedIndex(ImGui::GetIO().KeyMap[key]) {
        ImGui::GetIO().KeyMap[key] = -1;
    }
    ~HiddenKey() { ImGui::GetIO().KeyMap[key] = savedIndex; }

    HiddenKey(const HiddenKey&) = delete;
    HiddenKey& operator=(const HiddenKey&) = delete;

private:
    const ImGuiKey key;
    const int savedIndex;
};

int dropNonAsciiCharacter(ImGuiInputTextCallbackData* data) {
    return data->EventChar > HIGHEST_ACCEPTED_CHARACTER ? 1 : 0;
}

// Tab is typed as four spaces. They go in front of this frame's typed
// characters, so they take the usual path of typing: they replace a
// selection, respect the size limit and can be undone. Ctrl+Tab moves the
// keyboard focus, and Alt+Tab belongs to the desktop: neither types.
void typeTabAsSpaces(ImGuiID id) {
    ImGuiIO& io = ImGui::GetIO();
    if (ImGui::GetActiveID() != id || !ImGui::IsKeyPressed(SDL_SCANCODE_TAB) || io.KeyCtrl || io.KeyAlt) {
        return;
    }
    for (int space = 0; space < SPACES_PER_TAB; ++space) {
        io.InputQueueCharacters.push_front(' ');
    }
}

// While a box is being edited the GUI works on a copy of the text and writes
// that copy back in every frame, which would undo a replacement of the buffer
// from outside. Load the new text into the copy instead. The undo history
// refers to the old text, so it goes.
void adoptReplacedBuffer(ImGuiID id, const char* buffer) {
    ImGuiInputTextState* const state = ImGui::GetInputTextState(id);
    if (state == nullptr || state->TextW.Size == 0) {
        return;  // not being edited: the box shows the buffer itself
    }
    const char* end = nullptr;
    state->CurLenW = ImTextStrFromUtf8(state->TextW.Data, state->TextW.Size, buffer, nullptr, &end);
    state->CurLenA = static_cast<int>(end - buffer);
    state->TextAIsValid = false;
    state->Stb.undostate.undo_point = 0;
    state->Stb.undostate.undo_char_point = 0;
    state->Stb.undostate.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
    state->Stb.undostate.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
    state->CursorClamp();
}

// Starts the edit of the box in this frame the way the GUI's own keyboard
// navigation does: the box takes it up when it is emitted next.
void requestEditFromKeyboard(ImGuiID id) {
    ImGuiContext& gui = *ImGui::GetCurrentContext();
    gui.NavActivateInputId = id;
    gui.NavActivateFlags = ImGuiActivateFlags_PreferInput | ImGuiActivateFlags_TryToPreserveState;
}

void moveCursorToEnd(ImGuiID id) {
    if (ImGuiInputTextState* const state = ImGui::GetInputTextState(id)) {
        state->Stb.cursor = state->CurLenW;
        state->ClearSelection();
        state->CursorFollow = true;
    }
}

// The GUI's multi-line box has one background for every state; the state
// as of the previous frame picks the color.
Color backgroundFor(ImGuiID id, const WidgetColors& colors) {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    if (gui.ActiveId == id) {
        return colors.active;
    }
    return gui.HoveredIdPreviousFrame == id ? colors.hovered : colors.background;
}

}  // namespace

void editTextBox(const char* id, char* buffer, int size, const WidgetColors& colors, bool bufferReplaced,
                 bool takeKeyboard) {
    const ImGuiID boxId = ImGui::GetID(id);
    if (bufferReplaced) {
        adoptReplacedBuffer(boxId, buffer);
    }
    const bool keyboardArrives = takeKeyboard && ImGui::GetActiveID() != boxId;
    // The GUI keeps the edit state of the box edited last only.
    const bool resumesLastEdit = ImGui::GetInputTextState(boxId) != nullptr;
    if (keyboardArrives) {
        requestEditFromKeyboard(boxId);
    }
    typeTabAsSpaces(boxId);

    const ScopedStyleColor text(ImGuiCol_Text, colors.text);
    const ScopedStyleColor background(ImGuiCol_FrameBg, backgroundFor(boxId, colors));
    const ScopedStyleColor border(ImGuiCol_Border, colors.border);
    const ScopedStyleVar borderSize(ImGuiStyleVar_FrameBorderSize, colors.border.alphaChannel > 0 ? 1.0f : 0.0f);
    const HiddenKey escape(ImGuiKey_Escape);
    // Tab input keeps the box from ever adding a tab character of its own
    // or letting the GUI move on; Tab arrives as spaces (above).
    ImGui::InputTextMultiline(id, buffer, static_cast<std::size_t>(size), currentPanelRowSize(),
                              ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CallbackCharFilter,
                              dropNonAsciiCharacter);
    if (keyboardArrives && !resumesLastEdit && ImGui::GetActiveID() == boxId) {
        moveCursorToEnd(boxId);
    }
}

}  // namespace Vantor::internal
