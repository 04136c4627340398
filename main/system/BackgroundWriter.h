#pragma once

#include "system/SystemFile.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace sys {

// Writes to a file through two chunks of memory, the system calls on a thread
// of its own: one chunk fills while the other is written. Copying a large
// output into the page cache then runs beside the caller's work instead of
// inside it, and every few megabytes written (writeBackInterval) are handed
// to the disk at once (SystemFile::startWriteBack), so that the disk writes
// while the output is still being made and a final fsync waits only for the
// last of it, not for the whole file.
//
// Small outputs cost nothing extra: the thread and the second chunk are made
// only when the first chunk is full. Where no thread can be had, the chunks are
// written on the caller's thread instead.
//
// The first failing write ends the writing: every later call returns false
// and error() holds its reason. A failure in a chunk written on the thread is
// seen by the next write() that hands a chunk over, or by flush().
//
// Not thread-safe itself: one thread at a time calls write() and flush().
class BackgroundWriter {
public:
    static constexpr size_t defaultChunkSize = size_t{1} << 20;
    // How much is written before the disk is asked to write it back (0:
    // never; the system then starts when it sees fit). Each request costs the
    // thread a system call, and what is not yet handed over when the writing
    // ends is left for the final sync. Measured on a virtual disk with a 200 MB
    // output, the sync after it took (medians) 129 ms without write-back,
    // 126 ms every 1 MiB, 88 ms every 2 or 4 MiB, 85 ms every 8 MiB and 98 ms
    // every 16 MiB: what remains is the disk's own pace.
    static constexpr size_t defaultWriteBackInterval = size_t{8} << 20;

    // The file stays the caller's: it is neither synced nor closed here, and
    // must outlive the writer. Writing starts at the file's start.
    explicit BackgroundWriter(SystemFile& file, size_t chunkSize = defaultChunkSize,
                              size_t writeBackInterval = defaultWriteBackInterval);
    // Waits for a chunk being written; what was never flushed is dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes the bytes; false once writing has failed.
    bool write(const unsigned char* data, size_t length);
    // Writes everything taken so far and waits until it is written (not
    // synced); false once writing has failed.
    bool flush();
    // The reason of the failed write; none while none failed.
    std::error_code error();

private:
    // Gives the filled chunk to the thread, once it is done with the other.
    bool handOver();
    // Writes the chunk being filled on the caller's thread; only while the
    // thread holds no chunk.
    bool writeHere();
    // Ends the writing with `error` (unless it failed before); returns false.
    bool endWriting(std::error_code error);
    // Waits until the thread has no chunk; returns with the lock held.
    std::unique_lock<std::mutex> waitUntilIdle();
    void writeChunks();

    SystemFile& file;
    const size_t chunkSize;
    const size_t writeBackInterval;
    std::unique_ptr<unsigned char[]> filling;
    std::unique_ptr<unsigned char[]> spare;
    size_t filled = 0;
    long long offset = 0;  // where the chunk being filled goes in the file
    bool writingEnded = false;  // a failure was seen: nothing more is written
    bool writesHere = false;    // no thread could be had: every chunk is written here

    // Shared with the thread, under the mutex.
    std::mutex mutex;
    std::condition_variable changed;
    const unsigned char* handedOver = nullptr;
    size_t handedOverSize = 0;
    long long handedOverOffset = 0;
    bool shuttingDown = false;  // the owner is going: the thread ends
    std::error_code failure;
    // The thread's own: where the file's stretch not yet handed to the disk
    // starts.
    long long writeBackFrom = 0;

    std::thread thread;  // last: started after, and joined before, the rest goes
};

}  // namespace sys
