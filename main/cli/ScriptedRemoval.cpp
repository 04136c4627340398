#include "cli/ScriptedRemoval.h"

#include "cli/FileRemoval.h"
#include "system/Secret.h"

namespace cli {

int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err) {
    sys::Secret password;
    if (!readRunPassword(request.passwordFile, password, err)) {
        return 1;
    }
    const FileRemovalResult result = removeFromFile({request.inputFile, request.outputFile, request.pages,
                                                     request.passwordFile ? password.c_str() : nullptr,
                                                     request.verbose, false, request.blankThresholdPercent,
                                                     request.removedTo});
    printFileRemovalResult(result, out, err);
    return result.outcome == FileOutcome::failed ? 1 : 0;
}

}  // namespace cli
