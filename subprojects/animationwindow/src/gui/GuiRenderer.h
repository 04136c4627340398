#pragma once

struct SDL_Renderer;
struct ImDrawData;

namespace Vantor::internal {

// Draws a finished GUI frame through the renderer, over what it holds.
//
// Works like the GUI library's SDL_Renderer backend, with one difference
// that matters for frames of many panels: a draw command whose vertices all
// lie inside its clip rectangle is drawn without clipping. Consecutive
// unclipped commands with the same texture then reach SDL as one batch
// instead of one clip change and one draw each.
void renderGuiDrawData(SDL_Renderer* renderer, const ImDrawData* drawData);

}  // namespace Vantor::internal
