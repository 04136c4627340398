#pragma once

#include <filesystem>

namespace sys {

// The folder where the tool keeps what it remembers between runs, in the
// user's configuration folder as the platform has it: on Linux and the
// BSDs $XDG_CONFIG_HOME/page-removal, or ~/.config/page-removal when that is
// not set (ConfigFolderPosix.cpp); on Windows %APPDATA%\page-removal
// (ConfigFolderWindows.cpp). Not created here. Empty when the platform
// names no such folder (no home folder).
std::filesystem::path userConfigFolder();

}  // namespace sys
