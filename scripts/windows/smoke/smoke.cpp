// Smoke check of the Windows dependency prefix: one program that uses every
// library the Windows build links, the way the tool and its toolkit use them.
//
//   QPDF         writes a one-page PDF, filled with one colour, under a
//                non-ASCII UTF-8 file name
//   Poppler      opens that file by its UTF-8 name and renders the page
//                (poppler-cpp's UTF-8/UTF-16 strings go through our iconv)
//   SDL2         opens a window with the software renderer and draws the page
//   Dear ImGui   draws a window over it (SDL2 and SDL_Renderer backends)
//   SDL2_image   reads back a PNG that SDL2_image itself wrote
//   SDL2_mixer   loads and plays a WAV made here (SDL_AUDIODRIVER=dummy:
//                Wine has no sound device here)
//   mimalloc     serves operator new and delete (see the end of the file)
//
// Prints what it checked and the colour of the window's centre pixel, read
// back from the renderer; exits 0 when every check passed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_main.h>
#include <SDL_mixer.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <mimalloc.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Owners of SDL's objects.
template <auto destroy>
struct Destroyer {
    template <typename T>
    void operator()(T* object) const {
        destroy(object);
    }
};
using Surface = std::unique_ptr<SDL_Surface, Destroyer<SDL_FreeSurface>>;
using Window = std::unique_ptr<SDL_Window, Destroyer<SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, Destroyer<SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, Destroyer<SDL_DestroyTexture>>;
using Chunk = std::unique_ptr<Mix_Chunk, Destroyer<Mix_FreeChunk>>;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The page's colour, as PDF fill colour operands and as 8-bit channels.
constexpr const char* PAGE_FILL = "0 0.6 0.8 rg";
constexpr Rgb PAGE_RGB{0, 153, 204};
constexpr int WINDOW_WIDTH = 400;
constexpr int WINDOW_HEIGHT = 300;

int failures = 0;

void check(bool condition, const std::string& what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!condition) {
        ++failures;
    }
}

std::string describe(Rgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

// A one-page PDF, 200 x 150 points, filled with PAGE_FILL.
void writePdf(const std::filesystem::path& path) {
    QPDF pdf;
    pdf.emptyPDF();
    const std::string content = std::string(PAGE_FILL) + " 0 0 200 150 re f\n";
    QPDFObjectHandle page = QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 200 150] /Resources << >> >>");
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    const std::u8string name = path.u8string();
    QPDFWriter writer(pdf, reinterpret_cast<const char*>(name.c_str()));
    writer.write();
}

// Renders the first page at 72 dpi and returns its centre pixel.
Rgb renderPageCentre(const std::filesystem::path& path, std::vector<std::uint32_t>& argb, int& width, int& height) {
    const std::u8string name = path.u8string();
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(reinterpret_cast<const char*>(name.c_str())));
    check(document != nullptr, "Poppler opens the PDF by its UTF-8 name");
    if (!document) {
        return {};
    }
    check(document->pages() == 1, "Poppler counts 1 page");
    std::unique_ptr<poppler::page> page(document->create_page(0));
    poppler::page_renderer renderer;
    const poppler::image image = renderer.render_page(page.get(), 72.0, 72.0);
    check(image.is_valid() && image.format() == poppler::image::format_argb32, "Poppler renders the page (ARGB32)");
    width = image.width();
    height = image.height();
    argb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.const_data() + y * image.bytes_per_row());
        std::copy(row, row + width, argb.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    const std::uint32_t centre = argb[static_cast<std::size_t>(height / 2) * width + width / 2];
    return {static_cast<int>(centre >> 16 & 0xFF), static_cast<int>(centre >> 8 & 0xFF),
            static_cast<int>(centre & 0xFF)};
}

void checkUnicodeStrings() {
    const std::string text = "Отчёт café 😀";
    const poppler::ustring wide = poppler::ustring::from_utf8(text.c_str());
    const poppler::byte_array back = wide.to_utf8();
    check(wide.size() == 13 && std::string(back.begin(), back.end()) == text,
          "poppler::ustring converts UTF-8 to UTF-16 and back (iconv)");
}

// SDL2_image writes a small PNG into memory and reads it back.
void checkImageRoundTrip() {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool saved = IMG_SavePNG_RW(surface.get(), out, 0) == 0;
    const auto size = static_cast<int>(SDL_RWtell(out));
    SDL_RWclose(out);
    const Surface loaded(saved ? IMG_Load_RW(SDL_RWFromConstMem(buffer.data(), size), 1) : nullptr);
    Rgb pixel{};
    if (loaded) {
        const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
        pixel = {p[0], p[1], p[2]};
    }
    check(loaded != nullptr && pixel == Rgb{10, 200, 30}, "SDL2_image writes and reads a PNG " + describe(pixel));
}

