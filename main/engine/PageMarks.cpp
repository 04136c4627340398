// What a page's content draws, judged without rendering it (PageMarks.h).
// Longer than the project's files usually are, on purpose: most of it is
// one class, the content scanner, an interpreter of a page's operators whose
// parts all share its graphics state and its verdict; split up, each part
// would need the whole state handed to it.
#include "engine/PageMarks.h"

#include "engine/ReadPdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

// How deep forms inside forms are followed; deeper ones are left to the
// rendering.
constexpr int maxFormDepth = 12;
// Text counts as sure ink only at a readable size, with a few characters,
// well inside the page (the rendering leaves a thin border out), and with
// this share of each character's square taken as its ink: a low estimate
// (a letter in a plain face inks 8 to 15 % of its square).
constexpr double minSureTextSize = 6.0;
constexpr int minSureCharacters = 3;
constexpr double sureTextInset = 0.05;
constexpr double inkPerCharacterSquare = 0.05;

using Matrix = std::array<double, 6>;  // a b c d e f, as PDF writes them

constexpr Matrix identity{1, 0, 0, 1, 0, 0};

// first, then second (PDF's row-vector order: first × second).
Matrix multiply(const Matrix& first, const Matrix& second) {
    return {first[0] * second[0] + first[1] * second[2],
            first[0] * second[1] + first[1] * second[3],
            first[2] * second[0] + first[3] * second[2],
            first[2] * second[1] + first[3] * second[3],
            first[4] * second[0] + first[5] * second[2] + second[4],
            first[4] * second[1] + first[5] * second[3] + second[5]};
}

// A colour, as far as it can be judged without the document's colour
// spaces: in the device spaces only.
struct Colour {
    enum class Space { gray, rgb, cmyk, other };
    Space space = Space::gray;
    std::array<double, 4> values{0, 0, 0, 0};

    // Luminance from 0 (black) to 1 (white); -1 when it cannot be told.
    double luminance() const {
        const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
        switch (space) {
        case Space::gray:
            return clamp(values[0]);
        case Space::rgb:
            return 0.299 * clamp(values[0]) + 0.587 * clamp(values[1]) + 0.114 * clamp(values[2]);
        case Space::cmyk: {
            const double k = 1 - clamp(values[3]);
            return 0.299 * (1 - clamp(values[0])) * k + 0.587 * (1 - clamp(values[1])) * k +
                   0.114 * (1 - clamp(values[2])) * k;
        }
        case Space::other:
            break;
        }
        return -1;
    }
    bool isWhite() const { return luminance() >= 0.999; }
    bool isDark() const {
        const double value = luminance();
        return value >= 0 && value <= 0.5;
    }

    static Colour inSpace(const std::string& name) {
        Colour colour;
        if (name == "/DeviceGray" || name == "/G") {
            colour.space = Space::gray;
        } else if (name == "/DeviceRGB" || name == "/RGB") {
            colour.space = Space::rgb;
        } else if (name == "/DeviceCMYK" || name == "/CMYK") {
            colour.space = Space::cmyk;
            colour.values = {0, 0, 0, 1};
        } else {
            colour.space = Space::other;
        }
        return colour;
    }
    int components() const {
        switch (space) {
        case Space::gray:
            return 1;
        case Space::rgb:
            return 3;
        case Space::cmyk:
            return 4;
        case Space::other:
            break;
        }
        return 0;
    }
};

// The graphics state, as far as it matters here.
struct GraphicsState {
    Matrix ctm = identity;
    Colour fill;
    Colour stroke;
    int renderMode = 0;
    double fontSize = 0;
    double horizontalScale = 100;
    double leading = 0;
    double rise = 0;
    // Whether the font may count as sure ink: a plain font of the page's
    // resources (not a Type 3 font, whose glyphs are drawings, nor a
    // composite one, whose codes are not characters).
    bool plainFont = false;
    // A clip, a graphics state parameter dictionary (transparency, blend
    // modes, soft masks), anything that can make a mark fainter or hide it.
    bool altered = false;
};

// The verdict of a page, built up over its content and its forms.
struct Verdict {
    // Something was drawn that may show.
    bool marked = false;
    // The estimated ink of sure text drawn since the last thing that may
    // have covered it, in square points.
    double sureInk = 0;

    // Something was painted that may show and may cover what is under it.
    void mayShow() {
        marked = true;
        sureInk = 0;
    }
};

class ContentScanner final : public QPDFObjectHandle::ParserCallbacks {
public:
    ContentScanner(Verdict& verdict, QPDFObjectHandle resources, GraphicsState start,
                   const QPDFObjectHandle::Rectangle& page, std::set<QPDFObjGen>& formsOpen, int depth)
        : verdict(verdict), resources(std::move(resources)), page(page), formsOpen(formsOpen), depth(depth) {
        states.push_back(start);
    }

