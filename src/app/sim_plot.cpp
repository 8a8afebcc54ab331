/*
 * Draws the balance figures as one PNG, a panel per chapter stacked under a title. Canvas collects
 * shapes and glyphs into a draw list, DrawPanel maps one chapter's figures to pixel positions, and
 * WriteSimPlot sizes the picture, rasterizes the list once and stores it. Later shapes cover
 * earlier ones, so bands and grid lines go in before the data.
 */
#include "app/sim_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/png.h"
#include "engine/gfx/rasterizer.h"
#include "engine/text/text_engine.h"

namespace tavlo {

namespace {

constexpr int kWidth = 1280;
constexpr int kPanel = 300;  // height of one chapter's panel
constexpr int kHeader = 56;

const Color kInk{0.15f, 0.15f, 0.18f, 1.0f};
const Color kGrid{0.82f, 0.82f, 0.85f, 1.0f};
const Color kBand{0.55f, 0.80f, 0.55f, 0.35f};
const Color kWin{0.16f, 0.42f, 0.80f, 1.0f};
const Color kLength{0.85f, 0.55f, 0.20f, 1.0f};
const Color kUndecided{0.80f, 0.22f, 0.20f, 1.0f};

class Canvas {
 public:
  // The engine is borrowed and may be null; Text then draws nothing and the shapes still appear.
  Canvas(text::TextEngine* text) : text_(text) {}

  void Rect(float x, float y, float w, float h, Color c) {
    list_.Box({x, y, w, h}, 0.0f, gfx::Paint::Solid(c));
  }
  void Line(Vec2 a, Vec2 b, float width, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the division below would be by zero.
    if (len <= 0.0f) return;
    // Half the width along the normal: from (0,0) to (10,0) at width 2 this gives (0,1), so the
    // quad spans y from -1 to 1.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    list_.Polygon(
        {{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}},
        gfx::Paint::Solid(c));
  }
  void Dot(Vec2 c, float r, Color color) { list_.Circle(c, r, gfx::Paint::Solid(color)); }
  // Text with its box's top-left at (x, y); `align` 0 left, 0.5 centre, 1 right of x.
  void Text(const std::string& s, float x, float y, float size, Color c, float align = 0.0f) {
    if (!text_) return;
    text::TextStyle style;
    style.size = size;
    style.wrap = false;
    style.hAlign = text::HAlign::Left;
    style.vAlign = text::VAlign::Top;
    const text::TextLayout layout = text_->Layout(s, {2000.0f, size * 2.0f}, style);
    // The layout is left-aligned without wrapping, so alignment is done here: a text 40 wide with
    // align 0.5 starts 20 left of x.
    const float left = x - layout.width * align;
    for (const text::PlacedGlyph& g : layout.glyphs) {
      // Glyphs with nothing to draw, such as a space, have no mask or an empty one.
      if (!g.mask || g.mask->width == 0) continue;
      list_.Mask(gfx::MakeSpanMask(*g.mask), {left + g.x, y + g.y}, gfx::Paint::Solid(c));
    }
  }
  const gfx::DrawList& list() const { return list_; }

