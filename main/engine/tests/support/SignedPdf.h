#pragma once

// A digitally signed PDF, made in the test: numbered pages, a signature field
// on page 1 whose widget shows a blue band, an unsigned signature field on
// page 3, and a detached CMS signature (openssl cms, with a self-signed
// certificate made by openssl req) over the whole file but the signature
// itself, as signing software writes it. pdfsig reports it valid (with a
// note that the certificate is not trusted).

#include <stdexcept>
#include <string>

#include "engine/tests/support/PdfTestSupport.h"

namespace pdftest {

// The part of page 1 the signature's widget covers, in points: x, y,
// width, height.
constexpr int SIGNATURE_BOX[4] = {72, 72, 288, 72};

// What writeSignedPdf found missing: the openssl program.
struct SigningUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hexOf(const std::string& bytes);

// Writes a signed document of pageCount pages (at least 3) to path; the
// certificate and key are made in `work`. Throws SigningUnavailable when
// openssl is not installed.
void writeSignedPdf(const fs::path& path, int pageCount, const fs::path& work);

}  // namespace pdftest
