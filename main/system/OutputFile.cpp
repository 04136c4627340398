/*
 * Writes a file by way of a temporary one in the same folder, so that the target changes only by a
 * final replacement. check settles the real path and folder and refuses a hopeless target early;
 * the constructor then makes the temporary file and sets a background writer on it. The calls go
 * write, close, commit, in that order: close empties the writer and syncs the file, commit swaps
 * it in. A failure in any of these runs discard, as the destructor does, and an empty
 * temporaryPath tells discard that there is no file to remove.
 */
#include "system/OutputFile.h"

#include "system/Utf8Path.h"

#include <cstdio>
#include <exception>
#include <random>

namespace sys {

namespace fs = std::filesystem;

namespace {

const char* problemName(OutputWriteError::Problem problem) {
    using Problem = OutputWriteError::Problem;
    // Without a default, compilers can warn when a new problem has no text here.
    switch (problem) {
    case Problem::noFileGiven:
        return "no output file given";
    case Problem::folderMissing:
        return "folder does not exist";
    case Problem::notAFolder:
        return "not a folder";
    case Problem::folderNotWritable:
        return "folder not writable";
    case Problem::isAFolder:
        return "is a folder";
    case Problem::fileNotWritable:
        return "file not writable";
    case Problem::fileInUse:
        return "file in use";
    case Problem::temporaryFileFailed:
        return "no temporary file";
    case Problem::writeFailed:
        return "write failed";
    }
    return "unknown problem";
}

std::string technicalDescription(const std::string& outputFile, OutputWriteError::Problem problem,
                                 std::error_code error, const std::string& folder) {
    // With a folder and an error this gives, for example: cannot write "a/out.pdf": folder not
    // writable ("a"): Permission denied.
    std::string text = "cannot write \"" + outputFile + "\": " + problemName(problem);
    if (!folder.empty()) {
        text += " (\"" + folder + "\")";
    }
    if (error) {
        text += ": " + error.message();
    }
    return text;
}

// How the system says that another program holds the file (SystemFile.h).
bool isInUse(std::error_code error) {
    return error == std::errc::device_or_resource_busy;
}

}  // namespace

OutputWriteError::OutputWriteError(const std::string& outputFile, Problem problem, std::error_code error,
                                   const std::string& folder)
    : std::runtime_error(technicalDescription(outputFile, problem, error, folder)),
      file(outputFile),
      kind(problem),
      code(error),
      folderName(folder) {}

OutputTarget OutputTarget::check(const std::string& outputFile) {
    using Problem = OutputWriteError::Problem;
    OutputTarget target{outputFile, pathFromUtf8(outputFile), {}};
    if (outputFile.empty()) {
        throw OutputWriteError(outputFile, Problem::noFileGiven);
    }
    std::error_code error;
    // Replacing the link's own path would put a file where the link was. weakly_canonical also
    // accepts a link whose target does not exist yet.
    if (fs::is_symlink(fs::symlink_status(target.path, error))) {
        target.path = fs::weakly_canonical(target.path, error);
        if (error) {
            throw OutputWriteError(outputFile, Problem::writeFailed, error);
        }
    }
    // A bare name such as "out.pdf" has no parent path and means the working folder.
    target.folder = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
    const std::string folderName = utf8FromPath(target.folder);
    const fs::file_status folderStatus = fs::status(target.folder, error);
    if (!fs::exists(folderStatus)) {
        throw OutputWriteError(outputFile, Problem::folderMissing, {}, folderName);
    }
    if (!fs::is_directory(folderStatus)) {
        throw OutputWriteError(outputFile, Problem::notAFolder, {}, folderName);
    }
    if (const std::error_code refused = checkFolderWritable(target.folder)) {
        throw OutputWriteError(outputFile, Problem::folderNotWritable, refused, folderName);
    }
    const fs::file_status status = fs::status(target.path, error);
    if (fs::is_directory(status)) {
        throw OutputWriteError(outputFile, Problem::isAFolder);
    }
    // The file is replaced, which its own permissions would not stop: honour
    // them as writing into it would.
    if (fs::exists(status)) {
        if (const std::error_code refused = checkFileWritable(target.path)) {
            throw OutputWriteError(outputFile, isInUse(refused) ? Problem::fileInUse : Problem::fileNotWritable,
                                   refused);
        }
    }
    return target;
}

OutputFile::OutputFile(const OutputTarget& target) : target(target) {
    std::random_device random;
    const std::string stem = utf8FromPath(target.path.filename());
    // Only a name that is already taken is worth another random one; any other error ends the loop
    // at once, and so does the 101st taken name. A temporary name looks like
    // "out.pdf.0012ab3f.tmp".
    for (int attempt = 0; !file.isOpen(); ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        temporaryPath = target.folder / pathFromUtf8(stem + suffix);
        try {
            file = SystemFile::createNew(temporaryPath);
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::file_exists || attempt == 100) {
                temporaryPath.clear();
                throw OutputWriteError(target.name, OutputWriteError::Problem::temporaryFileFailed, error.code(),
                                       utf8FromPath(target.folder));
            }
        }
    }
    file.copyPermissionsFrom(target.path);
    try {
        writer.emplace(file);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the temporary
        // file has to be removed here.
        discard();
        throw;
    }
}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::write(const unsigned char* data, std::size_t length) {
    if (!writer || length == 0) {
        return;
    }
    if (!writer->write(data, length)) {
        // Copied first, as discard destroys the writer. With the writer gone, later writes do
        // nothing, and failure keeps the reason for close to throw.
        const std::error_code error = writer->error();
        discard();
        failure = error;
        if (std::uncaught_exceptions() == 0) {
            fail(error);
        }
    }
}

void OutputFile::close() {
    // No writer means that an earlier write failed, perhaps unreported during unwinding. A second
    // close would also end here and discard the finished file, so call it once.
    if (!writer) {
        fail(failure);
    }
    if (!writer->flush()) {
        fail(writer->error());
    }
    // The writer works on file, so it has to be gone before the file is synced and closed.
    writer.reset();
    try {
        file.syncToDisk();
        file.close();
    } catch (const std::system_error& error) {
        fail(error.code());
    }
}

void OutputFile::commit() {
    try {
        replaceFile(temporaryPath, target.path);
    } catch (const std::system_error& error) {
        discard();
        throw OutputWriteError(target.name,
                               isInUse(error.code()) ? OutputWriteError::Problem::fileInUse
                                                     : OutputWriteError::Problem::writeFailed,
                               error.code());
    }
    // The temporary name no longer belongs to this object, so the destructor must not remove
    // anything under it.
    temporaryPath.clear();
}

void OutputFile::fail(std::error_code error) {
    discard();
    throw OutputWriteError(target.name, OutputWriteError::Problem::writeFailed, error);
}

// The order matters: the writer still uses the file, and Windows may refuse to remove a file that
// is open. Running it again is harmless.
void OutputFile::discard() noexcept {
    writer.reset();
    file = SystemFile();
    if (!temporaryPath.empty()) {
        std::error_code ignored;
        fs::remove(temporaryPath, ignored);
        temporaryPath.clear();
    }
}

}  // namespace sys
