#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

// Text that must not outlive its use, such as a password: its bytes are
// overwritten with zeros whenever the text is replaced, moved away, grows
// into a new buffer, or goes. Keep secrets in this type from the moment they
// are read, and never copy them into a plain std::string.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string_view text);
    Secret(const Secret& other);
    Secret(Secret&& other);
    Secret& operator=(const Secret& other);
    Secret& operator=(Secret&& other);
    ~Secret();

    // Zero-terminated, for libraries that take a C string.
    const char* c_str() const { return text.c_str(); }
    std::string_view view() const { return text; }
    std::size_t size() const { return text.size(); }
    bool empty() const { return text.empty(); }

    void append(std::string_view more);
    // Drops the last byte, if any; wipes it.
    void popBack();
    // Wipes the text and leaves it empty.
    void clear() noexcept;

private:
    std::string text;
};

}  // namespace sys
