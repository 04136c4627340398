#pragma once

#include <filesystem>

namespace demo {

// A short beep written as a WAV file into the temporary directory, removed
// again when this object goes. Sounds are played from files, and the demo
// carries none of its own.
class BeepFile {
public:
    // Throws std::runtime_error when the file cannot be written.
    BeepFile();
    ~BeepFile();
    BeepFile(const BeepFile&) = delete;
    BeepFile& operator=(const BeepFile&) = delete;

    const std::filesystem::path& path() const { return file; }

private:
    std::filesystem::path file;
};

}  // namespace demo
