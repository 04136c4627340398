/*
 * Turns the action of a parsed command line into output or a call to one of the run functions, and
 * returns the exit status. The shorter overload looks up the terminal behind standard error and
 * hands it to the other, which does the dispatching. Help and version return 0, a usage error 2,
 * and a run's own status is passed on unchanged.
 */
#include "cli/RunCommandLine.h"

#include "cli/BatchRemoval.h"
#include "cli/BlankPageListing.h"
#include "cli/ScriptedRemoval.h"
#include "cli/Version.h"
#include "messages/ProgramMessages.h"

namespace cli {

int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    return runCommandLine(commandLine, out, err, sys::standardErrorTerminal());
}

int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                   const sys::StandardErrorTerminal& errorTerminal) {
    switch (commandLine.action) {
    case CommandLine::Action::showHelp:
        out << usageText() << std::flush;
        return 0;
    case CommandLine::Action::showVersion:
        out << "page-removal " << PAGE_REMOVAL_VERSION << std::endl;
        return 0;
    case CommandLine::Action::usageError:
        // The one line that is wrong, and where the rest is: the whole help
        // would push the mistake off the screen.
        err << "page-removal: " << commandLine.error << "\n" << messages::USAGE_HINT << std::endl;
        return 2;
    case CommandLine::Action::removePages:
        // No window, and so no display, is needed.
        if (commandLine.outputFolder) {
            // With an output folder all inputs go into one run; without one, only the first input
            // is used and outputFile must already hold a value.
            return runBatchRemoval({commandLine.inputFiles, *commandLine.outputFolder, *commandLine.pages,
                                    commandLine.verbose, commandLine.replaceInput, commandLine.passwordFile,
                                    errorTerminal.isTerminal, errorTerminal.columns, commandLine.blankThresholdPercent},
                                   out, err);
        }
        // The braces fill the request by position: verbose and replaceInput are both bool, so
        // swapping them would still compile.
        return runScriptedRemoval({commandLine.inputFiles.front(), *commandLine.outputFile, *commandLine.pages,
                                   commandLine.verbose, commandLine.replaceInput, commandLine.passwordFile,
                                   commandLine.blankThresholdPercent, commandLine.removedTo},
                                  out, err);
    case CommandLine::Action::listBlankPages:
        return runBlankPageListing({commandLine.inputFiles.front(), commandLine.blankThresholdPercent,
                                    commandLine.verbose, commandLine.passwordFile},
                                   out, err);
    case CommandLine::Action::openWindow:
        // The only case that does not return: control goes on to the message below the switch and
        // status 2.
        break;
    }
    err << "page-removal: this command line needs the window\n";
    return 2;
}

}  // namespace cli
