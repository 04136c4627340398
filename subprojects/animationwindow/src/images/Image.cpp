/*
 * Holds a picture as an SDL surface in memory and makes a texture of it only when it is drawn. The
 * surface comes from a file, by way of the cache that the images share, or from pixels the caller
 * hands in; source remembers which, while state becomes loaded once load has a texture. Drawing
 * passes through load first, which also replaces a texture of another renderer and refreshes one
 * that lags behind the surface. setPixels and setArgbPixels pass through takeNewSurface, which
 * changes size, surface, texture and both states together.
 */
#include "Image.h"

#include "render/RendererTexture.h"
#include "render/SharedSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vantor {

// Constant initialisation means that an image built while other static objects are being set up
// already finds the cache usable.
constinit ImageCache Image::cache;

namespace {

// A size of 0 (or below) in either direction means the picture's own size.
SDL_Rect rectangleAt(Point corner, int width, int height, int ownWidth, int ownHeight) {
    // One missing direction drops the other too: 50 x 0 for a picture of 200 x 100 gives 200 x
    // 100.
    if (width > 0 && height > 0) {
        return SDL_Rect{corner.x, corner.y, width, height};
    }
    return SDL_Rect{corner.x, corner.y, ownWidth, ownHeight};
}

// The factors are widened before they are multiplied, since 50000 x 50000 does not fit a 32-bit
// int. Negative sizes give 0 instead of turning into huge unsigned numbers.
std::size_t pixelCount(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Checked before anything is touched: a short list would otherwise be read
// past its end.
void requireEnoughPixels(std::size_t given, int width, int height, const std::string& operation,
                         const std::string& units) {
    // Only a shortage is refused: a picture of 4 x 3 needs 12 entries, and a 13th is simply not
    // read.
    const std::size_t needed = pixelCount(width, height);
    if (given < needed) {
        throw std::invalid_argument(operation + " needs " + std::to_string(needed) + " " + units +
                                    " for a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels, but was given " + std::to_string(given));
    }
}

internal::SharedSurface createSurface(int width, int height) {
    return internal::adoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, GetPixelFormat()));
}

// Steps by the pitch, the length of a row in bytes, because SDL may pad a row beyond four bytes
// per pixel.
Uint32* surfaceRow(SDL_Surface& surface, int row) {
    return reinterpret_cast<Uint32*>(static_cast<std::byte*>(surface.pixels) +
                                     static_cast<std::ptrdiff_t>(row) * surface.pitch);
}

SDL_ScaleMode toSDLScaleMode(ImageScaling scaling) {
    return scaling == ImageScaling::smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

internal::SharedSurface decodeImageFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    const internal::UniqueSurface decoded(IMG_Load(name.c_str()));
    if (!decoded) {
        throw std::runtime_error("The image file located at " + name + "\ncould not be decoded.\nError details: " +
                                 IMG_GetError());
    }
    // The decoder returns whatever format suits the file. Converting it here lets the rest of the
    // class read each pixel as one 32-bit value.
    internal::SharedSurface converted = internal::adoptSurface(SDL_ConvertSurfaceFormat(decoded.get(), GetPixelFormat(), 0));
    if (!converted) {
        throw std::runtime_error("The image file located at " + name +
                                 "\ncould not be converted to the toolkit's pixel format.\nError details: " +
                                 SDL_GetError());
    }
    return converted;
}

}  // namespace

ImagePlacement fitIntoBox(int pictureWidth, int pictureHeight, Point boxTopLeft, int boxWidth, int boxHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        // A size of 0 tells drawFitted that there is nothing to draw.
        return {boxTopLeft, 0, 0};
    }
    // The smaller of the two scales fills the box in its direction; the
    // other direction is rounded, and so stays within the box.
    const double scale = std::min(static_cast<double>(boxWidth) / pictureWidth,
                                  static_cast<double>(boxHeight) / pictureHeight);
    // A picture of 400 x 300 in a box of 100 x 100 has the scale 0.25 and becomes 100 x 75, placed
    // 12 pixels below the box's top. The lower limit of 1 keeps thin pictures visible: 1000 x 1 in
    // the same box would otherwise round to a height of 0.
    const int fittedWidth = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, boxWidth);
    const int fittedHeight = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, boxHeight);
    return {{boxTopLeft.x + (boxWidth - fittedWidth) / 2, boxTopLeft.y + (boxHeight - fittedHeight) / 2},
            fittedWidth,
            fittedHeight};
}