// A tenth of a second of a 440 Hz square wave, as a 16-bit mono WAV file.
std::vector<std::uint8_t> makeWav() {
    const std::uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::vector<std::uint8_t> wav;
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    auto tag = [&wav](const char* four) { wav.insert(wav.end(), four, four + 4); };
    tag("RIFF"), put(36 + dataBytes, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    tag("data"), put(dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put(static_cast<std::uint16_t>((i / 25) % 2 ? 8000 : -8000), 2);
    }
    return wav;
}

void checkMixer() {
    const bool opened = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
    check(opened, std::string("SDL2_mixer opens the audio device (driver ") +
                      (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none") + ")");
    if (!opened) {
        std::printf("  %s\n", Mix_GetError());
        return;
    }
    const std::vector<std::uint8_t> wav = makeWav();
    {
        const Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
        check(chunk != nullptr && Mix_PlayChannel(-1, chunk.get(), 0) >= 0, "SDL2_mixer loads and plays a WAV");
        SDL_Delay(150);
        Mix_HaltChannel(-1);
    }
    Mix_CloseAudio();
}

void checkAllocator() {
    auto fromNew = std::make_unique<std::uint64_t[]>(1000);
    std::string text(5000, 'x');  // allocated inside libstdc++
    check(mi_is_in_heap_region(fromNew.get()) && mi_is_in_heap_region(text.data()),
          "operator new is served by mimalloc");
    const std::unique_ptr<void, Destroyer<std::free>> fromMalloc(std::malloc(100));
    std::printf("info: malloc %s served by mimalloc\n", mi_is_in_heap_region(fromMalloc.get()) ? "is" : "is not");
}

Rgb readPixel(SDL_Renderer* renderer, int x, int y) {
    std::uint32_t pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// Dear ImGui's context and its two SDL backends, for one window.
class ImGuiSession {
public:
    ImGuiSession(SDL_Window* window, SDL_Renderer* renderer) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        platformReady = ImGui_ImplSDL2_InitForSDLRenderer(window);
        rendererReady = ImGui_ImplSDLRenderer_Init(renderer);
    }
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
    ~ImGuiSession() {
        if (rendererReady) {
            ImGui_ImplSDLRenderer_Shutdown();
        }
        if (platformReady) {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext();
    }
    bool ready() const { return platformReady && rendererReady; }

private:
    bool platformReady = false;
    bool rendererReady = false;
};

// One frame: the page fills the window, a Dear ImGui window with a button
// sits in the top-left corner.
void drawFrame(SDL_Renderer* renderer, SDL_Texture* page) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(120, 60));
    ImGui::Begin("smoke", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::Button("Remove");
    ImGui::End();
    ImGui::Render();
    SDL_RenderCopy(renderer, page, nullptr, nullptr);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void checkWindow(const std::vector<std::uint32_t>& page, int pageWidth, int pageHeight) {
    const Window window(SDL_CreateWindow("windows dependencies smoke", 50, 50, WINDOW_WIDTH, WINDOW_HEIGHT, 0));
    const Renderer renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    check(renderer != nullptr,
          std::string("SDL opens a window with the software renderer") + (renderer ? "" : SDL_GetError()));
    if (!renderer) {
        return;
    }
    const Texture pageTexture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                pageWidth, pageHeight));
    SDL_UpdateTexture(pageTexture.get(), nullptr, page.data(), pageWidth * 4);
    const ImGuiSession imgui(window.get(), renderer.get());
    check(imgui.ready(), "Dear ImGui's SDL2 and SDL_Renderer backends start");
    for (int frame = 0; frame < 5; ++frame) {
        drawFrame(renderer.get(), pageTexture.get());
        SDL_RenderPresent(renderer.get());
        SDL_Delay(20);
    }
    // Presenting may discard the back buffer: read back a frame not yet
    // presented.
    drawFrame(renderer.get(), pageTexture.get());
    const Rgb centre = readPixel(renderer.get(), WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2);
    const Rgb insideImGui = readPixel(renderer.get(), 110, 50);
    SDL_RenderPresent(renderer.get());
    std::printf("centre pixel: %s\n", describe(centre).c_str());
    check(centre == PAGE_RGB, "the window's centre shows the page " + describe(centre));
    check(!(insideImGui == PAGE_RGB), "Dear ImGui drew its window over the page " + describe(insideImGui));
}

}  // namespace

int main(int, char*[]) {
    checkAllocator();
    checkUnicodeStrings();

    const std::filesystem::path pdfPath(u8"smoke-Отчёт.pdf");
    writePdf(pdfPath);
    check(std::filesystem::exists(pdfPath), "QPDF writes a PDF under a UTF-8 name");
    std::vector<std::uint32_t> page;
    int pageWidth = 0, pageHeight = 0;
    const Rgb pageCentre = renderPageCentre(pdfPath, page, pageWidth, pageHeight);
    std::filesystem::remove(pdfPath);
    check(pageCentre == PAGE_RGB && pageWidth == 200 && pageHeight == 150,
          "page rendered " + std::to_string(pageWidth) + "x" + std::to_string(pageHeight) + ", centre " +
              describe(pageCentre));

    // SDL itself is not shut down, as in the toolkit.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::printf("FAILED: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    checkImageRoundTrip();
    checkMixer();
    if (!page.empty()) {
        checkWindow(page, pageWidth, pageHeight);
    }

    std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks FAILED");
    return failures == 0 ? 0 : 1;
}

// On Windows no static library can take the place of malloc for the whole
// process (the C runtime is a DLL that allocates with its own heap), but
// operator new and delete are the program's to replace: mimalloc's header
// defines them in this one file.
#include <mimalloc-new-delete.h>
