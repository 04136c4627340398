/*
 * Builds a PDF with qpdf in which the signature's byte range and contents are placeholders of
 * fixed width, then works on the written bytes alone. The real offsets go in first, since they are
 * part of what gets signed. The bytes on both sides of the contents are then joined in a scratch
 * file, which the openssl program signs. The hex of its answer, from hexOf, overwrites the
 * placeholder last. Every patch keeps the file's length, because one shifted byte would make the
 * offsets wrong and the signature invalid.
 */
#include "engine/tests/support/SignedPdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/tests/support/ProcessTestSupport.h"

namespace pdftest {

// Gives two uppercase digits for each byte, high half first: 0xA5 has halves 10 and 5 and becomes
// "A5". Empty input gives an empty string.
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned: where char is signed, 0x80 and above would shift to a
    // negative index into digits.
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

void writeSignedPdf(const fs::path& path, int pageCount, const fs::path& work) {
    constexpr size_t signatureRoom = 8192;  // bytes of the CMS signature, at most
    // Ten digits, so the three numbers with their two spaces hold 32 characters for the real
    // offsets to replace.
    constexpr long long placeholder = 1000000000;
    {
        QPDF document;
        document.emptyPDF();
        addNumberedPages(document, pageCount);
        std::vector<QPDFObjectHandle> pages = document.getAllPages();
        // An indirect object, since both the field's /V and the catalog's /Perms refer to this one
        // dictionary.
        QPDFObjectHandle signature = document.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /M (D:20240101120000Z) >>"));
        signature.replaceKey("/ByteRange", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                                       QPDFObjectHandle::newInteger(placeholder),
                                                                       QPDFObjectHandle::newInteger(placeholder),
                                                                       QPDFObjectHandle::newInteger(placeholder)}));
        // Each zero byte is expected in the file as two hex digits, so 8192 bytes make a run of
        // 16384 zeros between angle brackets.
        signature.replaceKey("/Contents", QPDFObjectHandle::newString(std::string(signatureRoom, '\0')));
        const auto [x, y, width, height] = SIGNATURE_BOX;
        QPDFObjectHandle appearance = document.newStream(
            "0 0 1 rg 0 0 " + std::to_string(width) + " " + std::to_string(height) + " re f\n");
        appearance.getDict().replaceKey(
            "/BBox", QPDFObjectHandle::parse("[0 0 " + std::to_string(width) + " " + std::to_string(height) + "]"));
        appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        // A PDF rectangle names two corners, not a size: the box 72, 72, 288, 72 becomes [72 72
        // 360 144]. The appearance has the same width and height, so it is shown unscaled.
        const std::string rect = "[" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + width) +
                                 " " + std::to_string(y + height) + "]";
        // Field and widget are one object, listed in the page's /Annots and the form's /Fields
        // alike, so it has to be indirect.
        QPDFObjectHandle signedField = document.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Sig /T (Approval) /F 4 /Rect " + rect + " >>"));
        signedField.replaceKey("/V", signature);
        signedField.replaceKey("/P", pages[0]);
        signedField.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", appearance}}));
        pages[0].replaceKey("/Annots", QPDFObjectHandle::newArray({signedField}));
        QPDFObjectHandle emptyField = document.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Witness) /F 4 /Rect [72 300 288 372] >>"));
        // The third page is indexed unchecked, hence the rule that pageCount is at least 3.
        emptyField.replaceKey("/P", pages[2]);
        pages[2].replaceKey("/Annots", QPDFObjectHandle::newArray({emptyField}));
        QPDFObjectHandle form = QPDFObjectHandle::parse("<< /SigFlags 3 >>");
        form.replaceKey("/Fields", QPDFObjectHandle::newArray({signedField, emptyField}));
        document.getRoot().replaceKey("/AcroForm", document.makeIndirectObject(form));
        document.getRoot().replaceKey("/Perms", QPDFObjectHandle::newDictionary({{"/DocMDP", signature}}));
        writeDocument(document, path);
    }

    // The signature covers every byte but its own hex string.
    std::string bytes = readBytes(path);
    const std::string hexPlaceholder = "<" + std::string(signatureRoom * 2, '0') + ">";
    const size_t contents = bytes.find(hexPlaceholder);
    const std::string rangeText = std::to_string(placeholder) + " " + std::to_string(placeholder) + " " +
                                  std::to_string(placeholder);
    // Both searches look for plain text, so the signature dictionary must stand uncompressed in
    // the written file and be spaced as here.
    const size_t range = bytes.find(rangeText);
    if (contents == std::string::npos || range == std::string::npos) {
        throw std::runtime_error("the signature's placeholders are not in " + path.string());
    }
    const size_t after = contents + hexPlaceholder.size();
    // The first range starts at 0 and ends before the opening bracket; the second starts after the
    // closing one. With contents at 5000 in a file of 30000 bytes, after is 5000 + 16386 = 21386
    // and the text is "5000 21386 8614".
    std::string ranges = std::to_string(contents) + " " + std::to_string(after) + " " +
                         std::to_string(bytes.size() - after);
    // Padding with spaces, which PDF allows between array items, keeps contents and after true
    // once the text is replaced.
    ranges.resize(rangeText.size(), ' ');
    bytes.replace(range, rangeText.size(), ranges);
    writeBytes(work / "signed-part.bin", bytes.substr(0, contents) + bytes.substr(after));

    const auto openssl = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"openssl"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // No status means the program was not found, which callers can tell from a failed run by
        // the exception's type. In either case path already holds the document with its
        // placeholders, as the patched bytes are written only at the end.
        const std::optional<int> status = runTool(command);
        if (!status) {
            throw SigningUnavailable("openssl is not installed");
        }
        if (*status != 0) {
            throw std::runtime_error("openssl " + arguments.front() + " failed");
        }
    };
    const std::string key = (work / "key.pem").string();
    const std::string certificate = (work / "certificate.pem").string();
    // -nodes leaves the key without a passphrase, so the signing call below has nothing to ask
    // for.
    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days", "2",
             "-subj", "/CN=Page Removal Test Signer"});
    // -binary stops openssl from converting line ends, which would sign other bytes than the
    // file's. Without -nodetach the signed data stays out of the result.
    openssl({"cms", "-sign", "-binary", "-in", (work / "signed-part.bin").string(), "-signer", certificate, "-inkey",
             key, "-outform", "DER", "-out", (work / "signature.der").string()});
    std::string hex = hexOf(readBytes(work / "signature.der"));
    if (hex.size() > signatureRoom * 2) {
        throw std::runtime_error("the signature does not fit its placeholder");
    }
    // DER states its own length, so a reader can tell the signature from the zeros that fill the
    // rest.
    hex.resize(signatureRoom * 2, '0');
    // One past contents, to keep the opening bracket; the hex now has exactly the placeholder's
    // length.
    bytes.replace(contents + 1, hex.size(), hex);
    writeBytes(path, bytes);
}

}  // namespace pdftest