    void handleObject(QPDFObjectHandle object) override {
        if (object.isOperator()) {
            run(object.getOperatorValue());
            operands.clear();
        } else if (object.isInlineImage()) {
            verdict.mayShow();
        } else {
            operands.push_back(std::move(object));
        }
    }

    void handleEOF() override {}

private:
    GraphicsState& state() { return states.back(); }

    double number(std::size_t index) const {
        if (index >= operands.size() || !operands[index].isNumber()) {
            return 0;
        }
        const double value = operands[index].getNumericValue();
        return std::isfinite(value) ? value : 0;
    }

    // The operands as a matrix, when they are six numbers.
    bool matrixOperands(Matrix& matrix) const {
        if (operands.size() != 6) {
            return false;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            if (!operands[i].isNumber()) {
                return false;
            }
            matrix[i] = number(i);
        }
        return true;
    }

    void setColour(Colour& colour, Colour::Space space) {
        colour.space = space;
        const int count = colour.components();
        if (static_cast<int>(operands.size()) != count) {
            colour.space = Colour::Space::other;
            return;
        }
        for (int i = 0; i < count; ++i) {
            colour.values[static_cast<std::size_t>(i)] = number(static_cast<std::size_t>(i));
        }
    }

    // sc, scn, SC, SCN: components in the current space.
    void setComponents(Colour& colour) {
        const int count = colour.components();
        if (count == 0 || static_cast<int>(operands.size()) != count) {
            colour.space = Colour::Space::other;
            return;
        }
        setColour(colour, colour.space);
    }

    // A path painted with the fill, the stroke or both.
    void paint(bool fills, bool strokes) {
        const bool white = (!fills || state().fill.isWhite()) && (!strokes || state().stroke.isWhite());
        if (white && !state().altered) {
            // White on the paper shows nothing, but covers what is under it.
            verdict.sureInk = 0;
            return;
        }
        verdict.mayShow();
    }

    void showText(std::vector<QPDFObjectHandle> strings) {
        int characters = 0;
        bool anyCode = false;
        for (QPDFObjectHandle& text : strings) {
            if (!text.isString()) {
                continue;
            }
            for (const unsigned char code : text.getStringValue()) {
                anyCode = true;
                if (code != ' ' && code != 0) {
                    ++characters;
                }
            }
        }
        const int mode = state().renderMode;
        if (!anyCode || mode == 3 || mode == 7) {
            return;  // nothing, or invisible text
        }
        const bool fills = mode == 0 || mode == 2 || mode == 4 || mode == 6;
        const bool strokes = mode == 1 || mode == 2 || mode == 5 || mode == 6;
        const bool white = (!fills || state().fill.isWhite()) && (!strokes || state().stroke.isWhite());
        if (white && !state().altered) {
            verdict.sureInk = 0;
            return;
        }
        const Matrix placed = multiply(textMatrix, state().ctm);
        const double scale = std::sqrt(std::abs(placed[0] * placed[3] - placed[1] * placed[2]));
        const double size = std::abs(state().fontSize) * scale;
        if (offThePage(placed, size)) {
            return;
        }
        const double sureInkBefore = verdict.sureInk;
        verdict.mayShow();
        const double insetX = (page.urx - page.llx) * sureTextInset;
        const double insetY = (page.ury - page.lly) * sureTextInset;
        const bool inside = placed[4] >= page.llx + insetX && placed[4] <= page.urx - insetX &&
                            placed[5] >= page.lly + insetY && placed[5] <= page.ury - insetY;
        const bool sure = (mode == 0 || mode == 2) && state().fill.isDark() && !state().altered && state().plainFont &&
                          hiddenContent == 0 && characters >= minSureCharacters && size >= minSureTextSize &&
                          state().horizontalScale >= 50 && inside;
        if (sure) {
            verdict.sureInk = sureInkBefore + characters * size * size * inkPerCharacterSquare;
        }
    }

    // Upright text in a plain font (whose lines run left to right) set
    // wholly above the page's top edge or below its bottom, glyphs of up to
    // an em above and below the baseline and all: it cannot show.
    bool offThePage(const Matrix& placed, double size) {
        const bool upright = placed[0] > 0 && placed[3] > 0 && std::abs(placed[1]) < 1e-9 &&
                             std::abs(placed[2]) < 1e-9 && state().fontSize > 0;
        if (!upright || !state().plainFont) {
            return false;
        }
        const double baseline = placed[5] + state().rise * placed[3];
        return baseline - size > page.ury || baseline + size < page.lly;
    }

    void nextLine(double x, double y) {
        lineMatrix = multiply(Matrix{1, 0, 0, 1, x, y}, lineMatrix);
        textMatrix = lineMatrix;
    }

