#include "engine/SharedResources.h"

#include "engine/ContentNames.h"
#include "engine/pruning/ObjectSet.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

using pruning::contains;
using pruning::ObjectSet;
using NameSet = std::unordered_set<std::string>;

// The kinds of resources a content stream names.
const char* const categories[] = {"/ExtGState", "/ColorSpace", "/Pattern", "/Shading",
                                  "/XObject",   "/Font",       "/Properties"};

// Colour spaces a page uses without naming them: they replace the device ones.
bool usedWithoutName(const std::string& category, const std::string& key) {
    return category == "/ColorSpace" && (key == "/DefaultGray" || key == "/DefaultRGB" || key == "/DefaultCMYK");
}

// A content stream larger than this, decoded, is not read: the page keeps
// its resources (a small damaged file can inflate to gigabytes).
constexpr size_t contentCap = size_t(64) << 20;

class CappedString final : public Pipeline {
public:
    CappedString() : Pipeline("content stream", nullptr) {}
    void write(unsigned char const* bytes, size_t length) override {
        if (data.size() + length > contentCap) {
            overflowed = true;
        } else {
            data.append(reinterpret_cast<const char*>(bytes), length);
        }
    }
    void finish() override {}

    std::string data;
    bool overflowed = false;
};

// What one kept page draws, and its resources trimmed to it.
class ResourceTrimmer {
public:
    ResourceTrimmer(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore, const std::vector<bool>& removed)
        : document(document) {
        for (size_t i = 0; i < pagesBefore.size(); ++i) {
            QPDFObjectHandle page = pagesBefore[i];
            if (removed[i] && page.isDictionary()) {
                sharedWithRemoved(page.getKey("/Resources"));
            }
        }
    }

    void trim(QPDFObjectHandle page) {
        if (!page.isDictionary()) {
            return;
        }
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (!resources.isDictionary() || !sharesWithRemovedPage(resources)) {
            return;
        }
        const std::optional<NameSet> drawn = namesDrawnBy(page, resources);
        if (!drawn) {
            return;
        }
        QPDFObjectHandle trimmed;
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (!entries.isDictionary()) {
                continue;
            }
            QPDFObjectHandle kept;
            for (const std::string& key : entries.getKeys()) {
                if (drawn->count(key) == 0 && !usedWithoutName(category, key)) {
                    if (!kept.isInitialized()) {
                        kept = entries.shallowCopy();
                    }
                    kept.removeKey(key);
                }
            }
            if (kept.isInitialized()) {
                if (!trimmed.isInitialized()) {
                    trimmed = resources.shallowCopy();
                }
                trimmed.replaceKey(category, kept);
            }
        }
        if (trimmed.isInitialized()) {
            page.replaceKey("/Resources", trimmed);
        }
    }

