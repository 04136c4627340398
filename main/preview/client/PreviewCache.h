#pragma once

// The pictures of one document's pages that the previews hold, within a
// fixed number of bytes. Each entry counts its pixels and a fixed amount for
// its bookkeeping. Room is reserved before a page is rendered, for the
// largest picture its box can hold, so that the bound holds while the
// picture arrives too. When room is needed, the entries least recently
// wanted go first, except those pinned: handed out by the service and not
// yet taken by the window.

#include "preview/client/PreviewFailure.h"
#include "preview/protocol/PagePixels.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

namespace preview {

// One picture: a page (from 1) rendered into a box.
struct PreviewKey {
    int page = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    bool operator==(const PreviewKey&) const = default;
};

struct PreviewKeyHash {
    std::size_t operator()(const PreviewKey& key) const noexcept {
        return std::hash<long long>()((static_cast<long long>(key.page) << 26) ^
                                      (static_cast<long long>(key.boxWidth) << 13) ^ key.boxHeight);
    }
};

// A finished page: its pixels, or why it has none.
struct PreviewPicture {
    std::shared_ptr<const PagePixels> pixels;
    std::optional<PreviewFailure> failure;
};

class PreviewCache {
public:
    // What an entry costs besides its pixels.
    static constexpr std::size_t entryOverhead = 256;

    explicit PreviewCache(std::size_t byteLimit) : limit(byteLimit) {}

    // The most bytes one picture may take: a box is made smaller when its
    // pixels would take more (half the limit, so that a large picture and
    // the strip's pictures fit together).
    std::size_t largestPicture() const { return limit / 2; }

    const PreviewPicture* find(const PreviewKey& key) const;
    // Makes an entry the most recently wanted.
    void touch(const PreviewKey& key);
    void pin(const PreviewKey& key);
    void unpin(const PreviewKey& key);

    // Reserves room for an entry of up to `pixelBytes` of pixels, making
    // room as needed. False when pinned entries and other reservations
    // leave too little; nothing is reserved then.
    bool reserve(std::size_t pixelBytes);
    // Stores an entry within the reservation made for it, which ends; the
    // entry is the most recently wanted.
    void insert(const PreviewKey& key, PreviewPicture picture, std::size_t reservedPixelBytes);
    // Ends a reservation without storing anything.
    void cancel(std::size_t reservedPixelBytes);

    // Drops every entry (reservations stay).
    void clear();

    // Bytes held by entries and reservations now, and the most ever.
    std::size_t heldBytes() const { return held; }
    std::size_t peakBytes() const { return peak; }
    std::size_t byteLimit() const { return limit; }

private:
    struct Entry {
        PreviewPicture picture;
        std::size_t bytes = 0;
        int pins = 0;
        std::list<PreviewKey>::iterator recency;
    };

    void add(std::size_t bytes);
    void erase(std::unordered_map<PreviewKey, Entry, PreviewKeyHash>::iterator entry);

    const std::size_t limit;
    std::size_t held = 0;
    std::size_t peak = 0;
    // Most recently wanted first.
    std::list<PreviewKey> recency;
    std::unordered_map<PreviewKey, Entry, PreviewKeyHash> entries;
};

}  // namespace preview
