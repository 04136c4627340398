/*
 * Turns a 1-based inclusive range into half-open indices: pages 3 to 9 of 5 become [2, 5).
 */
#include "engine/PageRange.h"

#include <algorithm>

namespace engine {

PageIndexRange clampPageRange(int startPage, int endPage, int pageCount) {
    PageIndexRange range;
    range.begin = std::max(startPage, 1) - 1;
    range.end = std::min(endPage, pageCount);
    if (range.empty()) {
        range = {};
    }
    return range;
}

}  // namespace engine
