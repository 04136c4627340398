/*
 * Serves the PDF library's reads from a memory window over a file, keeping its own position rather
 * than the system's. Seeking and stepping back only change that number; the file is touched when a
 * read or a line-end search finds the position outside the window. Both then refill the window
 * through one helper, except that large reads bypass it. System errors are turned into the
 * library's exception types, and the last read's offset is kept up to date for its messages.
 */
#include "engine/BufferedFileInput.h"

#include "system/Utf8Path.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace engine {

// A window of zero bytes is raised to one, since a search for a line end can only look inside the
// window. Both initializers read the parameter, not the member of the same name, so their order
// does not matter.
BufferedFileInput::BufferedFileInput(const std::string& path, size_t windowSize)
    : path(path),
      window(std::make_unique<char[]>(std::max<size_t>(windowSize, 1))),
      windowSize(std::max<size_t>(windowSize, 1)) {
    try {
        file = sys::SystemFile::openForReading(sys::pathFromUtf8(path));
    } catch (const std::system_error& error) {
        throw QPDFSystemError("open " + path, error.code().value());
    }
}

BufferedFileInput::~BufferedFileInput() = default;

qpdf_offset_t BufferedFileInput::currentSize() {
    try {
        return static_cast<qpdf_offset_t>(file.size());
    } catch (const std::system_error& error) {
        throw QPDFSystemError("stat " + path, error.code().value());
    }
}

void BufferedFileInput::seek(qpdf_offset_t offset, int whence) {
    qpdf_offset_t base = 0;
    switch (whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = position;
        break;
    case SEEK_END:
        base = currentSize();
        break;
    default:
        throw std::logic_error("BufferedFileInput::seek: invalid whence");
    }
    // Compared without adding first: from position 10, an offset of -10 lands on 0 and -11 throws.
    // The position is unchanged when this throws.
    if (offset < -base) {
        throw QPDFSystemError("seek to " + path + ", offset " + std::to_string(offset) + " (" +
                                  std::to_string(whence) + ")",
                              EINVAL);
    }
    position = base + offset;
}

// The error reports last_offset, not the offset asked for here, so callers set last_offset before
// they come here.
size_t BufferedFileInput::readAt(char* buffer, size_t length, qpdf_offset_t offset) {
    try {
        return file.readAt(buffer, length, offset);
    } catch (const std::system_error&) {
        throw QPDFExc(qpdf_e_system, path, "", last_offset, "read " + std::to_string(length) + " bytes");
    }
}

bool BufferedFileInput::fillWindowAt(qpdf_offset_t offset) {
    // The library often steps back a little from where it read (a token's
    // end, a keyword before an offset): start the window a little earlier.
    const qpdf_offset_t lookBehind = static_cast<qpdf_offset_t>(std::min<size_t>(windowSize / 8, 4096));
    // With the default 64 KiB window the step back is 4096 bytes: offset 100000 loads from 95904,
    // offset 1000 from 0.
    const qpdf_offset_t start = std::max<qpdf_offset_t>(offset - lookBehind, 0);
    windowLength = 0;  // nothing stale is served if the read fails
    windowStart = start;
    windowLength = readAt(window.get(), windowSize, start);
    return windowStart + static_cast<qpdf_offset_t>(windowLength) > offset;
}

size_t BufferedFileInput::read(char* buffer, size_t length) {
    last_offset = position;
    size_t done = 0;
    while (done < length) {
        const qpdf_offset_t windowEnd = windowStart + static_cast<qpdf_offset_t>(windowLength);
        if (position >= windowStart && position < windowEnd) {
            const size_t count = std::min(length - done, static_cast<size_t>(windowEnd - position));
            std::memcpy(buffer + done, window.get() + (position - windowStart), count);
            done += count;
            position += static_cast<qpdf_offset_t>(count);
        } else if (length - done >= windowSize) {
            const size_t count = readAt(buffer + done, length - done, position);
            if (count == 0) {
                break;
            }
            done += count;
            position += static_cast<qpdf_offset_t>(count);
        } else if (!fillWindowAt(position)) {
            break;
        }
    }
    if (done == 0 && length > 0) {
        // As the library's file input: a read at the end leaves the position,
        // and the offset of the last read, at the end of the file.
        position = currentSize();
        last_offset = position;
    }
    return done;
}

qpdf_offset_t BufferedFileInput::findAndSkipNextEOL() {
    last_offset = position;  // where a failing read reports it failed
    for (;;) {
        const qpdf_offset_t windowEnd = windowStart + static_cast<qpdf_offset_t>(windowLength);
        if (position < windowStart || position >= windowEnd) {
            if (!fillWindowAt(position)) {
                position = currentSize();
                last_offset = position;
                return position;
            }
            continue;
        }
        const char* begin = window.get() + (position - windowStart);
        const char* end = window.get() + windowLength;
        const char* eol = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        position += eol - begin;
        if (eol == end) {
            continue;
        }
        // With "ab\r\n\ncd" read from 0, this returns 2 and leaves the position at 5, on the "c".
        const qpdf_offset_t result = position;
        // Skip every end-of-line character after it, across windows.
        char c = 0;
        ++position;
        while (read(&c, 1) == 1) {
            if (c != '\r' && c != '\n') {
                unreadCh(c);
                break;
            }
        }
        return result;
    }
}

// The character is ignored because the file still holds it; at the start of the file nothing
// moves.
void BufferedFileInput::unreadCh(char) {
    if (position > 0) {
        --position;
    }
}

}  // namespace engine
