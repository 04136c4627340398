#pragma once

#include "system/SystemFile.h"

#include <qpdf/InputSource.hh>

#include <memory>
#include <string>

namespace engine {

// A file the PDF library reads through a window of the file that it keeps in
// memory, instead of the library's own file input, which makes a system call
// (a seek, often a read too) for almost every object it parses. Reads near
// the last ones are served from the window; a read as large as the window
// (stream data) goes straight to the caller's buffer. Memory stays at the
// window's size whatever the file's size.
//
// Behaves as the library's file input does, so that a document parses to
// exactly the same objects and warnings through either:
// - opening fails with QPDFSystemError("open " + path, errno);
// - tell() after a read that found the end of the file is the file's size,
//   and so is getLastOffset(); otherwise getLastOffset() is where the last
//   read started;
// - seeking past the end is allowed (reads there find the end); seeking
//   before the start throws QPDFSystemError with EINVAL;
// - a failing read (the path is a folder, an I/O error) throws QPDFExc with
//   qpdf_e_system.
// The file is read with positioned reads and never changed; a file that
// shrinks while open reads as ending where it now ends.
class BufferedFileInput final : public InputSource {
public:
    static constexpr size_t defaultWindowSize = 64 * 1024;

    // path is UTF-8, as everywhere in the engine.
    explicit BufferedFileInput(const std::string& path, size_t windowSize = defaultWindowSize);
    ~BufferedFileInput() override;
    BufferedFileInput(const BufferedFileInput&) = delete;
    BufferedFileInput& operator=(const BufferedFileInput&) = delete;

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override { return path; }
    qpdf_offset_t tell() override { return position; }
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override { position = 0; }
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

private:
    // Makes the window hold the bytes at `offset` and after; false at the end
    // of the file.
    bool fillWindowAt(qpdf_offset_t offset);
    // A positioned read; throws on failure.
    size_t readAt(char* buffer, size_t length, qpdf_offset_t offset);
    // The size the file has now.
    qpdf_offset_t currentSize();

    std::string path;
    sys::SystemFile file;
    qpdf_offset_t position = 0;
    std::unique_ptr<char[]> window;
    size_t windowSize;
    qpdf_offset_t windowStart = 0;
    size_t windowLength = 0;
};

}  // namespace engine
