/*
 * Replays a finished ImGui frame as SDL geometry calls. renderGuiDrawData turns each command's
 * clip rectangle into whole framebuffer pixels, asks liesInside whether that rectangle would cut
 * anything off, and sets or clears SDL's clipping by the answer. The renderer's viewport and clip
 * rectangle are saved before the first command and put back after the last, so the caller's
 * settings outlast the call. A frame without an area returns before either is touched.
 */
#include "gui/GuiRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>

namespace Vantor::internal {

namespace {

// Edges in the same coordinates as the vertex positions, so that liesInside can compare the two
// without converting.
struct ClipArea {
    float left, top, right, bottom;
};

// Whether every vertex the command draws lies inside the area, so that
// clipping to it would change nothing.
bool liesInside(const ImDrawList& list, const ImDrawCmd& command, const ClipArea& area) {
    // Indices count from the command's own vertex offset, not from the start of the list, so both
    // offsets are applied before a vertex is looked up.
    const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
    const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
    for (unsigned int i = 0; i < command.ElemCount; ++i) {
        const ImVec2 position = vertices[indices[i]].pos;
        // The edges themselves count as inside: with an area from 0 to 100, a vertex at exactly
        // 100 passes.
        if (position.x < area.left || position.x > area.right || position.y < area.top ||
            position.y > area.bottom) {
            return false;
        }
    }
    return true;
}

}  // namespace

void renderGuiDrawData(SDL_Renderer* renderer, const ImDrawData* drawData) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // A scale set on the renderer is applied by SDL itself.
    const ImVec2 scale(scaleX == 1.0f ? drawData->FramebufferScale.x : 1.0f,
                       scaleY == 1.0f ? drawData->FramebufferScale.y : 1.0f);
    // With a display of 800 x 600 and a framebuffer scale of 2, an SDL scale of 1 gives 1600 x
    // 1200 here, while an SDL scale of 2 leaves 800 x 600.
    const int framebufferWidth = static_cast<int>(drawData->DisplaySize.x * scale.x);
    const int framebufferHeight = static_cast<int>(drawData->DisplaySize.y * scale.y);
    if (framebufferWidth <= 0 || framebufferHeight <= 0) {
        return;  // minimised
    }

    SDL_Rect savedViewport;
    SDL_Rect savedClip;
    // Kept apart from the rectangle, because setting any rectangle again at the end would switch
    // clipping on for a caller that had it off.
    const bool clipWasEnabled = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetViewport(renderer, &savedViewport);
    SDL_RenderGetClipRect(renderer, &savedClip);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Whether this loop has left a clip rectangle set. It lets a run of unclipped commands pass
    // without a clip call for each.
    bool clipping = false;

    const ImVec2 offset = drawData->DisplayPos;
    for (int n = 0; n < drawData->CmdListsCount; ++n) {
        const ImDrawList& list = *drawData->CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value and not a function, so it has
                // to be recognised here and must not be called.
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    SDL_RenderSetViewport(renderer, nullptr);
                    SDL_RenderSetClipRect(renderer, nullptr);
                    clipping = false;
                } else {
                    command.UserCallback(&list, &command);
                }
                continue;
            }
            // ClipRect holds two corners, not a corner and a size: x and y are the upper left, z
            // and w the lower right. The display offset therefore comes off both.
            ImVec2 clipMin((command.ClipRect.x - offset.x) * scale.x, (command.ClipRect.y - offset.y) * scale.y);
            ImVec2 clipMax((command.ClipRect.z - offset.x) * scale.x, (command.ClipRect.w - offset.y) * scale.y);
            clipMin.x = std::max(clipMin.x, 0.0f);
            clipMin.y = std::max(clipMin.y, 0.0f);
            clipMax.x = std::min(clipMax.x, static_cast<float>(framebufferWidth));
            clipMax.y = std::min(clipMax.y, static_cast<float>(framebufferHeight));
            // An area outside the framebuffer comes out of the clamping empty or inverted: 810 to
            // 900 on a framebuffer 800 wide becomes 810 to 800.
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) {
                continue;
            }
            // Position and size are cut to integers separately. A clip from 10.6 to 50.2 starts at
            // 10 and is 39.6 wide, cut to 39, so it keeps 10 to 49. This is why the vertices are
            // tested against the cut rectangle and not against the one the command asked for.
            const SDL_Rect clip{static_cast<int>(clipMin.x), static_cast<int>(clipMin.y),
                                static_cast<int>(clipMax.x - clipMin.x), static_cast<int>(clipMax.y - clipMin.y)};
            // The area the integer clip rectangle keeps, in GUI coordinates.
            const ClipArea kept{static_cast<float>(clip.x) / scale.x + offset.x,
                                static_cast<float>(clip.y) / scale.y + offset.y,
                                static_cast<float>(clip.x + clip.w) / scale.x + offset.x,
                                static_cast<float>(clip.y + clip.h) / scale.y + offset.y};
            if (scale.x == 1.0f && scale.y == 1.0f && liesInside(list, command, kept)) {
                if (clipping) {
                    SDL_RenderSetClipRect(renderer, nullptr);
                    clipping = false;
                }
            } else {
                SDL_RenderSetClipRect(renderer, &clip);
                clipping = true;
            }

            // The pointer already starts at VtxOffset, so the indices are passed unchanged and the
            // vertex count shrinks by the same offset: 1000 vertices with an offset of 200 leave
            // 800.
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            // Position, color and texture coordinates sit interleaved in ImDrawVert, so the three
            // pointers differ only in their offset and share the struct's size as stride.
            const auto* bytes = reinterpret_cast<const char*>(vertices);
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(command.GetTexID()),
                                  reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, pos)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  reinterpret_cast<const SDL_Color*>(bytes + offsetof(ImDrawVert, col)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, uv)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  list.VtxBuffer.Size - static_cast<int>(command.VtxOffset),
                                  list.IdxBuffer.Data + command.IdxOffset, static_cast<int>(command.ElemCount),
                                  static_cast<int>(sizeof(ImDrawIdx)));
        }
    }

    SDL_RenderSetViewport(renderer, &savedViewport);
    SDL_RenderSetClipRect(renderer, clipWasEnabled ? &savedClip : nullptr);
}

}  // namespace Vantor::internal
