// Loaded into the real program by a test (LD_PRELOAD) to give a removal a
// length the test knows, whatever the machine's speed: every write of the
// output (pwrite to a regular file, which is how the output is written)
// first waits for as long as the test says.
//
//   SLOW_WRITES_MS=N           each such write waits N milliseconds first
//   SLOW_WRITES_HOLD_WHILE=F   ... and, before that, for as long as file F exists
//
// Writes to pipes, sockets and terminals (the render worker's channel, the
// X connection, the logs) are left alone.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);

bool isRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void waitAsTheTestSays(int descriptor) {
    if (!isRegularFile(descriptor)) {
        return;
    }
    if (const char* hold = std::getenv("SLOW_WRITES_HOLD_WHILE")) {
        struct stat status {};
        while (stat(hold, &status) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (const char* milliseconds = std::getenv("SLOW_WRITES_MS")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(milliseconds)));
    }
}

Pwrite next(const char* name) {
    return reinterpret_cast<Pwrite>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t pwrite(int descriptor, const void* data, size_t length, off_t offset) {
    static const Pwrite real = next("pwrite");
    waitAsTheTestSays(descriptor);
    return real(descriptor, data, length, offset);
}

extern "C" ssize_t pwrite64(int descriptor, const void* data, size_t length, off_t offset) {
    static const Pwrite real = next("pwrite64");
    waitAsTheTestSays(descriptor);
    return real(descriptor, data, length, offset);
}