// setArgbPixels copies its 32-bit values into surfaces of this format without converting them, so
// another format here would change what its input means.
SDL_PixelFormatEnum GetPixelFormat() {
    return SDL_PIXELFORMAT_ARGB8888;
}

Image::Image() = default;

Image::Image(std::filesystem::path filePath) : path(std::move(filePath)) {
    // The cache is asked first, so a file it knows is neither looked for on disk nor decoded
    // again, even if it has changed since. A surface decoded here is not cached yet; that happens
    // when load passes it to the cache.
    surface = cache.getSurface(path);
    if (!surface) {
        if (!std::filesystem::exists(path)) {
            throw std::runtime_error("The image file located at " + path.string() + "\ncould not be found");
        }
        surface = decodeImageFile(path);
    }
    width = surface->w;
    height = surface->h;
    state = State::from_file;
    source = State::from_file;
}

Image Image::fromPixels(const std::vector<Color>& pixels, int width, int height) {
    Image image;
    image.setPixels(pixels, width, height);
    return image;
}

Image::Image(Image&& other) noexcept {
    swap(other);
}

// Going through a temporary also means that an image assigned to itself keeps its picture.
Image& Image::operator=(Image&& other) noexcept {
    // The old picture goes with the temporary, the source is left empty.
    Image moved(std::move(other));
    swap(moved);
    return *this;
}

Image::~Image() {
    cleanupTexture();
    cleanupSurface();
}

// Both move operations are built on this, so a new member has to be exchanged here as well, or it
// would stay behind with the wrong picture.
void Image::swap(Image& other) noexcept {
    std::swap(width, other.width);
    std::swap(height, other.height);
    texture.swap(other.texture);
    surface.swap(other.surface);
    path.swap(other.path);
    std::swap(state, other.state);
    std::swap(source, other.source);
    std::swap(scaling, other.scaling);
    std::swap(textureIsBehind, other.textureIsBehind);
}

int Image::getWidth() const {
    return width;
}

int Image::getHeight() const {
    return height;
}

// Reads the surface and not the texture, so it needs no renderer. The pixel at a column and row is
// entry row * width + column. After reset() the size is still known but the surface is gone; the
// list then has its full length and holds only default colors.
std::vector<Color> Image::getPixels() const {
    std::vector<Color> pixels(pixelCount(width, height));
    if (!surface || pixels.empty()) {
        return pixels;
    }
    const auto* rows = static_cast<const std::byte*>(surface->pixels);
    for (int row = 0; row < height; row++) {
        const auto* pixelRow = reinterpret_cast<const Uint32*>(rows + static_cast<std::ptrdiff_t>(row) * surface->pitch);
        for (int column = 0; column < width; column++) {
            Color& color = pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(column)];
            SDL_GetRGBA(pixelRow[column], surface->format, &color.redChannel, &color.greenChannel, &color.blueChannel,
                        &color.alphaChannel);
        }
    }
    return pixels;
}

void Image::setPixels(const std::vector<Color>& pixels, int newWidth, int newHeight) {
    // A list that is too short is refused while the old picture is still in place. A surface that
    // cannot be created is noticed later, when the old picture has already been dropped.
    requireEnoughPixels(pixels.size(), newWidth, newHeight, "setPixels", "colors");
    takeNewSurface(createSurface(newWidth, newHeight), newWidth, newHeight);
    for (int row = 0; row < newHeight; row++) {
        Uint32* pixelRow = surfaceRow(*surface, row);
        for (int column = 0; column < newWidth; column++) {
            const Color& color = pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(newWidth) +
                                        static_cast<std::size_t>(column)];
            pixelRow[column] = SDL_MapRGBA(surface->format, color.redChannel, color.greenChannel, color.blueChannel,
                                           color.alphaChannel);
        }
    }
}

