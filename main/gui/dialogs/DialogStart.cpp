/*
 * Keeps the folder of the last chosen file as UTF-8 text in a store file, and builds start paths
 * for dialogs; file errors are not reported, so a folder that cannot be read back comes out as an
 * empty path.
 */
#include "gui/dialogs/DialogStart.h"

#include "messages/WindowMessages.h"
#include "system/ConfigFolder.h"
#include "system/Utf8Path.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace gui {

namespace fs = std::filesystem;

RememberedFolder::RememberedFolder(fs::path storeFile) : storeFile(std::move(storeFile)) {}

fs::path RememberedFolder::defaultStoreFile() {
    const fs::path config = sys::userConfigFolder();
    // An empty path here turns remembering off: folder() then returns empty and rememberFolderOf()
    // writes nothing.
    return config.empty() ? fs::path() : config / "last-folder";
}

fs::path RememberedFolder::folder() const {
    if (storeFile.empty()) {
        return {};
    }
    std::ifstream in(storeFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A store file that cannot be opened also reads as empty text.
    if (text.empty()) {
        return {};
    }
    const fs::path folder = sys::pathFromUtf8(text);
    std::error_code error;
    return fs::is_directory(folder, error) ? folder : fs::path();
}

void RememberedFolder::rememberFolderOf(const fs::path& chosenFile) {
    std::error_code error;
    // Made absolute so that the stored name still holds when a later run starts in another
    // directory.
    const fs::path folder = fs::absolute(chosenFile, error).parent_path();
    if (storeFile.empty() || folder.empty()) {
        return;
    }
    fs::create_directories(storeFile.parent_path(), error);
    // Written beside and renamed over the old one, so that a run that ends
    // meanwhile leaves the old folder or the new one, never half a name.
    const fs::path written = fs::path(storeFile) += ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << sys::utf8FromPath(folder);
        if (!out.flush()) {
            fs::remove(written, error);
            return;
        }
    }
    fs::rename(written, storeFile, error);
}

fs::path suggestedOutputPath(const fs::path& input) {
    // Only the last extension goes: "/docs/a.b.pdf" gives "a.b", then the suffix and ".pdf", in
    // "/docs".
    fs::path name = input.stem();
    name += sys::pathFromUtf8(std::string(messages::OUTPUT_NAME_SUFFIX) + ".pdf");
    return input.parent_path() / name;
}

std::string dialogStartInFolder(const fs::path& folder) {
    // Joining "" adds the closing separator: "/docs" becomes "/docs/".
    return folder.empty() ? std::string() : sys::utf8FromPath(folder / "");
}

}  // namespace gui
