#include "widgets/TextEditBox.h"

#include "gui/Panel.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Vantor::internal {

namespace {

constexpr int SPACES_PER_TAB = 4;
constexpr ImWchar HIGHEST_ACCEPTED_CHARACTER = 128;

// Hides one of the GUI's named keys while it lives. The edit box reacts to
// Escape and Tab in ways this field does not want, and the GUI version in use
// has no flag to switch them off.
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
// selection, respect the size limit and can be undone.
void typeTabAsSpaces(ImGuiID id) {
    ImGuiIO& io = ImGui::GetIO();
    const int tabKey = io.KeyMap[ImGuiKey_Tab];
    if (ImGui::GetActiveID() != id || tabKey < 0 || !ImGui::IsKeyPressed(tabKey)) {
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

}  // namespace

void editTextBox(const char* id, char* buffer, int size, bool bufferReplaced) {
    const ImGuiID boxId = ImGui::GetID(id);
    if (bufferReplaced) {
        adoptReplacedBuffer(boxId, buffer);
    }
    typeTabAsSpaces(boxId);

    const HiddenKey escape(ImGuiKey_Escape);
    // Tab arrives as spaces (above); the box must not add a tab character.
    const HiddenKey tab(ImGuiKey_Tab);
    // Tab input keeps the Tab key from moving the keyboard focus away.
    ImGui::InputTextMultiline(id, buffer, static_cast<std::size_t>(size), currentPanelRowSize(),
                              ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CallbackCharFilter,
                              dropNonAsciiCharacter);
}

}  // namespace Vantor::internal
