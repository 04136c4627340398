#pragma once

// How much ink a page carries, measured on a small rendering of it in the
// render worker: the second stage of finding blank pages, for the pages whose
// content alone does not tell (engine/PageMarks.h).

#include "preview/worker/PageRasterizer.h"

#include <cstdint>

namespace preview {

// The box a page is rendered into for the measure, without anti-aliasing (so
// that a thin stroke keeps its own darkness rather than fading into the
// paper): about 34 pixels an inch on A4 or Letter, 2 points a pixel.
inline constexpr int inkBoxSide = 400;

// The share of the page that is ink, in millionths of the measured area:
// - a border of 3 % of each side is left out (a scanner's shadows and the
//   edges of the sheet);
// - the paper is what most of the page is: the 90th percentile of the
//   luminance there, so tinted paper is paper too (but no darker than half
//   way to black: a dark page is ink, not paper);
// - a pixel is ink when it is clearly darker than the paper, below 80 % of
//   its luminance, which show-through from the back of a sheet and light
//   scanner noise are not; it counts with its darkness against the paper
//   (a black pixel on white paper counts 1, a mid-grey one 1/2);
// - an ink pixel none of whose eight neighbours is ink is a speck of dust
//   and does not count; a stroke, a word or a signature holds together.
std::uint32_t inkPartsPerMillion(const PagePixels& pixels);

}  // namespace preview
