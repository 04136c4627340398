/*
 * Collects the caller's bytes in one buffer and passes it, when full, to a thread that writes it
 * at a fixed file offset. handedOver says who owns that buffer: while it is set the thread does,
 * and the caller waits for it to be null before handing over again. One condition variable signals
 * both directions. flush() waits in the same way, then writes the remainder itself, so the two
 * threads never write at once.
 */
#include "system/BackgroundWriter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>


namespace sys {

// A chunk size of 0 becomes 1, as write() could otherwise never take a byte.
BackgroundWriter::BackgroundWriter(SystemFile& file, size_t chunkSize, size_t writeBackInterval)
    : file(file),
      chunkSize(chunkSize > 0 ? chunkSize : 1),
      writeBackInterval(writeBackInterval),
      filling(std::make_unique<unsigned char[]>(this->chunkSize)) {}

BackgroundWriter::~BackgroundWriter() {
    if (thread.joinable()) {
        {
            // Set under the mutex, so the thread cannot miss the notification between testing the
            // flag and going to sleep.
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
        // With chunks of 4 bytes, a write of 10 hands over twice and leaves 2 for later.
        if (filled == chunkSize && !handOver()) {
            return false;
        }
    }
    return true;
}

bool BackgroundWriter::flush() {
    if (!writingEnded) {
        const std::unique_lock lock = waitUntilIdle();
        writingEnded = static_cast<bool>(failure);
    }
    if (writingEnded) {
        return false;
    }
    // The thread is idle: the last, partial chunk is written here.
    return writeHere();
}

std::error_code BackgroundWriter::error() {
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
        // This is the failure of the previous chunk; the one just filled is not written.
        if (failure) {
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
    const std::error_code error = file.writeAt(filling.get(), filled, offset);
    offset += static_cast<long long>(filled);
    filled = 0;
    return !error || endWriting(error);
}

bool BackgroundWriter::endWriting(std::error_code error) {
    const std::lock_guard lock(mutex);
    if (!failure) {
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
        // Tested before the chunk is taken: one handed over but not yet picked up is dropped.
        if (shuttingDown) {
            return;
        }
        const unsigned char* const data = handedOver;
        const size_t size = handedOverSize;
        const long long at = handedOverOffset;
        // Unlocked while writing, so the caller can go on. The data stays unchanged, because its
        // buffer is not reused until handedOver is null.
        lock.unlock();
        const std::error_code error = file.writeAt(data, size, at);
        const long long end = at + static_cast<long long>(size);
        if (!error && writeBackInterval > 0 && end - writeBackFrom >= static_cast<long long>(writeBackInterval)) {
            file.startWriteBack(writeBackFrom, static_cast<size_t>(end - writeBackFrom));
            writeBackFrom = end;
        }
        lock.lock();
        // Stored before handedOver is cleared, under the same lock, so whoever finds the thread
        // idle also sees the failure.
        if (!failure) {
            failure = error;
        }
        handedOver = nullptr;
        changed.notify_all();
    }
}

}  // namespace sys
