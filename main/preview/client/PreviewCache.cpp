/*
 * Keeps pictures by page and box within a byte limit, evicting the least recently wanted first.
 * The map holds the entries, and a list holds their keys with the most recent in front; each entry
 * stores its place in that list. Room is reserved before rendering, then turned into an entry by
 * insert() or returned by cancel(). Nothing here locks, so callers must serialize access.
 */
#include "preview/client/PreviewCache.h"

#include <algorithm>

namespace preview {

const PreviewPicture* PreviewCache::find(const PreviewKey& key) const {
    const auto entry = entries.find(key);
    return entry == entries.end() ? nullptr : &entry->second.picture;
}

void PreviewCache::touch(const PreviewKey& key) {
    const auto entry = entries.find(key);
    if (entry != entries.end()) {
        // Splicing moves the node without invalidating the iterator stored in the entry.
        recency.splice(recency.begin(), recency, entry->second.recency);
    }
}

void PreviewCache::pin(const PreviewKey& key) {
    const auto entry = entries.find(key);
    if (entry != entries.end()) {
        ++entry->second.pins;
    }
}

void PreviewCache::unpin(const PreviewKey& key) {
    const auto entry = entries.find(key);
    if (entry != entries.end() && entry->second.pins > 0) {
        --entry->second.pins;
    }
}

bool PreviewCache::reserve(std::size_t pixelBytes) {
    const std::size_t needed = pixelBytes + entryOverhead;
    // Checked first, so a picture that can never fit evicts nothing.
    if (needed > limit) {
        return false;
    }
    // The least recently wanted unpinned entries go, oldest first, until
    // the new one fits.
    auto candidate = recency.end();
    // With a limit of 100, 90 held and 30 needed, evicting an unpinned entry of 25 leaves 65, and
    // 95 fits. Pinned entries are passed over. Entries evicted before a failure stay gone.
    while (held + needed > limit && candidate != recency.begin()) {
        --candidate;
        const auto entry = entries.find(*candidate);
        if (entry->second.pins == 0) {
            // Taken before erasing, which destroys the node the candidate points to.
            const auto next = std::next(candidate);
            erase(entry);
            candidate = next;
        }
    }
    if (held + needed > limit) {
        return false;
    }
    add(needed);
    return true;
}

void PreviewCache::insert(const PreviewKey& key, PreviewPicture picture, std::size_t reservedPixelBytes) {
    // The reservation goes before the real size is added, or the picture would count twice.
    cancel(reservedPixelBytes);
    int pins = 0;
    const auto old = entries.find(key);
    if (old != entries.end()) {
        pins = old->second.pins;  // handed out, and to be unpinned by key
        erase(old);
    }
    // A failure has no pixels and costs just the overhead.
    const std::size_t pixelBytes = picture.pixels ? picture.pixels->argb.size() * sizeof(std::uint32_t) : 0;
    recency.push_front(key);
    Entry entry{std::move(picture), pixelBytes + entryOverhead, pins, recency.begin()};
    add(entry.bytes);
    entries.emplace(key, std::move(entry));
}

void PreviewCache::cancel(std::size_t reservedPixelBytes) {
    // Adds the same overhead as reserve(); the minimum keeps the unsigned count from wrapping
    // below zero.
    held -= std::min(held, reservedPixelBytes + entryOverhead);
}

void PreviewCache::clear() {
    for (const auto& [key, entry] : entries) {
        // Subtracts entry by entry instead of zeroing, so a reservation for a render under way
        // stays counted.
        held -= entry.bytes;
    }
    entries.clear();
    recency.clear();
}

void PreviewCache::add(std::size_t bytes) {
    held += bytes;
    peak = std::max(peak, held);
}

void PreviewCache::erase(std::unordered_map<PreviewKey, Entry, PreviewKeyHash>::iterator entry) {
    held -= entry->second.bytes;
    // The list node goes first, as its iterator lives in the map entry erased next.
    recency.erase(entry->second.recency);
    entries.erase(entry);
}

}  // namespace preview