Image Image::fromArgbPixels(std::span<const std::uint32_t> pixels, int width, int height) {
    Image image;
    image.setArgbPixels(pixels, width, height);
    return image;
}

void Image::setArgbPixels(std::span<const std::uint32_t> pixels, int newWidth, int newHeight) {
    requireEnoughPixels(pixels.size(), newWidth, newHeight, "setArgbPixels", "pixels");
    // A texture of this image's own, of the same size, stays and takes the
    // new pixels at the next draw. A file's texture is the cache's, shared
    // with the file's other images: it keeps the file's picture.
    std::shared_ptr<const internal::RendererTexture> ownTexture =
        source == State::from_pixels && state == State::loaded && newWidth == width && newHeight == height
            ? texture
            : nullptr;
    // This drops the image's own reference to its texture; ownTexture keeps the texture alive
    // across the call.
    takeNewSurface(createSurface(newWidth, newHeight), newWidth, newHeight);
    // A picture without pixels gets 0, which ends the loop before its first copy.
    const std::size_t rowBytes = pixelCount(newWidth, newHeight) == 0 ? 0 : newWidth * sizeof(std::uint32_t);
    for (int row = 0; rowBytes > 0 && row < newHeight; row++) {
        std::memcpy(surfaceRow(*surface, row), pixels.data() + static_cast<std::size_t>(row) * newWidth, rowBytes);
    }
    // takeNewSurface has set the state to from_pixels, which would make load create a new texture.
    // With loaded and the flag raised, load calls catchUpTexture instead.
    if (ownTexture) {
        texture = std::move(ownTexture);
        state = State::loaded;
        textureIsBehind = true;
    }
}

// Uploads the surface into the existing texture. load calls it with a texture that belongs to the
// current renderer. If the texture does not fit or the upload fails, the state falls back to
// source, and load goes on to make a new texture in the same call.
void Image::catchUpTexture() {
    textureIsBehind = false;
    Uint32 format = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    const bool sameShape = SDL_QueryTexture(texture->get(), &format, nullptr, &textureWidth, &textureHeight) == 0 &&
                           format == static_cast<Uint32>(GetPixelFormat()) && textureWidth == surface->w &&
                           textureHeight == surface->h;
    if (!sameShape || SDL_UpdateTexture(texture->get(), nullptr, surface->pixels, surface->pitch) != 0) {
        // A texture of another shape is made anew from the surface.
        cleanupTexture();
        state = source;
    }
}

void Image::takeNewSurface(std::shared_ptr<SDL_Surface> created, int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    cleanupTexture();
    cleanupSurface();
    textureIsBehind = false;
    // The old picture is gone by now, so the image is marked empty before the exception leaves;
    // later draws then do nothing.
    if (!created) {
        state = State::empty;
        source = State::empty;
        throw std::runtime_error("Failed to create SDL Surface when setting pixels");
    }
    surface = std::move(created);
    state = State::from_pixels;
    source = State::from_pixels;
}

void Image::setScaling(ImageScaling newScaling) {
    scaling = newScaling;
}

ImageScaling Image::getScaling() const {
    return scaling;
}

// The scale mode belongs to the texture, and images of one file share a texture per renderer.
// Another image may have left its own mode there, so this runs at every draw and not just when
// setScaling is called.
void Image::applyScaling() const {
    SDL_Texture* const drawable = getTexture();
    if (drawable == nullptr) {
        return;
    }
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(drawable, &current) == 0 && current != toSDLScaleMode(scaling)) {
        SDL_SetTextureScaleMode(drawable, toSDLScaleMode(scaling));
    }
}

