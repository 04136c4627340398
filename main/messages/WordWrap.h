#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace messages {

// Breaks UTF-8 text between words (at spaces) into lines of at most
// maxCharacters characters each, for a front end that shows a sentence in a
// column of a fixed width. A word longer than that gets a line of its own;
// a line break in the text starts a new line.
std::vector<std::string> wrapWords(const std::string& text, std::size_t maxCharacters);

}  // namespace messages
