#pragma once

// Blocking reads and writes of the worker's end of its channel to the window.

#include <cstddef>
#include <span>

namespace preview {

// Reads exactly bytes.size() bytes. False when the input ends or fails first.
bool readExactly(int descriptor, std::span<std::byte> bytes);

// Writes all of the bytes. False when the window's end is gone.
bool writeAll(int descriptor, std::span<const std::byte> bytes);

}  // namespace preview
