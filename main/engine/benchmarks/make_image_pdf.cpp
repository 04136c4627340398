// make_image_pdf PAGES OUTPUT [shared]: a document of PAGES pages, each
// showing one 1024 x 1024 grey image of random bytes: 1 MiB per page that no
// compression shrinks, as in a scanned or photographed document. With
// "shared", every page's /Resources is one dictionary that names all the
// images (page n draws /Im<n>), as some producers write them.

#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <iostream>
#include <random>
#include <string>

int main(int argc, char* argv[]) {
    const bool shared = argc == 4 && std::string(argv[3]) == "shared";
    if (argc != 3 && !shared) {
        std::cerr << "usage: " << argv[0] << " PAGES OUTPUT [shared]\n";
        return 2;
    }
    try {
        const int pageCount = std::stoi(argv[1]);
        constexpr int side = 1024;
        // The data is random: spend no time trying to compress it.
        Pl_Flate::setCompressionLevel(0);
        QPDF document;
        document.emptyPDF();
        std::mt19937_64 random(12);
        QPDFObjectHandle sharedResources = document.makeIndirectObject(QPDFObjectHandle::parse("<< /XObject << >> >>"));
        for (int number = 1; number <= pageCount; ++number) {
            std::string pixels(side * side, '\0');
            for (size_t i = 0; i < pixels.size(); i += sizeof(std::uint64_t)) {
                const std::uint64_t bits = random();
                pixels.replace(i, sizeof bits, reinterpret_cast<const char*>(&bits), sizeof bits);
            }
            QPDFObjectHandle image = document.newStream(pixels);
            image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(side));
            image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(side));
            image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
            image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            QPDFObjectHandle page = document.makeIndirectObject(QPDFObjectHandle::parse(
                "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /XObject << >> >> >>"));
            const std::string name = shared ? "/Im" + std::to_string(number) : "/Im1";
            if (shared) {
                page.replaceKey("/Resources", sharedResources);
            }
            page.getKey("/Resources").getKey("/XObject").replaceKey(name, image);
            page.replaceKey("/Contents", document.newStream("q 612 0 0 612 0 90 cm " + name + " Do Q\n"));
            document.addPage(page, false);
        }
        QPDFWriter writer(document, argv[2]);
        writer.setStaticID(true);
        writer.write();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
