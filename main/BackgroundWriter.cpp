#include "BackgroundWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

namespace {

// Writes all the bytes, retrying when interrupted; 0 or the errno.
int writeAll(int descriptor, const unsigned char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, data, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return 0;
}

// Starts the disk writing the range now. Only a hint: the caller's fsync is
// what makes the file durable, and reports any error.
void startWriteback([[maybe_unused]] int descriptor, [[maybe_unused]] long long offset,
                    [[maybe_unused]] size_t length) {
#if defined(__linux__)
    ::sync_file_range(descriptor, offset, static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#endif
}

}  // namespace

BackgroundWriter::BackgroundWriter(int descriptor, size_t chunkSize)
    : descriptor(descriptor),
      chunkSize(chunkSize > 0 ? chunkSize : 1),
      filling(std::make_unique<unsigned char[]>(this->chunkSize)) {}

BackgroundWriter::~BackgroundWriter() {
    if (thread.joinable()) {
        {
            const std::lock_guard lock(mutex);
            shuttingDown = true;
        }
        changed.notify_all();
        thread.join();
    }
}

bool BackgroundWriter::write(const unsigned char* data, size_t length) {
    if (writingEnded) {
        return false;
    }
    while (length > 0) {
        const size_t taken = std::min(length, chunkSize - filled);
        std::memcpy(filling.get() + filled, data, taken);
        filled += taken;
        data += taken;
        length -= taken;
        if (filled == chunkSize && !handOver()) {
            return false;
        }
    }
    return true;
}

bool BackgroundWriter::flush() {
    if (!writingEnded) {
        const std::unique_lock lock = waitUntilIdle();
        writingEnded = failure != 0;
    }
    if (writingEnded) {
        return false;
    }
    // The thread is idle: the last, partial chunk is written here.
    return writeHere();
}

int BackgroundWriter::error() {
    const std::lock_guard lock(mutex);
    return failure;
}

bool BackgroundWriter::handOver() {
    if (writesHere) {
        return writeHere();
    }
    if (!thread.joinable()) {
        // The first hand-over makes the second chunk and the thread. Without
        // them (no memory, no thread to be had: a process limit) this chunk
        // and every later one are written here, as a small output is.
        try {
            spare = std::make_unique<unsigned char[]>(chunkSize);
            thread = std::thread([this] { writeChunks(); });
        } catch (const std::bad_alloc&) {
            writesHere = true;
        } catch (const std::system_error&) {
            writesHere = true;
        }
        if (writesHere) {
            spare.reset();
            return writeHere();
        }
    }
    {
        std::unique_lock lock = waitUntilIdle();
        if (failure != 0) {
            writingEnded = true;
            return false;
        }
        handedOver = filling.get();
        handedOverSize = filled;
        handedOverOffset = offset;
    }
    changed.notify_all();
    offset += static_cast<long long>(filled);
    filled = 0;
    // The handed-over chunk is the thread's until it is idle again, which the
    // next hand-over waits for: fill the other one meanwhile.
    std::swap(filling, spare);
    return true;
}

bool BackgroundWriter::writeHere() {
    const int error = writeAll(descriptor, filling.get(), filled);
    offset += static_cast<long long>(filled);
    filled = 0;
    return error == 0 || endWriting(error);
}

bool BackgroundWriter::endWriting(int error) {
    const std::lock_guard lock(mutex);
    if (failure == 0) {
        failure = error;
    }
    writingEnded = true;
    return false;
}

std::unique_lock<std::mutex> BackgroundWriter::waitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return handedOver == nullptr; });
    return lock;
}

void BackgroundWriter::writeChunks() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return handedOver != nullptr || shuttingDown; });
        if (shuttingDown) {
            return;
        }
        const unsigned char* const data = handedOver;
        const size_t size = handedOverSize;
        const long long at = handedOverOffset;
        lock.unlock();
        const int error = writeAll(descriptor, data, size);
        if (error == 0) {
            startWriteback(descriptor, at, size);
        }
        lock.lock();
        if (failure == 0) {
            failure = error;
        }
        handedOver = nullptr;
        changed.notify_all();
    }
}
