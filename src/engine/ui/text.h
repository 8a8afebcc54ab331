#pragma once
// Text: a string laid out in the node's rectangle by the scene's text engine (the
// text::TextEngine service), in `color`. The layout is kept until the string, the style
// or the rectangle's size in pixels changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/text/text_engine.h"
#include "engine/ui/graphic.h"

namespace tavlo::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  text::TextStyle style;  // sizes in local units

  void Draw(DrawContext& ctx) override;
  // The last layout (in pixels), for tests and for widgets that size themselves to it.
  const text::TextLayout& layout() const { return layout_; }

 private:
  struct Key {
    std::string text;
    std::string language;
    bool naturalAlign;
    float size, minSize, lineSpacing;
    int hAlign, vAlign;
    bool wrap, shrink, bold;
    int boxW, boxH;
    bool operator==(const Key&) const = default;
  };
  Key key_{};
  bool haveLayout_ = false;
  bool warned_ = false;
  text::TextLayout layout_;
  std::shared_ptr<const gfx::GlyphRun> run_;
  // The run turned half a turn, made from `turnedFrom_` when first drawn turned.
  std::shared_ptr<const gfx::GlyphRun> turned_, turnedFrom_;
  static std::shared_ptr<const gfx::GlyphRun> TurnHalf(const gfx::GlyphRun& run, int boxW,
                                                       int boxH);
};

}  // namespace tavlo::ui
