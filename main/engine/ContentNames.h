#pragma once

#include <string>
#include <vector>

namespace engine {

// The names a content stream's data holds (as the library reads them, with
// #xx escapes resolved), in order, duplicates and all: the resources it draws
// are among them. False when the data holds a token the library cannot read,
// or an inline image without its end: what such a stream draws is not known.
bool namesInContent(const std::string& data, std::vector<std::string>& names);

}  // namespace engine
