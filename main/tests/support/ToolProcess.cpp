#include "tests/support/ToolProcess.h"

#include "tests/support/ToolWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tool {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunningTool::RunningTool(const std::filesystem::path& logFolder, const std::vector<std::string>& environment,
                         const std::vector<std::string>& arguments, const std::filesystem::path& standardInput)
    : standardOutput(logFolder / "tool.out"), standardError(logFolder / "tool.err") {
    test_process::Options options{.environment = environment,
                                  .input = test_process::Stream::file(standardInput),
                                  .output = test_process::Stream::file(standardOutput),
                                  .errors = test_process::Stream::file(standardError),
                                  .ownProcessGroup = true};
    // What the tool remembers between runs goes into the test's folder,
    // never into the configuration of the user who runs the tests.
    if (std::none_of(environment.begin(), environment.end(),
                     [](const std::string& entry) { return entry.rfind("XDG_CONFIG_HOME=", 0) == 0; })) {
        options.environment.push_back("XDG_CONFIG_HOME=" + (logFolder / "config").string());
    }
    options.arguments = {PAGE_REMOVAL_BINARY};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    // The sanitizer run of CI (.ci/run) checks the tool without leak
    // detection: the display driver it loads leaves allocations behind
    // that LeakSanitizer cannot trace to any library. A library a test
    // preloads into the tool comes before the sanitizers' runtime, which
    // then must not insist on coming first.
    const char* toolOptions = std::getenv("PAGE_REMOVAL_TOOL_ASAN_OPTIONS");
    const char* ownOptions = std::getenv("ASAN_OPTIONS");
    std::string sanitizerOptions = toolOptions ? toolOptions : ownOptions ? ownOptions : "";
    if (std::any_of(environment.begin(), environment.end(),
                    [](const std::string& entry) { return entry.rfind("LD_PRELOAD=", 0) == 0; })) {
        sanitizerOptions += sanitizerOptions.empty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
    }
    if (!sanitizerOptions.empty()) {
        options.environment.push_back("ASAN_OPTIONS=" + sanitizerOptions);
    }
    try {
        process = test_process::Process::start(options);
        if (!process) {
            ADD_FAILURE() << "cannot start " << PAGE_REMOVAL_BINARY << ": it is not there";
        }
    } catch (const std::system_error& error) {
        ADD_FAILURE() << error.what();
    }
}

std::optional<std::string> RunningTool::waitForWindow() {
    return waitForDrawnWindow([this] { return errors(); });
}

}  // namespace tool
