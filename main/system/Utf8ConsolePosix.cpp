/*
 * Constructor and destructor do nothing here: no code page is changed, so none is set back.
 */
#include "system/Utf8Console.h"

namespace sys {

Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;

}  // namespace sys
