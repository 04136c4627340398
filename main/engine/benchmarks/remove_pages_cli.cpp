// remove_pages_cli INPUT OUTPUT START END: removePages from the command line.
// Prints what the library reported; exits 1 with the error on failure.

#include <exception>
#include <iostream>
#include <string>

#include "engine/RemovePages.h"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " INPUT OUTPUT START END\n";
        return 2;
    }
    try {
        const engine::RemovalReport report = engine::removePagesWithReport(
            argv[1], argv[2], engine::PageSelection::pageRange(std::stoi(argv[3]), std::stoi(argv[4])));
        std::cout << "removed " << report.pagesRemoved << " of " << report.pageCountBefore << " pages\n";
        for (const std::string& warning : report.warnings) {
            std::cout << "warning: " << warning << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
