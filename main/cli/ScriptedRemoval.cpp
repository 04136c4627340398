/*
 * Runs one removal from one input to one output. File clashes are looked for first and end with
 * status 2, before the password is read; then come the password, the removal and the printing of
 * its result, with status 1 when the password or the removal fails.
 */
#include "cli/ScriptedRemoval.h"

#include "cli/FileRemoval.h"
#include "messages/RemovalMessages.h"
#include "system/SameFile.h"
#include "system/Secret.h"
#include "system/Utf8Path.h"

#include <utility>

namespace cli {

int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err) {
    // Compared as files, not names: "./a.pdf", a link or another name of the
    // input would otherwise replace it unasked.
    if (!request.replaceInput &&
        sys::sameFile(sys::pathFromUtf8(request.inputFile), sys::pathFromUtf8(request.outputFile))) {
        err << "page-removal: " << messages::outputIsTheInputMessage(request.inputFile, request.outputFile)
            << std::endl;
        return 2;
    }
    if (request.removedTo) {
        for (const auto& [other, role] : {std::pair{&request.inputFile, "input file"},
                                          std::pair{&request.outputFile, "output file"}}) {
            // Equal names count as a clash too, whatever sameFile finds for them on disk.
            if (sys::sameFile(sys::pathFromUtf8(*request.removedTo), sys::pathFromUtf8(*other)) ||
                *request.removedTo == *other) {
                err << "page-removal: " << messages::removedPagesFileClashMessage(*request.removedTo, *other, role)
                    << std::endl;
                return 2;
            }
        }
    }
    sys::Secret password;
    if (!readRunPassword(request.passwordFile, password, err)) {
        return 1;
    }
    // The request holds a bare pointer into password, which must therefore outlive this call.
    // Without a password file it is nullptr, meaning none, rather than an empty password.
    const FileRemovalResult result = removeFromFile({request.inputFile, request.outputFile, request.pages,
                                                     request.passwordFile ? password.c_str() : nullptr,
                                                     request.verbose, false, request.blankThresholdPercent,
                                                     request.removedTo});
    printFileRemovalResult(result, out, err);
    // A removal done with a warning also ends with 0, so a script learns of it only from err.
    return result.outcome == FileOutcome::failed ? 1 : 0;
}

}  // namespace cli