    void setFont() {
        state().fontSize = number(1);
        state().plainFont = false;
        if (operands.empty() || !operands[0].isName() || !resources.isDictionary()) {
            return;
        }
        QPDFObjectHandle fonts = resources.getKey("/Font");
        if (!fonts.isDictionary()) {
            return;
        }
        QPDFObjectHandle font = fonts.getKey(operands[0].getName());
        if (!font.isDictionary() || !font.getKey("/Subtype").isName()) {
            return;
        }
        const std::string subtype = font.getKey("/Subtype").getName();
        state().plainFont = subtype == "/Type1" || subtype == "/TrueType" || subtype == "/MMType1";
    }

    void drawXObject() {
        if (operands.empty() || !operands[0].isName() || !resources.isDictionary()) {
            verdict.mayShow();
            return;
        }
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        QPDFObjectHandle xobject =
            xobjects.isDictionary() ? xobjects.getKey(operands[0].getName()) : QPDFObjectHandle::newNull();
        if (!xobject.isStream()) {
            return;  // a missing XObject draws nothing
        }
        QPDFObjectHandle dictionary = xobject.getDict();
        QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
        if (subtype.isName() && subtype.getName() == "/PS") {
            return;  // PostScript XObjects are never shown
        }
        if (!subtype.isName() || subtype.getName() != "/Form" || depth >= maxFormDepth ||
            formsOpen.count(xobject.getObjGen()) != 0 || dictionary.hasKey("/OC")) {
            verdict.mayShow();  // an image, or a form not to follow
            return;
        }
        GraphicsState start = state();
        Matrix matrix = identity;
        QPDFObjectHandle given = dictionary.getKey("/Matrix");
        if (given.isArray() && given.getArrayNItems() == 6) {
            for (int i = 0; i < 6; ++i) {
                QPDFObjectHandle value = given.getArrayItem(i);
                matrix[static_cast<std::size_t>(i)] = value.isNumber() ? value.getNumericValue() : 0;
            }
        }
        start.ctm = multiply(matrix, start.ctm);
        // A form clips to its box, and a group may blend: the text in it is
        // not sure, though it still shows.
        start.altered = true;
        QPDFObjectHandle formResources = dictionary.getKey("/Resources");
        if (!formResources.isDictionary()) {
            formResources = resources;  // an old form that uses its page's
        }
        formsOpen.insert(xobject.getObjGen());
        ContentScanner inner(verdict, formResources, start, page, formsOpen, depth + 1);
        xobject.parseAsContents(&inner);
        formsOpen.erase(xobject.getObjGen());
    }

    void run(const std::string& op) {
        if (op == "q") {
            states.push_back(state());
        } else if (op == "Q") {
            if (states.size() > 1) {
                states.pop_back();
            }
        } else if (op == "cm") {
            Matrix matrix;
            if (matrixOperands(matrix)) {
                state().ctm = multiply(matrix, state().ctm);
            }
        } else if (op == "g") {
            setColour(state().fill, Colour::Space::gray);
        } else if (op == "G") {
            setColour(state().stroke, Colour::Space::gray);
        } else if (op == "rg") {
            setColour(state().fill, Colour::Space::rgb);
        } else if (op == "RG") {
            setColour(state().stroke, Colour::Space::rgb);
        } else if (op == "k") {
            setColour(state().fill, Colour::Space::cmyk);
        } else if (op == "K") {
            setColour(state().stroke, Colour::Space::cmyk);
        } else if (op == "cs" || op == "CS") {
            const Colour colour = Colour::inSpace(!operands.empty() && operands[0].isName() ? operands[0].getName() : "");
            (op == "cs" ? state().fill : state().stroke) = colour;
        } else if (op == "sc" || op == "scn") {
            setComponents(state().fill);
        } else if (op == "SC" || op == "SCN") {
            setComponents(state().stroke);
        } else if (op == "gs" || op == "W" || op == "W*") {
            state().altered = true;
        } else if (op == "f" || op == "F" || op == "f*") {
            paint(true, false);
        } else if (op == "S" || op == "s") {
            paint(false, true);
        } else if (op == "B" || op == "B*" || op == "b" || op == "b*") {
            paint(true, true);
        } else if (op == "sh" || op == "BI" || op == "ID" || op == "EI") {
            verdict.mayShow();
        } else if (op == "Do") {
            drawXObject();
        } else if (op == "BT") {
            textMatrix = identity;
            lineMatrix = identity;
        } else if (op == "Tf") {
            setFont();
        } else if (op == "Tr") {
            state().renderMode = static_cast<int>(number(0));
        } else if (op == "Tz") {
            state().horizontalScale = number(0);
        } else if (op == "Ts") {
            state().rise = number(0);
        } else if (op == "TL") {
            state().leading = number(0);
        } else if (op == "Td") {
            nextLine(number(0), number(1));
        } else if (op == "TD") {
            state().leading = -number(1);
            nextLine(number(0), number(1));
        } else if (op == "T*") {
            nextLine(0, -state().leading);
        } else if (op == "Tm") {
            Matrix matrix;
            if (matrixOperands(matrix)) {
                textMatrix = matrix;
                lineMatrix = matrix;
            }
        } else if (op == "Tj") {
            showText(operands);
        } else if (op == "'") {
            nextLine(0, -state().leading);
            showText(operands);
        } else if (op == "\"") {
            nextLine(0, -state().leading);
            showText(operands.size() == 3 ? std::vector<QPDFObjectHandle>{operands[2]} : operands);
        } else if (op == "TJ") {
            showText(!operands.empty() && operands[0].isArray() ? operands[0].getArrayAsVector()
                                                                : std::vector<QPDFObjectHandle>{});
        } else if (op == "BDC") {
            // Optional content may be off: what it holds is never sure.
            const bool optional = !operands.empty() && operands[0].isName() && operands[0].getName() == "/OC";
            markedContent.push_back(optional);
            hiddenContent += optional ? 1 : 0;
        } else if (op == "BMC") {
            markedContent.push_back(false);
        } else if (op == "EMC") {
            if (!markedContent.empty()) {
                hiddenContent -= markedContent.back() ? 1 : 0;
                markedContent.pop_back();
            }
        }
        // Everything else sets state that cannot make a mark show (line
        // widths, dashes, path construction, n, d0, d1, BX, EX, MP, DP, ...).
    }

