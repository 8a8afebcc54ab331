// The match's small buttons under the top bar, at their own size and grown for larger
// touch targets, as the screen lays them out: each lies clear of the top bar and of the
// board's frame, so neither hides part of it nor takes a tap meant for the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/canvas.h"
#include "match/view/view_settings.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

struct ScreenBox {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

// A node's rectangle on the screen, scale and rotation included (`path` under the canvas;
// a button a level does not show is laid out all the same).
ScreenBox OnScreen(MatchWorld& w, const char* path) {
  const Node* root = w.scene.FindNode("MainCanvas");
  const Node* node = root->Find(path);
  EXPECT_NE(node, nullptr) << path;
  if (!node) return {};
  const auto* canvas = root->GetComponent<ui::Canvas>();
  ui::Affine2 toScreen;
  const gfx::RectF r = canvas->RectOf(*node, &toScreen);
  ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec2 corner :
       {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    const Vec2 p = toScreen.Apply(corner);
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
           std::max(box.y1, p.y)};
  }
  return box;
}

TEST(MatchButtonsLayout, TheButtonsUnderTheTopBarClearItAndTheBoardAtEitherSize) {
  auto content = MakeTestContent();
  AddLevel(*content, "layout", GameObjective::TakeKing,
           {{P::King, 4, 0, true}, {P::King, 4, 7, false}});
  for (int large : {0, 1}) {
    SCOPED_TRACE(std::string("largeTouchTargets=") + std::to_string(large));
    MatchWorld w(content, "layout");
    ASSERT_TRUE(w.store.SetInt(view_settings::kLargeTargets, large).ok());
    ASSERT_TRUE(w.StepUntilPlaying());
    const ScreenBox bar = OnScreen(w, "TopBar");
    const ScreenBox board = OnScreen(w, "World/Board/BoardBackground");
    ASSERT_FALSE(bar.Overlaps(board));
    for (const char* button : {"QuitButton", "HelpButton", "Share"}) {
      SCOPED_TRACE(button);
      const ScreenBox b = OnScreen(w, button);
      EXPECT_GT(b.y1 - b.y0, 60.0f) << "laid out at its size";
      EXPECT_FALSE(b.Overlaps(bar))
          << "top bar ends at " << bar.y1 << ", button starts at " << b.y0;
      EXPECT_FALSE(b.Overlaps(board))
          << "button ends at " << b.y1 << ", board starts at " << board.y0;
    }
  }
}

}  // namespace
}  // namespace tavlo::testing
