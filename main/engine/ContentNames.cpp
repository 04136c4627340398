#include "engine/ContentNames.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <memory>

namespace engine {

// The library's tokenizer, not its content parser: the parser reports a bad
// token as a warning of the document, which would then tell the user that
// the input was repaired.
bool namesInContent(const std::string& data, std::vector<std::string>& names) {
    auto input = std::make_shared<BufferInputSource>("content stream", data);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    while (true) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "content stream", true);
        switch (token.getType()) {
        case QPDFTokenizer::tt_eof:
            return true;
        case QPDFTokenizer::tt_bad:
            return false;
        case QPDFTokenizer::tt_name:
            names.push_back(token.getValue());
            break;
        case QPDFTokenizer::tt_word:
            if (token.getValue() == "ID") {
                // The image's data follows the one white-space character
                // after ID, up to EI.
                char separator = 0;
                input->read(&separator, 1);
                tokenizer.expectInlineImage(input);
                if (tokenizer.readToken(input, "content stream", true).getType() != QPDFTokenizer::tt_inline_image) {
                    return false;
                }
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace engine