    Verdict& verdict;
    QPDFObjectHandle resources;
    const QPDFObjectHandle::Rectangle& page;
    std::set<QPDFObjGen>& formsOpen;
    const int depth;
    std::vector<GraphicsState> states;
    mutable std::vector<QPDFObjectHandle> operands;
    Matrix textMatrix = identity;
    Matrix lineMatrix = identity;
    std::vector<bool> markedContent;
    int hiddenContent = 0;
};

// An annotation that is drawn: one with an appearance that is not hidden.
bool drawsAnnotations(QPDFObjectHandle page) {
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray()) {
        return false;
    }
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        if (!annotation.isDictionary() || !annotation.getKey("/AP").isDictionary()) {
            continue;
        }
        QPDFObjectHandle flags = annotation.getKey("/F");
        constexpr long long hidden = 2;
        constexpr long long noView = 32;
        if (flags.isInteger() && (flags.getIntValue() & (hidden | noView)) != 0) {
            continue;
        }
        return true;
    }
    return false;
}

PageMarks marksOfPage(QPDF& document, QPDFPageObjectHelper& page, double inkFraction) {
    // Content the library had to guess at (it warns and goes on) is the
    // renderer's to judge, which may guess otherwise.
    const std::size_t warningsBefore = document.numWarnings();
    const QPDFObjectHandle::Rectangle given = page.getCropBox().getArrayAsRectangle();
    // Corners in any order, as some files give them.
    const QPDFObjectHandle::Rectangle box(std::min(given.llx, given.urx), std::min(given.lly, given.ury),
                                          std::max(given.llx, given.urx), std::max(given.lly, given.ury));
    const double area = std::abs((box.urx - box.llx) * (box.ury - box.lly));
    Verdict verdict;
    try {
        std::set<QPDFObjGen> formsOpen;
        ContentScanner scanner(verdict, page.getAttribute("/Resources", false), GraphicsState{}, box, formsOpen, 0);
        page.parseContents(&scanner);
        if (drawsAnnotations(page.getObjectHandle())) {
            verdict.mayShow();
        }
    } catch (const std::exception&) {
        return PageMarks::undecided;  // content the library cannot parse: as the renderer sees it
    }
    if (document.numWarnings() != warningsBefore) {
        return PageMarks::undecided;
    }
    if (!verdict.marked) {
        return PageMarks::none;
    }
    if (area > 0 && verdict.sureInk >= 2 * inkFraction * area) {
        return PageMarks::surelyInk;
    }
    return PageMarks::undecided;
}

}  // namespace

std::vector<PageMarks> scanPageMarks(QPDF& document, double inkFraction) {
    std::vector<PageMarks> marks;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        marks.push_back(marksOfPage(document, page, inkFraction));
    }
    return marks;
}

std::vector<PageMarks> scanPageMarks(const std::string& inputFile, const char* password, double inkFraction) {
    QPDF document;
    readPdf(document, inputFile, password);
    return scanPageMarks(document, inkFraction);
}

}  // namespace engine
