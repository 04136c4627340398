#pragma once

// A file's bytes mapped read-only into memory, for the renderer: the PDF
// library then reads the document as memory instead of asking the system
// for every few hundred bytes (a page with a 1 MiB image took some 4,000
// reads). The platform's own file implements it (MappedFilePosix.cpp).

#include <cstddef>
#include <optional>
#include <string>

namespace sys {

class MappedFile {
public:
    // Maps the regular file at `path` (the system's file-name encoding,
    // UTF-8 on Windows); nullopt when it cannot be (missing, not a regular
    // file, empty, ...), for the caller to read it another way.
    static std::optional<MappedFile> map(const std::string& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const char* data() const { return bytes; }
    std::size_t size() const { return length; }

private:
    MappedFile(const char* bytes, std::size_t length) : bytes(bytes), length(length) {}
    void release() noexcept;

    const char* bytes = nullptr;
    std::size_t length = 0;
};

}  // namespace sys
