/*
 * Builds a child's environment as a new list: the additions first, then each inherited entry whose
 * name none of them has.
 */
#include "system/ChildEnvironment.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sys {

std::vector<std::string> environmentWith(const std::vector<std::string>& inherited,
                                         const std::vector<std::string>& additions, NameCase nameCase) {
    // An entry without "=" counts as all name, since substr() then takes everything.
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    const auto sameName = [&](std::string_view a, std::string_view b) {
        // The unsigned char parameters keep bytes above 127 valid for tolower().
        return std::ranges::equal(nameOf(a), nameOf(b), [nameCase](unsigned char x, unsigned char y) {
            return nameCase == NameCase::ignored ? std::tolower(x) == std::tolower(y) : x == y;
        });
    };
    std::vector<std::string> environment = additions;
    for (const std::string& entry : inherited) {
        if (std::ranges::none_of(additions, [&](const std::string& added) { return sameName(entry, added); })) {
            environment.push_back(entry);
        }
    }
    return environment;
}

}  // namespace sys
