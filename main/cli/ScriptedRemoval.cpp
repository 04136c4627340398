#include "ScriptedRemoval.h"

#include "FileRemoval.h"
#include "Secret.h"

int runScriptedRemoval(const ScriptedRemovalRequest& request, std::ostream& out, std::ostream& err) {
    Secret password;
    if (!readRunPassword(request.passwordFile, password, err)) {
        return 1;
    }
    const FileRemovalResult result = removeFromFile({request.inputFile, request.outputFile, request.pages,
                                                     request.passwordFile ? password.c_str() : nullptr,
                                                     request.verbose, false});
    printFileRemovalResult(result, out, err);
    return result.outcome == FileOutcome::failed ? 1 : 0;
}
