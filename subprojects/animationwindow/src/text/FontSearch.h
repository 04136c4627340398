#pragma once

#include "Font.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantor::internal {

// Finds the TrueType files of the toolkit's faces on this machine: each face
// has a list of file names that may hold it, looked for below the system font
// directories. Baking fonts from the files found is FontCache's job.

// The system font directories of Windows, macOS and Linux, in search order.
extern const std::vector<std::filesystem::path> TTFSearchDirectories;
// For each TrueType face, the file names that may hold it, best first.
// Names are compared byte for byte, case-sensitively.
extern const std::unordered_map<Font, std::vector<std::string>> TTFFilenames;

// The first entry called `name` in the tree below `directory`, or the
// relative path "nonexistent". When the tree cannot be walked, only the
// directory's top level is searched.
std::filesystem::path findTTFInDirectory(const std::filesystem::path& directory, const std::string& name);
// The first file called `name` below the search directories, or the
// relative path "DOES_NOT_EXIST".
std::filesystem::path findTTFFile(const std::string& name);
// The file of the first of a face's candidate names (see TTFFilenames) that
// findTTFFile finds. Throws std::runtime_error "No suitable font found for
// <first candidate> on your system." when it finds none.
std::filesystem::path findFaceFile(const std::vector<std::string>& candidates);

}  // namespace Vantor::internal