 private:
  text::TextEngine* text_;
  gfx::DrawList list_;
};

std::string Percent(double v) {
  char b[16];
  std::snprintf(b, sizeof b, "%.0f%%", v);
  return b;
}

void DrawPanel(Canvas& cv, const ChapterFigures& ch, float top) {
  const float left = 70.0f, right = 760.0f, plotTop = top + 40.0f,
              plotBottom = top + kPanel - 40.0f;
  const float h = plotBottom - plotTop;
  // Pixel y grows downward, so a higher rate gives a smaller y. For the first panel, top 56, the
  // plot runs from 96 to 316 and a rate of 0.5 lands at 206.
  auto yOf = [&](double rate) { return plotBottom - static_cast<float>(rate) * h; };
  cv.Text(ch.name + ": white win rate (95 % interval)", left, top + 8.0f, 18.0f, kInk);
  for (int g = 0; g <= 4; ++g) {
    const float y = yOf(g / 4.0);
    cv.Rect(left, y, right - left, 1.0f, kGrid);
    cv.Text(Percent(g * 25.0), left - 8.0f, y - 9.0f, 14.0f, kInk, 1.0f);
  }
  const size_t n = ch.levels.size();
  // Leaves before the divisions by n; an empty chapter shows just its title and the win rate grid.
  if (n == 0) return;
  const float step = (right - left) / static_cast<float>(n);
  // The centre of level i's column: three levels have a step of 230 and centres at 185, 415 and
  // 645.
  auto xOf = [&](size_t i) { return left + step * (static_cast<float>(i) + 0.5f); };
  // The goals of a chapter: the first level at 90 % or more, the boss between 35 and 45 %.
  if (n > 1) {
    cv.Rect(xOf(0) - step * 0.35f, yOf(1.0), step * 0.7f, yOf(0.90) - yOf(1.0), kBand);
    cv.Rect(xOf(n - 1) - step * 0.35f, yOf(0.45), step * 0.7f, yOf(0.35) - yOf(0.45), kBand);
  }
  for (size_t i = 0; i + 1 < n; ++i)
    cv.Line({xOf(i), yOf(ch.levels[i].winRate)}, {xOf(i + 1), yOf(ch.levels[i + 1].winRate)}, 2.0f,
            kWin);
  for (size_t i = 0; i < n; ++i) {
    const LevelFigures& f = ch.levels[i];
    const float x = xOf(i);
    // The bar hangs from winHigh, the upper end on the picture, and its height is the distance
    // down to winLow.
    cv.Rect(x - 1.5f, yOf(f.winHigh), 3.0f, yOf(f.winLow) - yOf(f.winHigh), kWin);
    cv.Rect(x - 7.0f, yOf(f.winHigh) - 1.0f, 14.0f, 2.0f, kWin);
    cv.Rect(x - 7.0f, yOf(f.winLow) - 1.0f, 14.0f, 2.0f, kWin);
    cv.Dot({x, yOf(f.winRate)}, 5.0f, kWin);
    cv.Text(std::to_string(i + 1), x, plotBottom + 8.0f, 14.0f, kInk, 0.5f);
  }

  // Median length (band 60 to 240 s, scale to 300 s) and undecided share (line at 2 %).
  const float lx = 830.0f, lw = 200.0f, ux = 1090.0f, uw = 150.0f;
  cv.Text("median length, s", lx, top + 8.0f, 16.0f, kInk);
  cv.Text("undecided", ux, top + 8.0f, 16.0f, kInk);
  // Longer medians are cut at 300 s so that a bar cannot rise out of its panel; 150 s reaches half
  // the height.
  auto ySec = [&](double s) {
    return plotBottom - static_cast<float>(std::min(s, 300.0) / 300.0) * h;
  };
  cv.Rect(lx, ySec(240.0), lw, ySec(60.0) - ySec(240.0), kBand);
  for (int s : {0, 100, 200, 300}) {
    cv.Rect(lx, ySec(s), lw, 1.0f, kGrid);
    cv.Text(std::to_string(s), lx - 6.0f, ySec(s) - 9.0f, 13.0f, kInk, 1.0f);
  }
  // The scale ends at 10 %, so larger shares all draw as a full bar.
  auto yUnd = [&](double share) {
    return plotBottom - static_cast<float>(std::min(share, 0.10) / 0.10) * h;
  };
  for (double s : {0.0, 0.05, 0.10}) {
    cv.Rect(ux, yUnd(s), uw, 1.0f, kGrid);
    cv.Text(Percent(s * 100.0), ux - 6.0f, yUnd(s) - 9.0f, 13.0f, kInk, 1.0f);
  }
  cv.Rect(ux, yUnd(0.02) - 1.0f, uw, 2.0f, kBand);
  const float lstep = lw / static_cast<float>(n), ustep = uw / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    const LevelFigures& f = ch.levels[i];
    const float bx = lx + lstep * static_cast<float>(i) + lstep * 0.15f;
    cv.Rect(bx, ySec(f.medianSeconds), lstep * 0.7f, plotBottom - ySec(f.medianSeconds), kLength);
    const float ubx = ux + ustep * static_cast<float>(i) + ustep * 0.15f;
    const float uy = yUnd(f.undecidedShare());
    // At least one pixel high, so a level with no undecided matches still shows a mark.
    cv.Rect(ubx, uy, ustep * 0.7f, std::max(1.0f, plotBottom - uy), kUndecided);
  }
}

}  // namespace

Status WriteSimPlot(const std::vector<ChapterFigures>& chapters, text::TextEngine* text,
                    const std::string& path) {
  Canvas cv(text);
  // An empty list still gets room for one panel, 356 pixels in all; two chapters take 656.
  const int height = kHeader + kPanel * static_cast<int>(std::max<size_t>(chapters.size(), 1));
  cv.Rect(0, 0, kWidth, static_cast<float>(height), Color{1, 1, 1, 1});
  cv.Text("Tavlo balance: white win rate per level, match length and undecided matches", 20.0f,
          16.0f, 22.0f, kInk);
  for (size_t c = 0; c < chapters.size(); ++c)
    DrawPanel(cv, chapters[c], static_cast<float>(kHeader + kPanel * static_cast<int>(c)));
  gfx::ImageRGBA image;
  image.width = kWidth;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height) * 4, 0);
  gfx::Rasterizer raster;
  raster.Execute(cv.list(), image);
  // The picture is written beside the target and then renamed over it, so a failed write leaves an
  // existing plot untouched. Being in the same directory keeps the rename within one file system.
  const std::string temp = path + ".part";
  if (Status s = gfx::WritePng(temp, image); !s) return s;
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) return Status::Error("cannot replace " + path + ": " + ec.message());
  return Status::Ok();
}

}  // namespace tavlo
