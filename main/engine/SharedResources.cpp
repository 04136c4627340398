#include "engine/SharedResources.h"

#include "engine/ContentNames.h"
#include "engine/pruning/ObjectSet.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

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

    // Trims the resources of the kept pages (in page order).
    void run(const std::vector<QPDFObjectHandle>& keptPages) {
        // First, which dictionaries shared with removed pages hold something
        // no kept page draws: the kept pages that share one are read until
        // they have drawn all it holds, and no further. Most shared
        // dictionaries are drawn whole by the first page read.
        std::vector<std::optional<PageDrawing>> drawings(keptPages.size());
        for (size_t i = 0; i < keptPages.size(); ++i) {
            QPDFObjectHandle page = keptPages[i];
            QPDFObjectHandle resources = page.isDictionary() ? page.getKey("/Resources") : QPDFObjectHandle::newNull();
            if (!resources.isDictionary()) {
                continue;
            }
            const std::vector<SharedDictionary*> shared = sharedDictionariesOf(resources);
            const bool anyUndrawn =
                std::any_of(shared.begin(), shared.end(), [](SharedDictionary* d) { return !d->undrawn.empty(); });
            if (!anyUndrawn) {
                continue;
            }
            PageDrawing& drawing = drawings[i].emplace(read(page, resources));
            for (SharedDictionary* dictionary : shared) {
                if (!drawing.names) {
                    dictionary->undrawn.clear();  // everything stays for that page: nothing goes
                    continue;
                }
                for (const std::string& name : *drawing.names) {
                    dictionary->undrawn.erase(name);
                }
            }
        }
        // Then each page that shares such a dictionary keeps only what it draws.
        for (size_t i = 0; i < keptPages.size(); ++i) {
            if (!drawings[i] || !drawings[i]->names) {
                continue;
            }
            QPDFObjectHandle page = keptPages[i];
            QPDFObjectHandle resources = page.getKey("/Resources");
            const std::vector<SharedDictionary*> shared = sharedDictionariesOf(resources);
            if (std::any_of(shared.begin(), shared.end(), [](SharedDictionary* d) { return !d->undrawn.empty(); })) {
                keepOnly(page, resources, *drawings[i]->names);
            }
        }
    }

