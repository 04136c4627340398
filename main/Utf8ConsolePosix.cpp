/*
 * Construction and destruction do nothing here beyond the members' own.
 */
#include "Utf8Console.h"

Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;
