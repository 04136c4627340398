#include "RunCommandLine.h"

#include "BatchRemoval.h"
#include "ScriptedRemoval.h"
#include "Version.h"

int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    return runCommandLine(commandLine, out, err, standardErrorTerminal());
}

int runCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                   const StandardErrorTerminal& errorTerminal) {
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        out << usageText() << std::flush;
        return 0;
    case CommandLine::Action::ShowVersion:
        out << "page-removal " << PAGE_REMOVAL_VERSION << std::endl;
        return 0;
    case CommandLine::Action::UsageError:
        err << "page-removal: " << commandLine.error << "\n\n" << usageText() << std::flush;
        return 2;
    case CommandLine::Action::RemovePages:
        // No window, and so no display, is needed.
        if (commandLine.outputFolder) {
            return runBatchRemoval({commandLine.inputFiles, *commandLine.outputFolder, *commandLine.pages,
                                    commandLine.verbose, commandLine.passwordFile, errorTerminal.isTerminal,
                                    errorTerminal.columns},
                                   out, err);
        }
        return runScriptedRemoval({commandLine.inputFiles.front(), *commandLine.outputFile, *commandLine.pages,
                                   commandLine.verbose, commandLine.passwordFile},
                                  out, err);
    case CommandLine::Action::OpenWindow:
        break;
    }
    err << "page-removal: this command line needs the window\n";
    return 2;
}
