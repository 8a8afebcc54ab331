#pragma once
// The balance curve as a picture drawn by our own renderer: one panel per chapter with the
// white win rate and its 95 % interval per level, and beside it the median match length
// and the undecided share, each over the band the goals ask for.
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "scenes/sim_goals.h"

namespace tavlo {

namespace text {
class TextEngine;
}

// `text` may be null: the picture then has no labels. Replaces the file whole.
Status WriteSimPlot(const std::vector<ChapterFigures>& chapters, text::TextEngine* text,
                    const std::string& path);

}  // namespace tavlo