private:
    // A dictionary of a removed page's resources that a kept page may share:
    // the resources, or one of their categories; and the names it holds
    // that no kept page read so far draws.
    struct SharedDictionary {
        NameSet undrawn;
    };

    // What one kept page draws: the names, or nothing when it cannot be read
    // (then it keeps its resources as they are).
    struct PageDrawing {
        std::optional<NameSet> names;
    };

    // The names a resources dictionary (or one category of it) holds, but
    // for those used without being named.
    static NameSet namesHeldBy(QPDFObjectHandle resources, const char* onlyCategory) {
        NameSet names;
        for (const char* category : categories) {
            if (onlyCategory != nullptr && std::strcmp(category, onlyCategory) != 0) {
                continue;
            }
            QPDFObjectHandle entries = resources.getKey(category);
            if (!entries.isDictionary()) {
                continue;
            }
            for (const std::string& key : entries.getKeys()) {
                if (!usedWithoutName(category, key)) {
                    names.insert(key);
                }
            }
        }
        return names;
    }

    // Notes the dictionaries of a removed page's resources that a kept page
    // may share: the resources and each of their categories.
    void sharedWithRemoved(QPDFObjectHandle resources) {
        if (!resources.isDictionary()) {
            return;
        }
        // Many removed pages share the same: each is noted once.
        if (resources.isIndirect() && shared.count(resources.getObjGen()) == 0) {
            shared.emplace(resources.getObjGen(), SharedDictionary{namesHeldBy(resources, nullptr)});
        }
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (entries.isIndirect() && entries.isDictionary() && shared.count(entries.getObjGen()) == 0) {
                shared.emplace(entries.getObjGen(), SharedDictionary{namesHeldBy(resources, category)});
            }
        }
    }

    // The dictionaries of a kept page's resources that removed pages share.
    std::vector<SharedDictionary*> sharedDictionariesOf(QPDFObjectHandle resources) {
        std::vector<SharedDictionary*> found;
        const auto note = [&](QPDFObjectHandle dictionary) {
            if (dictionary.isIndirect()) {
                auto at = shared.find(dictionary.getObjGen());
                if (at != shared.end()) {
                    found.push_back(&at->second);
                }
            }
        };
        note(resources);
        for (const char* category : categories) {
            note(resources.getKey(category));
        }
        return found;
    }

    // Reads what a kept page draws.
    PageDrawing read(QPDFObjectHandle page, QPDFObjectHandle resources) {
        PageDrawing drawing;
        const std::optional<std::string> content = pageContent(page.getKey("/Contents"));
        if (!content) {
            return drawing;
        }
        if (spellsEveryName(*content, resources)) {
            drawing.names = namesHeldBy(resources, nullptr);
            return drawing;
        }
        drawing.names = namesDrawnBy(page, resources, *content);
        return drawing;
    }

    // Gives the page its own copy of its resources without what it does
    // not draw; the same resources where it draws all they hold.
    static void keepOnly(QPDFObjectHandle page, QPDFObjectHandle resources, const NameSet& drawn) {
        QPDFObjectHandle trimmed;
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (!entries.isDictionary()) {
                continue;
            }
            QPDFObjectHandle kept;
            for (const std::string& key : entries.getKeys()) {
                if (drawn.count(key) == 0 && !usedWithoutName(category, key)) {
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

    // Whether the page's content spells every name its resources hold, each
    // followed by a delimiter: then nothing can be dropped, and the content
    // need not be read token by token (most pages that share resources
    // draw all they hold). A name in a comment or a string counts: it keeps
    // what it names, which is never wrong.
    static bool spellsEveryName(const std::string& content, QPDFObjectHandle resources) {
        const auto spells = [&](const std::string& name) {
            for (size_t at = content.find(name); at != std::string::npos; at = content.find(name, at + 1)) {
                const size_t end = at + name.size();
                if (end == content.size() || std::strchr(" \t\r\n\f()<>[]{}/%", content[end]) != nullptr) {
                    return true;
                }
            }
            return false;
        };
        for (const char* category : categories) {
            QPDFObjectHandle entries = resources.getKey(category);
            if (!entries.isDictionary()) {
                continue;
            }
            for (const std::string& key : entries.getKeys()) {
                if (!usedWithoutName(category, key) && !spells(key)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Every name the page's content (`content`, decoded) holds, and those of
    // everything drawn from there that may look a name up in the page's
    // resources; nothing when something of it cannot be read.
    std::optional<NameSet> namesDrawnBy(QPDFObjectHandle page, QPDFObjectHandle resources, const std::string& content) {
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

        std::vector<std::string> pageNames;
        if (!namesInContent(content, pageNames)) {
            return std::nullopt;
        }
        addNames(pageNames);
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

    // A page's /Contents decoded: one stream, or an array of them read as
    // one; nothing when it cannot be read.
    std::optional<std::string> pageContent(QPDFObjectHandle contents) {
        if (contents.isStream()) {
            return decoded(contents);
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
        return joined;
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
    std::unordered_map<QPDFObjGen, SharedDictionary, pruning::ObjGenHash> shared;
    std::unordered_map<QPDFObjGen, std::optional<std::vector<std::string>>, pruning::ObjGenHash> streamNames;
};

}  // namespace

void trimResourcesSharedWithRemovedPages(QPDF& document, const std::vector<QPDFObjectHandle>& pagesBefore,
                                         const std::vector<bool>& removed) {
    std::vector<QPDFObjectHandle> keptPages;
    for (size_t i = 0; i < pagesBefore.size(); ++i) {
        if (!removed[i]) {
            keptPages.push_back(pagesBefore[i]);
        }
    }
    ResourceTrimmer(document, pagesBefore, removed).run(keptPages);
}

}  // namespace engine
