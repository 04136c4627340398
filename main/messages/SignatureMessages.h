#pragma once

#include <string>

namespace messages {

// What the front ends tell about a digitally signed input: removing pages
// changes the document, so the output cannot carry the signature (the
// removal takes it off rather than leave one that verifiers report as
// broken). Both say it in the same words.

// The window's line beside "Remove" adds this, on a line of its own, once
// the reading of the input found it signed.
inline constexpr const char* SIGNED_INPUT_NOTE = "Signed: signature will be lost";

// The command line's warning after the removal, e.g. `"in.pdf" is digitally
// signed: removing pages breaks the signature, so "out.pdf" carries none.`
std::string signedInputWarning(const std::string& inputFile, const std::string& outputFile);

}  // namespace messages
