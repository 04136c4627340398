#pragma once

#include "Color.h"
#include "ImageCache.h"
#include "Point.h"

// SDL's own public headers, for the SDL enumerations used by value below.
#include <SDL_pixels.h>
#include <SDL_render.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Vantor {

namespace internal {
class RendererTexture;
}  // namespace internal

// The one pixel format of every surface an image holds: 32-bit ARGB.
SDL_PixelFormatEnum GetPixelFormat();

// Mirroring for AnimationWindow::draw_image_region. Any other value draws
// unmirrored.
enum class FlipImage : int {
    none = 0,
    horizontal = 1,  // left to right
    vertical = 2,    // top to bottom
};

// A picture to draw into a window, loaded from an image file or built from
// colors:
//
//     Vantor::Image logo("logo.png");
//     window.draw_image({10, 10}, logo);                 // own size
//     window.draw_image({10, 10}, logo, 64, 64, 45.0);   // scaled, turned 45 degrees
//
// The pixels are kept in memory; the texture a window needs is made at the
// first draw into that window. Images of one file path share one decoded
// picture through Image::cache. Images can be moved, not copied.
class Image {
public:
    // An empty image: 0 x 0, draws nothing.
    Image();
    // Reads the file, unless an image of the same path was drawn before: then
    // the cached picture is used and the file is not looked at. Throws
    // std::runtime_error when the file does not exist or cannot be decoded.
    explicit Image(std::filesystem::path path);
    // A picture of width x height colors, row by row from the top-left corner.
    static Image fromPixels(const std::vector<Color>& pixels, int width, int height);

    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    int getWidth() const;
    int getHeight() const;

    // width x height colors, row by row from the top-left corner.
    std::vector<Color> getPixels() const;
    // Replaces the picture with width x height colors, row by row from the
    // top-left corner; colors beyond that are ignored. The new picture belongs
    // to this image alone, even if it was loaded from a file. Throws
    // std::invalid_argument, changing nothing, when fewer colors are given,
    // and std::runtime_error, leaving the image empty, when SDL cannot make
    // the picture (a negative width or height).
    void setPixels(const std::vector<Color>& pixels, int width, int height);

    // Makes the texture for the renderer if the image has none for it yet.
    // The draw operations call this themselves.
    void load(SDL_Renderer* renderer);
    // The whole picture at position, width x height pixels large (the
    // picture's own size unless both are above 0), turned clockwise by angle
    // degrees about rotationCenter, which is relative to position.
    void draw(SDL_Renderer* renderer, Point position, int width, int height, double angle, Point rotationCenter);
    // The region of the picture at regionTopLeft, regionWidth x regionHeight
    // large (up to the picture's bottom-right corner unless both are above 0),
    // stretched to width x height at position (the picture's own size unless
    // both are above 0) and mirrored by flip.
    void drawRegion(SDL_Renderer* renderer, Point position, int width, int height, Point regionTopLeft,
                    int regionWidth, int regionHeight, SDL_RendererFlip flip);

    // Let go of the texture or the surface. One held by the cache survives
    // there; one of this image alone is released.
    void cleanupTexture();
    void cleanupSurface();
    // Empties the image; its width and height stay as they are.
    void reset();

    // The current SDL handles, for code that works with SDL directly; null
    // when there is none. The image keeps ownership.
    SDL_Texture* getTexture() const;
    SDL_Surface* getSurface() const;

    // Decoded files of the whole process, shared by all images.
    static ImageCache cache;

private:
    enum class State { loaded = 0, from_file = 1, from_pixels = 2, empty = 3 };

    void swap(Image& other) noexcept;

    int width = 0;
    int height = 0;
    std::shared_ptr<const internal::RendererTexture> texture;
    // Shared with the cache and other images of the same file; the last
    // holder frees it.
    std::shared_ptr<SDL_Surface> surface;
    std::filesystem::path path = "nonexistent";
    State state = State::empty;
    // Where a texture comes from when one has to be made, also again for
    // another renderer: from_file (the cache), from_pixels (this image) or
    // empty (nowhere).
    State source = State::empty;
};

}  // namespace Vantor
