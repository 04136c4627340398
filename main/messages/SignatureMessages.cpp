/*
 * Words the warning about a signed input, with both paths put into it as they are given.
 */
#include "messages/SignatureMessages.h"

namespace messages {

std::string signedInputWarning(const std::string& inputFile, const std::string& outputFile) {
    return "\"" + inputFile + "\" is digitally signed: removing pages breaks the signature, so \"" + outputFile +
           "\" carries none.";
}

}  // namespace messages
