#pragma once

// What the page-picture benchmarks share: the documents they render, made
// with the page removal benchmark's document makers (MAKE_NUMBERED_PDF and
// MAKE_IMAGE_PDF, which the target page_removal_benchmark_documents
// defines), and the figures they print.

#include "system/RunProgram.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The page each benchmark renders first: the first the tool removes by
// default.
constexpr int page = 5;

// Runs a program; throws if it cannot be started or fails.
inline void run(const std::vector<std::string>& command) {
    const auto ran = sys::runProgram(command);
    const auto* result = std::get_if<sys::ProgramResult>(&ran);
    if (!result || result->exitStatus != 0) {
        throw std::runtime_error("failed: " + command.front());
    }
}

inline double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The folder a benchmark makes its documents in: `keep` when given (left
// there at the end, for the next run to reuse), else a new one named after
// the benchmark in the temporary folder, removed at the end.
class DocumentFolder {
public:
    DocumentFolder(const std::filesystem::path& keep, const std::string& benchmark)
        : folder(keep.empty() ? std::filesystem::temp_directory_path() /
                                    (benchmark + "-" + std::to_string(::getpid()))
                              : keep),
          removeAtEnd(keep.empty()) {
        std::filesystem::create_directories(folder);
    }
    ~DocumentFolder() {
        if (removeAtEnd) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    DocumentFolder(const DocumentFolder&) = delete;
    DocumentFolder& operator=(const DocumentFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    bool removeAtEnd;
};

// Makes, in `folder`, doc<pages>.pdf (text pages with object streams, as
// current producers write them) where it is not there yet; returns its path.
inline std::filesystem::path makeTextDocument(const std::filesystem::path& folder, int pages) {
    const std::filesystem::path target = folder / ("doc" + std::to_string(pages) + ".pdf");
    if (!std::filesystem::exists(target)) {
        run({MAKE_NUMBERED_PDF, std::to_string(pages), (folder / "raw.pdf").string()});
        run({"qpdf", "--object-streams=generate", (folder / "raw.pdf").string(), target.string()});
        std::filesystem::remove(folder / "raw.pdf");
    }
    return target;
}

// Makes, in `folder`, doc<N>.pdf for each N of `textPageCounts`
// (makeTextDocument) and images300.pdf (300 images of 1 MiB), each only
// where it is not there yet.
inline void makeDocuments(const std::filesystem::path& folder, std::initializer_list<int> textPageCounts) {
    for (const int pages : textPageCounts) {
        makeTextDocument(folder, pages);
    }
    if (!std::filesystem::exists(folder / "images300.pdf")) {
        run({MAKE_IMAGE_PDF, "300", (folder / "images300.pdf").string()});
    }
}

}  // namespace bench