void Image::load(SDL_Renderer* renderer) {
    // A destroyed window draws with a null renderer; a failed texture made for
    // it would needlessly leave the image (and, for a file, its cache entry)
    // without a picture for good.
    if (renderer == nullptr) {
        return;
    }
    if (state == State::loaded) {
        if (texture && texture->belongsTo(renderer)) {
            if (textureIsBehind) {
                catchUpTexture();
            }
            // catchUpTexture may have given the texture up, in which case the state is no longer
            // loaded and a new one is made below.
            if (state == State::loaded) {
                return;
            }
        }
        // Made for another renderer, or its renderer is gone: this renderer
        // cannot draw it and needs a texture of its own.
        cleanupTexture();
        // The switch below chooses by state, so it has to name the picture's origin again.
        state = source;
    }

    switch (state) {
    case State::from_file:
        // May return a texture that was made earlier for another image of the same file.
        texture = cache.insert(renderer, surface, path);
        break;
    case State::from_pixels:
        texture = std::make_shared<const internal::RendererTexture>(renderer, surface.get());
        break;
    case State::loaded:
    case State::empty:
        return;
    }
    // A texture obtained just now already shows the current pixels, so no update is pending.
    textureIsBehind = false;
    if (texture && texture->get() != nullptr) {
        state = State::loaded;
    } else {
        // An empty state makes later calls of load return at once, so the failure is not retried
        // at each draw. The surface stays, and getPixels still works.
        texture.reset();
        state = State::empty;
    }
}

void Image::draw(SDL_Renderer* renderer, Point position, int drawWidth, int drawHeight, double angle,
                 Point rotationCenter) {
    // load() does nothing when the texture already is the renderer's.
    load(renderer);
    SDL_Texture* const drawable = getTexture();
    if (drawable == nullptr) {
        return;
    }
    applyScaling();
    const SDL_Rect destination = rectangleAt(position, drawWidth, drawHeight, width, height);
    // SDL counts the center from the destination's upper left corner, not from the window's, and
    // takes the angle in clockwise degrees.
    const SDL_Point center{rotationCenter.x, rotationCenter.y};
    SDL_RenderCopyEx(renderer, drawable, nullptr, &destination, angle, &center, SDL_FLIP_NONE);
}

void Image::drawRegion(SDL_Renderer* renderer, Point position, int drawWidth, int drawHeight, Point regionTopLeft,
                       int regionWidth, int regionHeight, SDL_RendererFlip flip) {
    // load() does nothing when the texture already is the renderer's.
    load(renderer);
    SDL_Texture* const drawable = getTexture();
    if (drawable == nullptr) {
        return;
    }
    applyScaling();
    // SDL clips a source rectangle that reaches past the picture.
    const SDL_Rect source = rectangleAt(regionTopLeft, regionWidth, regionHeight, width, height);
    // Without a size of its own, the destination takes the size of the whole picture and not of
    // the region: a 16 x 16 region of a 64 x 64 picture is then stretched to 64 x 64.
    const SDL_Rect destination = rectangleAt(position, drawWidth, drawHeight, width, height);
    SDL_RenderCopyEx(renderer, drawable, &source, &destination, 0.0, nullptr, flip);
}

ImagePlacement Image::drawFitted(SDL_Renderer* renderer, Point boxTopLeft, int boxWidth, int boxHeight) {
    const ImagePlacement placement = fitIntoBox(width, height, boxTopLeft, boxWidth, boxHeight);
    // A size of 0 must not reach draw, which would take it for the picture's own size and ignore
    // the box.
    if (placement.width > 0 && placement.height > 0) {
        draw(renderer, placement.topLeft, placement.width, placement.height, 0.0, {0, 0});
    }
    return placement;
}

// Gives up this image's share only; a file's texture lives on in the cache.
void Image::cleanupTexture() {
    texture.reset();
}

void Image::cleanupSurface() {
    surface.reset();
}

// Width, height, path and scaling are kept, so the getters still report the old size although
// nothing is drawn any more.
void Image::reset() {
    textureIsBehind = false;
    state = State::empty;
    source = State::empty;
    texture.reset();
    surface.reset();
}

SDL_Texture* Image::getTexture() const {
    return texture ? texture->get() : nullptr;
}

// The image keeps its ownership. A file's surface may be shared with the cache and other images,
// so writing to it would change their picture too.
SDL_Surface* Image::getSurface() const {
    return surface.get();
}

}  // namespace Vantor
