#include "engine/ReadPdf.h"

#include "engine/BufferedFileInput.h"

#include <qpdf/QPDF.hh>

#include <memory>

namespace engine {

void readPdf(QPDF& document, const std::string& inputFile, const char* password) {
    document.setSuppressWarnings(true);
    // One system call per window of the file, not per object.
    document.processInputSource(std::make_shared<BufferedFileInput>(inputFile), password);
}

}  // namespace engine
