#pragma once

#include "system/BackgroundWriter.h"
#include "system/SystemFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sys {

// The output could not be written. Says what went wrong as data, for the
// front ends to put into words; what() is a short technical description for
// developers and logs.
class OutputWriteError : public std::runtime_error {
public:
    enum class Problem {
        noFileGiven,         // the output's path is empty
        folderMissing,       // folder(): the output's folder does not exist
        notAFolder,          // folder(): what should be the output's folder is a file
        folderNotWritable,   // folder(): no files may be made there; error() says why
        isAFolder,           // the output's path names a folder
        fileNotWritable,     // the existing output may not be replaced; error() says why
        fileInUse,           // another program holds the existing output open and keeps it from being replaced
        temporaryFileFailed, // folder(): no temporary file could be made there; error() says why
        writeFailed,         // writing, syncing, closing or renaming failed; error() says why
    };

    // outputFile and folder are UTF-8.
    OutputWriteError(const std::string& outputFile, Problem problem, std::error_code error = {},
                     const std::string& folder = {});

    const std::string& outputFile() const noexcept { return file; }
    Problem problem() const noexcept { return kind; }
    // The system's reason, where there is one.
    std::error_code error() const noexcept { return code; }
    // The folder the problem concerns, where it concerns one.
    const std::string& folder() const noexcept { return folderName; }

private:
    std::string file;
    Problem kind;
    std::error_code code;
    std::string folderName;
};

// Where an output file goes: the file that is replaced (a symbolic link is
// followed, so that the link stays and its target is replaced) and the
// folder the temporary file is made in.
struct OutputTarget {
    std::string name;  // as the caller gave it (UTF-8), for messages
    std::filesystem::path path;
    std::filesystem::path folder;

    // Fails at once (OutputWriteError), before any work is done, when the
    // output cannot be written where it is asked for: no path, a missing or
    // unwritable folder, a folder in the file's place, a read-only file.
    static OutputTarget check(const std::string& outputFile);
};

// An output file that is written completely or not at all: it is written to a
// temporary file in the target's folder, which replaces the target only once
// it is complete and on the disk. On any failure, and when the object goes
// without commit(), the temporary file is removed and the target is left as
// it was. A replaced file keeps its access permissions.
class OutputFile {
public:
    // Creates the temporary file; throws OutputWriteError. The target must
    // outlive the object.
    explicit OutputFile(const OutputTarget& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Takes the bytes; the writing itself happens on a thread of its own
    // (BackgroundWriter.h). Writing stops at the first failure, which is
    // thrown (OutputWriteError); a write while the stack unwinds only records
    // it, as a throw there would end the program.
    void write(const unsigned char* data, std::size_t length);
    // Writes what is left, syncs the temporary file to the disk and closes
    // it, checking each step. May run on another thread than the writes, once
    // they are done.
    void close();
    // Puts the closed temporary file in the target's place.
    void commit();

private:
    [[noreturn]] void fail(std::error_code error);
    void discard() noexcept;

    const OutputTarget& target;
    std::filesystem::path temporaryPath;
    SystemFile file;
    std::optional<BackgroundWriter> writer;
    std::error_code failure;
};

}  // namespace sys