private:
    // Notes the dictionaries of a removed page's resources that a kept page
    // may share: the resources and each of their categories.
    void sharedWithRemoved(QPDFObjectHandle resources) {
        if (resources.isIndirect()) {
            removedPagesResources.insert(resources.getObjGen());
        }
        if (!resources.isDictionary()) {
            return;
        }
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (entries.isIndirect()) {
                removedPagesResources.insert(entries.getObjGen());
            }
        }
    }

    bool sharesWithRemovedPage(QPDFObjectHandle resources) {
        if (contains(removedPagesResources, resources)) {
            return true;
        }
        for (const char* category : categories) {
            if (contains(removedPagesResources, resources.getKey(category))) {
                return true;
            }
        }
        return false;
    }

    // Every name the page's content streams hold, and those of everything
    // drawn from there that may look a name up in the page's resources;
    // nothing when something of it cannot be read.
    std::optional<NameSet> namesDrawnBy(QPDFObjectHandle page, QPDFObjectHandle resources) {
        std::vector<QPDFObjectHandle> entryTables;
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (entries.isDictionary()) {
                entryTables.push_back(entries);
            }
        }
        struct Pending {
            QPDFObjectHandle object;
            bool content;  // a stream here is a content stream
        };
        std::vector<Pending> pending;
        NameSet names;
        const auto addName = [&](const std::string& name) {
            if (!names.insert(name).second) {
                return;
            }
            for (auto& entries : entryTables) {
                if (entries.hasKey(name)) {
                    pending.push_back({entries.getKey(name), false});
                }
            }
        };
        const auto addNames = [&](const std::vector<std::string>& found) {
            for (const std::string& name : found) {
                addName(name);
            }
        };

        const std::optional<std::vector<std::string>> pageNames = namesInPageContents(page.getKey("/Contents"));
        if (!pageNames) {
            return std::nullopt;
        }
        addNames(*pageNames);
        QPDFObjectHandle annots = page.getKey("/Annots");
        for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i) {
            QPDFObjectHandle annotation = annots.getArrayItem(i);
            if (annotation.isDictionary()) {
                pending.push_back({annotation.getKey("/AP"), true});
            }
        }

        ObjectSet visited;
        while (!pending.empty()) {
            Pending next = pending.back();
            pending.pop_back();
            QPDFObjectHandle object = next.object;
            if (object.isIndirect() && !visited.insert(object.getObjGen()).second) {
                continue;
            }
            if (object.isName()) {
                addName(object.getName());
                continue;
            }
            QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
            if (dict.isDictionary()) {
                QPDFObjectHandle type = dict.getKey("/Type");
                if (type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages")) {
                    continue;  // another page is not drawn here
                }
            }
            if (object.isStream() && (next.content || dict.getKey("/Subtype").isNameAndEquals("/Form") ||
                                      dict.getKey("/PatternType").isInteger())) {
                const std::vector<std::string>* found = namesInStream(object);
                if (found == nullptr) {
                    return std::nullopt;
                }
                addNames(*found);
            }
            if (dict.isDictionary()) {
                for (auto& [key, value] : dict.getDictAsMap()) {
                    if (key == "/Parent" || key == "/P") {
                        continue;  // what an annotation sits on
                    }
                    // Type 3 glyphs are content streams; so are the states
                    // of an appearance.
                    const bool content = key == "/CharProcs" || (next.content && !object.isStream());
                    pending.push_back({value, content});
                }
            } else if (object.isArray()) {
                for (auto& item : object.getArrayAsVector()) {
                    pending.push_back({item, false});
                }
            }
        }
        return names;
    }

    // The names of a page's /Contents: one stream, or an array of them read
    // as one.
    std::optional<std::vector<std::string>> namesInPageContents(QPDFObjectHandle contents) {
        if (contents.isStream()) {
            const std::vector<std::string>* found = namesInStream(contents);
            return found ? std::optional<std::vector<std::string>>(*found) : std::nullopt;
        }
        if (!contents.isArray() && !contents.isNull()) {
            return std::nullopt;  // damaged: what it shows is not known
        }
        std::string joined;
        for (int i = 0; contents.isArray() && i < contents.getArrayNItems(); ++i) {
            QPDFObjectHandle stream = contents.getArrayItem(i);
            std::optional<std::string> data = stream.isStream() ? decoded(stream) : std::nullopt;
            if (!data || joined.size() + data->size() > contentCap) {
                return std::nullopt;
            }
            joined += *data;
            joined += '\n';
        }
        std::vector<std::string> names;
        if (!namesInContent(joined, names)) {
            return std::nullopt;
        }
        return names;
    }

    // The names of a content stream, read once however many pages draw it;
    // null when it cannot be read.
    const std::vector<std::string>* namesInStream(QPDFObjectHandle stream) {
        auto [found, added] = streamNames.try_emplace(stream.getObjGen());
        if (added) {
            std::optional<std::string> data = decoded(stream);
            std::vector<std::string> names;
            if (data && namesInContent(*data, names)) {
                found->second = std::move(names);
            }
        }
        return found->second ? &*found->second : nullptr;
    }

    // A stream's data, decoded; nothing when it cannot be decoded cleanly.
    // What the library says about such a stream is taken back: it tells of
    // damage that the output keeps as it was, not of a repair.
    std::optional<std::string> decoded(QPDFObjectHandle stream) {
        const size_t warningsBefore = document.numWarnings();
        CappedString data;
        bool read = false;
        try {
            read = stream.pipeStreamData(&data, 0, qpdf_dl_generalized, true, false);
        } catch (const std::exception&) {
            read = false;
        }
        if (document.numWarnings() != warningsBefore) {
            std::vector<QPDFExc> warnings = document.getWarnings();
            warnings.erase(warnings.begin() + static_cast<std::ptrdiff_t>(warningsBefore), warnings.end());
            for (const QPDFExc& warning : warnings) {
                document.warn(warning);
            }
            read = false;
        }
        if (!read || data.overflowed) {
            return std::nullopt;
        }
        return std::move(data.data);
    }

    QPDF& document;
    ObjectSet removedPagesResources;
    std::unordered_map<QPDFObjGen, std::optional<std::vector<std::string>>, pruning::ObjGenHash> streamNames;
};

}  // namespace

void trimResourcesSharedWithRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                         const std::vector<bool>& removed) {
    ResourceTrimmer trimmer(document, pagesBefore, removed);
    for (size_t i = 0; i < pagesBefore.size(); ++i) {
        if (!removed[i]) {
            QPDFObjectHandle page = pagesBefore[i];
            trimmer.trim(page);
        }
    }
}

}  // namespace engine
