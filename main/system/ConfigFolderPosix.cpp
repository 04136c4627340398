#include "system/ConfigFolder.h"

#include <cstdlib>

namespace sys {

namespace {

// An absolute path from the environment, or empty: the XDG base directory
// rules ignore a relative one.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

}  // namespace

std::filesystem::path userConfigFolder() {
    std::filesystem::path base = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::filesystem::path home = absoluteFromEnvironment("HOME");
        if (home.empty()) {
            return {};
        }
        base = home / ".config";
    }
    return base / "page-removal";
}

}  // namespace sys
