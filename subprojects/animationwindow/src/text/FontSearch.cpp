/*
 * Turns a face's list of candidate file names into the path of one installed font file.
 * findFaceFile tries the names in order, findTTFFile takes one name through the system
 * directories, and findTTFInDirectory walks a single directory tree. The two inner searches report
 * a miss with a sentinel path that their caller filters out through isFound; only the outermost
 * turns a miss into an exception. Nothing is remembered between calls, so each search reads the
 * disk again.
 */
#include "text/FontSearch.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace Vantor::internal {

const std::vector<fs::path> TTFSearchDirectories{
    "C:/Windows/Fonts", "/System/Library/Fonts", "/Library/Fonts", "/usr/share/fonts", "/usr/local/share/fonts",
};

// Order decides the result: with only LiberationSans-Regular.ttf and DejaVuSans.ttf installed,
// Font::arial misses on three names and takes the fourth, Liberation. The first name also appears
// in findFaceFile's error message, so a list must not be empty.
const std::unordered_map<Font, std::vector<std::string>> TTFFilenames{
    {Font::arial, {"Arial.ttf", "arial.ttf", "LiberationSans.ttf", "LiberationSans-Regular.ttf", "DejaVuSans.ttf"}},
    {Font::arial_bold,
     {"Arial_Bold.ttf", "arialb.ttf", "arialbd.ttf", "Arial Bold.ttf", "LiberationSans-Bold.ttf",
      "DejaVuSans-Bold.ttf"}},
    {Font::arial_italic,
     {"Arial_Italic.ttf", "ariali.ttf", "Arial Italic.ttf", "LiberationSans-Italic.ttf", "DejaVuSans-Oblique.ttf"}},
    {Font::arial_bold_italic,
     {"Arial_Bold_Italic.ttf", "arialbi.ttf", "Arial Bold Italic.ttf", "LiberationSans-BoldItalic.ttf",
      "DejaVuSans-BoldOblique.ttf"}},
    {Font::courier,
     {"Courier_New.ttf", "cour.ttf", "Courier New.ttf", "LiberationMono.ttf", "LiberationMono-Regular.ttf",
      "DejaVuSansMono.ttf"}},
    {Font::courier_bold,
     {"Courier_New_Bold.ttf", "courbd.ttf", "Courier New Bold.ttf", "LiberationMono-Bold.ttf",
      "DejaVuSansMono-Bold.ttf"}},
    {Font::courier_italic,
     {"Courier_New_Italic.ttf", "couri.ttf", "LiberationMono-Italic.ttf", "DejaVuSansMono-Oblique.ttf"}},
    {Font::courier_bold_italic,
     {"Courier_New_Bold_Italic.ttf", "courbi.ttf", "Courier New Bold Italic.ttf", "LiberationMono-BoldItalic.ttf",
      "DejaVuSansMono-BoldOblique.ttf"}},
    {Font::times,
     {"Times_New_Roman.ttf", "times.ttf", "Times New Roman.ttf", "LiberationSerif.ttf",
      "LiberationSerif-Regular.ttf", "DejaVuSerif.ttf"}},
    {Font::times_bold,
     {"Times_New_Roman_Bold.ttf", "timesb.ttf", "timesbd.ttf", "Times New Roman Bold.ttf",
      "LiberationSerif-Bold.ttf", "DejaVuSerif-Bold.ttf"}},
    {Font::times_italic,
     {"Times_New_Roman_Italic.ttf", "timesi.ttf", "Times New Roman Italic.ttf", "LiberationSerif-Italic.ttf",
      "DejaVuSerif-Italic.ttf"}},
    {Font::times_bold_italic,
     {"Times_New_Roman_Bold_Italic.ttf", "timesbi.ttf", "Times New Roman Bold Italic.ttf",
      "LiberationSerif-BoldItalic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
};

namespace {

const fs::path NOT_IN_DIRECTORY{"nonexistent"};
const fs::path NOT_FOUND{"DOES_NOT_EXIST"};

// The sentinels are relative paths; a file of that name in the working
// directory must not pass for a found font.
bool isFound(const fs::path& result, const fs::path& sentinel) {
    // exists follows symbolic links, so a dangling link with the right name counts as a miss.
    return result != sentinel && fs::exists(result);
}

// A template because the recursive and the flat directory iterator are unrelated types. Among
// several matches the first in iteration order wins, and the standard leaves that order
// unspecified.
template <typename DirectoryIterator>
fs::path firstEntryNamed(DirectoryIterator entries, const std::string& name) {
    for (const fs::directory_entry& entry : entries) {
        if (entry.path().filename().string() == name) {
            return entry.path();
        }
    }
    return NOT_IN_DIRECTORY;
}

}  // namespace

fs::path findTTFInDirectory(const fs::path& directory, const std::string& name) {
    try {
        // Errors raised while advancing the iterator surface inside this call, so the handler
        // below covers the whole walk. A match met before the unreadable part is returned without
        // reaching it.
        return firstEntryNamed(fs::recursive_directory_iterator(directory), name);
    } catch (const fs::filesystem_error&) {
        // Part of the tree cannot be walked; the fonts lying directly in the
        // directory may still be listed.
        return firstEntryNamed(fs::directory_iterator(directory), name);
    }
}

fs::path findTTFFile(const std::string& name) {
    for (const fs::path& directory : TTFSearchDirectories) {
        if (!fs::exists(directory)) {
            continue;
        }
        fs::path result = findTTFInDirectory(directory, name);
        if (isFound(result, NOT_IN_DIRECTORY)) {
            return result;
        }
    }
    return NOT_FOUND;
}

// Names form the outer loop and directories the inner one, so a better name in the last directory
// beats a lesser name in the first.
fs::path findFaceFile(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        fs::path result = findTTFFile(candidate);
        if (isFound(result, NOT_FOUND)) {
            return result;
        }
    }
    throw std::runtime_error("No suitable font found for " + candidates.front() + " on your system.");
}

}  // namespace Vantor::internal
