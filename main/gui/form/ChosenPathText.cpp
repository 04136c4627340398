#include "gui/form/ChosenPathText.h"

#include <vector>

namespace gui {

namespace {

const std::string ELLIPSIS = "\u2026";

// The text split into its characters (UTF-8 sequences).
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> characters;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += c;
        } else {
            characters.emplace_back(1, c);
        }
    }
    return characters;
}

std::string joined(const std::vector<std::string>& characters, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t at = from; at < to; ++at) {
        text += characters[at];
    }
    return text;
}

}  // namespace

std::string elidedPath(const std::string& path, std::size_t maxCharacters) {
    const std::vector<std::string> characters = charactersOf(path);
    if (characters.size() <= maxCharacters || maxCharacters < 3) {
        return path;
    }
    // The file name: after the last separator of either kind.
    std::size_t nameStart = characters.size();
    while (nameStart > 0 && characters[nameStart - 1] != "/" && characters[nameStart - 1] != "\\") {
        --nameStart;
    }
    const std::size_t nameLength = characters.size() - nameStart;
    // Room for the ellipsis, the separator before the name and at least one
    // character of the start: otherwise the name alone, its middle elided.
    if (nameLength + 3 > maxCharacters) {
        const std::size_t kept = maxCharacters - 1;
        const std::size_t tail = kept / 2;
        const std::size_t head = kept - tail;
        return joined(characters, 0, head) + ELLIPSIS + joined(characters, characters.size() - tail, characters.size());
    }
    const std::size_t head = maxCharacters - 1 - (nameLength + 1);
    return joined(characters, 0, head) + ELLIPSIS + joined(characters, nameStart - 1, characters.size());
}

std::string pathOnLines(const std::string& path, std::size_t maxCharacters) {
    if (maxCharacters == 0) {
        return path;
    }
    // The parts of the path, each with the separator that ends it.
    std::vector<std::vector<std::string>> parts(1);
    for (std::string& character : charactersOf(path)) {
        const bool separator = character == "/" || character == "\\";
        parts.back().push_back(std::move(character));
        if (separator) {
            parts.emplace_back();
        }
    }
    std::string text;
    std::size_t lineLength = 0;
    for (const std::vector<std::string>& part : parts) {
        if (lineLength > 0 && lineLength + part.size() > maxCharacters) {
            text += '\n';
            lineLength = 0;
        }
        for (const std::string& character : part) {
            if (lineLength == maxCharacters) {
                text += '\n';
                lineLength = 0;
            }
            text += character;
            ++lineLength;
        }
    }
    return text;
}

}  // namespace gui
