#include "render/RendererLifetime.h"

#include <unordered_map>

namespace Vantor::internal {

namespace {

// Set when the registry below is destroyed at process exit. A plain bool is
// still readable afterwards, which lets a window that is itself destroyed
// later during exit skip the registry instead of touching a dead map.
bool registryIsGone = false;

struct LiveRenderers {
    std::unordered_map<SDL_Renderer*, std::shared_ptr<RendererLifetime>> tokens;

    LiveRenderers() = default;
    LiveRenderers(const LiveRenderers&) = delete;
    LiveRenderers& operator=(const LiveRenderers&) = delete;
    // Dropping the tokens expires them all: after exit has begun, no texture
    // is destroyed by its holder any more; the renderers take theirs with them.
    ~LiveRenderers() { registryIsGone = true; }
};

LiveRenderers& liveRenderers() {
    static LiveRenderers registry;
    return registry;
}

}  // namespace

std::weak_ptr<const RendererLifetime> lifetimeOf(SDL_Renderer* renderer) {
    if (renderer == nullptr || registryIsGone) {
        return {};
    }
    auto& token = liveRenderers().tokens[renderer];
    if (!token) {
        token = std::make_shared<RendererLifetime>(RendererLifetime{renderer});
    }
    return token;
}

void rendererIsBeingDestroyed(SDL_Renderer* renderer) {
    if (registryIsGone) {
        return;
    }
    liveRenderers().tokens.erase(renderer);
}

}  // namespace Vantor::internal
