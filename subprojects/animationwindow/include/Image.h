#pragma once

#include "Color.h"
#include "ImageCache.h"
#include "Point.h"

// SDL's own public headers, for the SDL enumerations used by value below.
#include <SDL_pixels.h>
#include <SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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

// How a picture drawn larger or smaller than its own size is filled in.
enum class ImageScaling {
    // Each window pixel takes the picture pixel nearest to it: hard edges,
    // blocks when enlarged. What every image starts with.
    nearest,
    // Window pixels blend the picture pixels around them (linear filtering):
    // for photos and document pages shown at another size than they were
    // made for.
    smooth,
};

// Where a picture lands in a window: its top-left corner and its size in
// window pixels.
struct ImagePlacement {
    Point topLeft;
    int width = 0;
    int height = 0;
};

// The largest placement of a pictureWidth x pictureHeight picture that fits
// into the box at boxTopLeft, boxWidth x boxHeight large, keeping the
// picture's proportions: scaled up or down until it fills the box in one
// direction (sizes rounded to whole pixels, never beyond the box), centred
// in the other. A size of 0 (or below) for the picture or the box gives a
// placement of size 0 x 0 at the box's top-left corner.
//
//     fitIntoBox(200, 100, {10, 10}, 80, 80)   // {{10, 30}, 80, 40}
ImagePlacement fitIntoBox(int pictureWidth, int pictureHeight, Point boxTopLeft, int boxWidth, int boxHeight);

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
    // A picture of width x height pixels in the toolkit's own format
    // (GetPixelFormat: packed 32-bit words in the host's byte order, alpha
    // in the top 8 bits, then red, green and blue), row by row from the
    // top-left corner. The words are copied as they are, a row at a time,
    // with no conversion per pixel: the way to show pictures made elsewhere
    // (a decoder, a renderer) at the cost of one copy. Throws as
    // setArgbPixels does.
    //
    //     std::vector<std::uint32_t> argb(64 * 48, 0xFF0000FF);   // opaque blue
    //     Vantor::Image picture = Vantor::Image::fromArgbPixels(argb, 64, 48);
    static Image fromArgbPixels(std::span<const std::uint32_t> pixels, int width, int height);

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
    // Replaces the picture with width x height pixels in the toolkit's own
    // format, as fromArgbPixels takes them; words beyond that are ignored.
    // The new picture belongs to this image alone, even if it was loaded
    // from a file. When the image already has a texture of its own of the
    // same size, the next draw replaces its pixels in place and no texture
    // is made; otherwise the next draw makes one. Either way the pixels
    // reach the renderer once, not at every draw. Throws
    // std::invalid_argument, changing nothing, when fewer words are given,
    // and std::runtime_error, leaving the image empty, when SDL cannot make
    // the picture (a negative width or height).
    void setArgbPixels(std::span<const std::uint32_t> pixels, int width, int height);

    // --- Composing a picture ----------------------------------------------
    // A picture can be put together in memory from other pictures and
    // colored areas, and then drawn as one: one texture, one draw, however
    // many parts it has (a row of thumbnails with their frames, say). The
    // edits change this image's own pixels: an image of a file takes a copy
    // of the file's picture first, and the file's other images keep it. The
    // image's texture takes the edits at its next draw, in place. An empty
    // image has no pixels to edit; the edits leave it as it is.
    //
    //     Vantor::Image row = Vantor::Image::fromArgbPixels(std::vector<std::uint32_t>(300 * 100), 300, 100);
    //     row.fillRectangle({0, 0}, 70, 100, Vantor::Color::red);
    //     row.paste(thumbnail, {3, 3}, 64, 94, Vantor::ImageScaling::smooth);

    // Fills the part of the picture at topLeft, width x height large (the
    // part within the picture), with `color`: an opaque color replaces the
    // pixels there, a translucent one is blended over them by its alpha (as
    // drawing it would).
    void fillRectangle(Point topLeft, int width, int height, Color color);
    // Puts `source`'s whole picture into this one at topLeft, scaled to
    // width x height (its own size unless both are above 0) and filled in as
    // `scaling` says, in place of the pixels there (its transparent pixels
    // included; the part within this picture). Nothing happens when either
    // image has no picture, or when `source` is this image.
    void paste(const Image& source, Point topLeft, int width = 0, int height = 0,
               ImageScaling scaling = ImageScaling::nearest);

    // How the picture is filled in when drawn at another size than its own;
    // ImageScaling::nearest until set. Takes effect from the next draw.
    // Images of one file share one texture: drawn in one frame with
    // different scalings, they all show the scaling of the one drawn last.
    void setScaling(ImageScaling scaling);
    ImageScaling getScaling() const;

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
    // The whole picture as large as fits into the box, its proportions kept
    // and centred in the box (fitIntoBox). Returns where it went; an empty
    // image draws nothing, and gives the placement all the same.
    ImagePlacement drawFitted(SDL_Renderer* renderer, Point boxTopLeft, int boxWidth, int boxHeight);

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
    // Replaces the picture by a new surface (null when SDL could not make
    // one: the image is left empty and the failure thrown).
    void takeNewSurface(std::shared_ptr<SDL_Surface> created, int newWidth, int newHeight);
    // Makes the surface this image's alone before an edit; false when it
    // has none.
    bool makeSurfaceOwn();
    // After an edit of the surface: the texture takes it at the next draw.
    void surfaceEdited();
    // Copies the edited surface into the texture, or, when it cannot, lets
    // the texture go to be made anew.
    void catchUpTexture();
    // Gives the texture the image's scaling, if it has another; at every
    // draw, as a file's texture is shared by images that may differ.
    void applyScaling() const;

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
    ImageScaling scaling = ImageScaling::nearest;
    // The surface was edited since the texture was made from it.
    bool textureIsBehind = false;
};

}  // namespace Vantor
