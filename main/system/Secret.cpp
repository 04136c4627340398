#include "system/Secret.h"

#include "system/SecureWipe.h"

namespace sys {

namespace {

void wipe(std::string& text) noexcept {
    if (!text.empty()) {
        secureWipe(text.data(), text.size());
    }
}

}  // namespace

Secret::Secret(std::string_view initial) {
    append(initial);
}

Secret::Secret(const Secret& other) : Secret(other.view()) {}

// A moved std::string may leave its bytes behind (short strings live inside
// the object and are copied), so a move is a copy that wipes the other.
Secret::Secret(Secret&& other) : Secret(other.view()) {
    other.clear();
}

Secret& Secret::operator=(const Secret& other) {
    if (this != &other) {
        clear();
        append(other.view());
    }
    return *this;
}

Secret& Secret::operator=(Secret&& other) {
    if (this != &other) {
        *this = other;
        other.clear();
    }
    return *this;
}

Secret::~Secret() {
    clear();
}

void Secret::append(std::string_view more) {
    if (text.size() + more.size() > text.capacity()) {
        // Grow into a buffer of our own choosing, so that the old one is
        // wiped before std::string frees it.
        std::string larger;
        larger.reserve(2 * (text.size() + more.size()) + 16);
        larger.append(text);
        wipe(text);
        text.swap(larger);
    }
    text.append(more);
}

void Secret::popBack() {
    if (!text.empty()) {
        text.back() = '\0';
        text.pop_back();
    }
}

void Secret::clear() noexcept {
    wipe(text);
    text.clear();
}

}  // namespace sys
