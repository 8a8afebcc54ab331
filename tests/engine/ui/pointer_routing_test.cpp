/*
 * Sends pointer input through a headless scene and checks which node answers, then how screen,
 * canvas and world coordinates convert. A test places boxes in canvas units, turns canvas points
 * into pixels with At, and gives those to the runner, either as a whole Tap or Drag or as single
 * events with a Step after each. Recorder keeps the callbacks as words in order of arrival, and
 * plain counters do the same job for button clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tap_blocking_group.h"
#include "ui_fixture.h"

namespace tavlo::ui {
namespace {

// Records what a node's pointer events did, as short words.
struct Recorder {
  // One list for all attached nodes, so a comparison of the whole vector checks the order between
  // nodes as well.
  std::vector<std::string> seen;
  // The handlers keep this Recorder's address, so it must stay alive and in place while events can
  // reach the node. The name is copied, so renaming the node later does not change the words.
  void Attach(Node* n, bool drags = true, bool drops = false) {
    auto& pe = n->AddComponent<PointerEvents>();
    pe.handlesDrag = drags;
    pe.handlesDrop = drops;
    const std::string who = n->name;
    pe.Down.Add([this, who](PointerData&) { seen.push_back(who + ":down"); });
    pe.Up.Add([this, who](PointerData&) { seen.push_back(who + ":up"); });
    pe.Click.Add([this, who](PointerData&) { seen.push_back(who + ":click"); });
    pe.DragBegun.Add([this, who](PointerData&) { seen.push_back(who + ":begin"); });
    pe.DragEnded.Add([this, who](PointerData&) { seen.push_back(who + ":end"); });
    // The word names both ends of the drag, since pressNode is where the press began and the
    // handler belongs to the node under the release.
    pe.Dropped.Add([this, who](PointerData& d) {
      seen.push_back(who + ":drop(from " + (d.pressNode ? d.pressNode->name : "none") + ")");
    });
  }
  // Ignores order and repeats; tests that care about those compare seen itself.
  bool Saw(const std::string& word) const {
    return std::find(seen.begin(), seen.end(), word) != seen.end();
  }
};

TEST(PointerRouting, TapOrDragDependsOnTheThreshold) {
  struct Case {
    float threshold, move;
    bool click, drag;
  };
  const Case cases[] = {
      {10, 0, true, false},  {10, 9, true, false},  {10, 11, false, true},
      {40, 30, true, false}, {40, 60, false, true},
  };
  for (const Case& c : cases) {
    UiFixture f;
    f.events->dragThreshold = c.threshold;
    Recorder rec;
    // The box reaches 100 units to each side, so even the 60 pixel move ends on it and a missing
    // click can only come from the drag.
    rec.Attach(f.Box(f.root, "piece", {0, 0}, {200, 200}));
    const Vec2 p = f.At({0, 0});
    f.runner.PointerDown(p);
    f.runner.Step();
    // The distance is added after At, so it is in screen pixels like the threshold. The cases lie
    // on either side of the threshold and leave a move of exactly that length open.
    f.runner.PointerMove(p + Vec2{c.move, 0});
    f.runner.Step();
    f.runner.PointerUp(p + Vec2{c.move, 0});
    f.runner.Step();
    EXPECT_EQ(rec.Saw("piece:click"), c.click) << c.threshold << " / " << c.move;
    EXPECT_EQ(rec.Saw("piece:begin"), c.drag) << c.threshold << " / " << c.move;
    EXPECT_EQ(rec.Saw("piece:end"), c.drag);
    EXPECT_TRUE(rec.Saw("piece:down") && rec.Saw("piece:up"));
  }
}

TEST(PointerRouting, WithoutADragHandlerAFarMoveStillClicksOnlyWhereItWasPressed) {
  UiFixture f;
  Recorder rec;
  // a covers x from -350 to -50 and b from 150 to 250, so a release at -100 is still on a and one
  // at 200 is on b.
  rec.Attach(f.Box(f.root, "a", {-200, 0}, {300, 200}), /*drags=*/false);
  rec.Attach(f.Box(f.root, "b", {200, 0}, {100, 100}), false);
  f.runner.Drag(f.At({-250, 0}), f.At({-100, 0}));  // moved far, still on a
  EXPECT_TRUE(rec.Saw("a:click"));
  rec.seen.clear();
  f.runner.Drag(f.At({-250, 0}), f.At({200, 0}));  // released on b: nobody clicks
  EXPECT_FALSE(rec.Saw("a:click"));
  EXPECT_FALSE(rec.Saw("b:click"));
  EXPECT_FALSE(rec.Saw("b:down"));
}

TEST(PointerRouting, ADragStartedOnOneWidgetDropsOnAnother) {
  UiFixture f;
  Recorder rec;
  rec.Attach(f.Box(f.root, "piece", {-200, 0}, {100, 100}));
  rec.Attach(f.Box(f.root, "cell", {200, 0}, {100, 100}), false, /*drops=*/true);
  f.runner.Drag(f.At({-200, 0}), f.At({200, 0}));
  // The release reports up, then the drop on the target, then the end of the drag, so a drop
  // handler runs before the dragged piece hears that it is over. Comparing the whole list also
  // proves that no click slips in.
  const std::vector<std::string> want = {"piece:down", "piece:begin", "piece:up",
                                         "cell:drop(from piece)", "piece:end"};
  EXPECT_EQ(rec.seen, want);
  // A cancelled drag (focus lost) ends the drag with no drop and no click.
  rec.seen.clear();
  f.runner.PointerDown(f.At({-200, 0}));
  f.runner.Step();
  f.runner.PointerMove(f.At({200, 0}));
  f.runner.Step();
  // The pointer is over the cell here, so a drop would have happened had this been a plain
  // release.
  f.runner.PointerCancel(f.At({200, 0}));
  f.runner.Step();
  // Up arrives on a cancel too, so a handler cannot take it alone as proof of a finished tap.
  const std::vector<std::string> cancelled = {"piece:down", "piece:begin", "piece:up", "piece:end"};
  EXPECT_EQ(rec.seen, cancelled);
}

TEST(PointerRouting, EligibleForClickCanBeRefusedByAHandler) {
  UiFixture f;
  Recorder rec;
  Node* n = f.Box(f.root, "piece", {0, 0}, {100, 100});
  rec.Attach(n, false);
  // A second handler on the same event, run at the press. Clearing the flag there is early enough,
  // since the click is decided at the release.
  n->GetComponent<PointerEvents>()->Down.Add([](PointerData& d) { d.eligibleForClick = false; });
  f.runner.Tap(f.At({0, 0}));
  EXPECT_TRUE(rec.Saw("piece:up"));
  EXPECT_FALSE(rec.Saw("piece:click"));
}

TEST(PointerRouting, BlockingGroupsAndDisabledButtonsStopTaps) {
  struct Case {
    const char* name;
    // The first four values set up the group and its button, the last two say who gets the click.
    // A group or button that is not interactable swallows the tap, so neither counter moves, while
    // a group that ignores taps lets it fall through to "lower".
    bool blocks, interactable, ignores, buttonEnabled;
    bool lowerClicks, upperClicks;
  };
  // "upper" is a button inside a group laid over "lower", a button beneath it.
  const Case cases[] = {
      {"open group", false, true, false, true, false, true},
      {"group not interactable", false, false, false, true, false, false},
      {"group ignores taps", false, true, true, true, true, false},
      {"disabled button still stops the tap", false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    UiFixture f;
    int lower = 0, upper = 0;
    Node* low = f.Box(f.root, "lower", {0, 0}, {300, 300});
    low->AddComponent<Button>().OnClick.Add([&] { ++lower; });
    Node* group = f.root->AddChild("group");
    group->rect.anchorMin = {0, 0};
    group->rect.anchorMax = {1, 1};
    auto& g = group->AddComponent<TapBlockingGroup>();
    g.blocksTaps = c.blocks;
    g.interactable = c.interactable;
    g.ignoresTaps = c.ignores;
    Node* up = f.Box(group, "upper", {0, 0}, {100, 100});
    auto& b = up->AddComponent<Button>();
    b.interactable = c.buttonEnabled;
    b.OnClick.Add([&] { ++upper; });
    f.runner.Tap(f.At({0, 0}));
    EXPECT_EQ(lower, c.lowerClicks ? 1 : 0) << c.name;
    EXPECT_EQ(upper, c.upperClicks ? 1 : 0) << c.name;
  }
  // A blocking group over the whole screen catches taps where it draws nothing.
  UiFixture f;
  int clicks = 0;
  f.Box(f.root, "button", {0, 0}, {300, 300})->AddComponent<Button>().OnClick.Add([&] {
    ++clicks;
  });
  Node* overlay = f.root->AddChild("loading");
  overlay->rect.anchorMin = {0, 0};
  overlay->rect.anchorMax = {1, 1};
  // Left at its default settings, so this also checks that a newly added group blocks.
  overlay->AddComponent<TapBlockingGroup>();
  f.runner.Tap(f.At({0, 0}));
  EXPECT_EQ(clicks, 0);
  overlay->SetActive(false);
  f.runner.Tap(f.At({0, 0}));
  // The count is 1 and not 2: the tap caught by the overlay is lost, not held back until the
  // overlay goes.
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, DrawOrderOverrideDecidesWhoIsOnTop) {
  UiFixture f;
  Recorder rec;
  Node* first = f.Box(f.root, "first", {0, 0}, {200, 200});
  rec.Attach(first, false);
  rec.Attach(f.Box(f.root, "second", {0, 0}, {200, 200}), false);
  f.runner.Tap(f.At({0, 0}));
  EXPECT_TRUE(rec.Saw("second:click"));
  rec.seen.clear();
  // Without an override the later sibling is on top. An order of 1 lifts "first" above it for taps
  // and drawing alike, so what the player sees and what the player hits stay the same.
  first->AddComponent<DrawOrder>().order = 1;
  f.runner.Tap(f.At({0, 0}));
  EXPECT_TRUE(rec.Saw("first:click"));
  EXPECT_FALSE(rec.Saw("second:click"));
  // and it is drawn last
  gfx::DrawList list;
  BuildDrawList(f.scene, list);
  // Both boxes start out white; red makes the picture of "first" recognisable in the list, whose
  // last command is the topmost one.
  first->GetComponent<Picture>()->color = {1, 0, 0, 1};
  gfx::DrawList after;
  BuildDrawList(f.scene, after);
  EXPECT_EQ(after.commands().back().paint.color, (Color{1, 0, 0, 1}));
}

TEST(PointerRouting, ButtonShowsPressedLookWhileHeldAndClicksOnRelease) {
  UiFixture f;
  Node* n = f.Box(f.root, "play", {0, 0}, {200, 80});
  auto& b = n->AddComponent<Button>();
  int clicks = 0;
  b.OnClick.Add([&] { ++clicks; });
  f.runner.PointerDown(f.At({0, 0}));
  f.runner.Step();
  EXPECT_TRUE(b.IsPressed());
  // The pressed look sits in stateTint, apart from the picture's own colour, so a release can put
  // the normal tint back without losing that colour.
  EXPECT_EQ(n->GetComponent<Picture>()->stateTint, b.pressedTint);
  f.runner.PointerUp(f.At({0, 0}));
  f.runner.Step();
  EXPECT_FALSE(b.IsPressed());
  EXPECT_EQ(n->GetComponent<Picture>()->stateTint, b.normalTint);
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, DragsFlingsStaysInBoundsAndLetsChildButtonsClick) {
  UiFixture f;
  Node* view = f.root->AddChild("view");
  view->rect.size = {400, 600};
  auto& sv = view->AddComponent<ScrollView>();
  Node* content = view->AddChild("content");
  // Hung from the view's top: localPosition.y is 0 when the tops meet and grows as the content
  // scrolls up.
  content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1.0f};
  content->rect.pivot = {0.5f, 1.0f};
  content->rect.size = {400, 2000};
  sv.content = content;
  int clicks = 0;
  // Placed from the content's centre, which is 1000 below its top, so y 900 is 100 below the top.
  // The view's top is at canvas y 300, which puts the item at 200, where the tap goes.
  Node* item = f.Box(content, "item", {0, 900}, {300, 100});  // near the top of the content
  item->AddComponent<Button>().OnClick.Add([&] { ++clicks; });
  Node* hidden = f.Box(content, "hidden", {0, -900}, {300, 100});  // far below the viewport
  // Adding 100 tells a wrong click on this button apart from a second click on the item.
  hidden->AddComponent<Button>().OnClick.Add([&] { clicks += 100; });

  f.runner.Tap(f.At({0, 200}));
  EXPECT_EQ(clicks, 1);
  f.runner.Tap(f.At({0, 200 - 1800}));  // outside the viewport: cut away, not tappable
  EXPECT_EQ(clicks, 1);

  // Dragging up (screen y smaller) scrolls the content up; starting on the button does
  // not click it.
  f.runner.Drag(f.At({0, 200}), f.At({0, 400}), 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(content->localPosition.y, 150.0f);
  const float afterDrag = content->localPosition.y;
  f.runner.Step(5);
  EXPECT_GT(content->localPosition.y, afterDrag);  // the fling carries on
  f.runner.Step(120);
  // The velocity must reach exactly zero within these four seconds, not just become small, or the
  // content would keep creeping and the position check below would fail.
  EXPECT_EQ(sv.velocity().y, 0.0f);
  const float rest = content->localPosition.y;
  f.runner.Step(10);
  EXPECT_EQ(content->localPosition.y, rest);

  // Dragging far down cannot pull the content's top below the viewport's top.
  for (int i = 0; i < 3; ++i) f.runner.Drag(f.At({0, 250}), f.At({0, -250}), 3);
  // Gives the content time to settle before its resting place is read.
  f.runner.Step(60);
  EXPECT_FLOAT_EQ(content->localPosition.y, 0.0f);
  // And far up stops with the content's bottom on the viewport's bottom.
  for (int i = 0; i < 6; ++i) f.runner.Drag(f.At({0, -250}), f.At({0, 250}), 3);
  f.runner.Step(60);
  // Six drags of 500 far exceed the travel of 2000 - 600 = 1400, so only the bound can stop the
  // content here.
  EXPECT_FLOAT_EQ(content->localPosition.y, 2000.0f - 600.0f);
}

TEST(Canvas, ScreenToWorldKeepsSixteenUnitsPerCellOnAnyScreen) {
  struct Case {
    int w, h;
    float pixelsPerCell;
  };
  // The scale is the smaller of width / 720 and height / 1280, times 90 pixels. For 1080 x 2340
  // the width decides, 1.5 * 90 = 135; for 1920 x 1080 the height does, 0.84375 * 90 = 75.9375.
  const Case cases[] = {
      {720, 1280, 90}, {1440, 2560, 180}, {1080, 2340, 135}, {1920, 1080, 75.9375f}};
  for (const Case& c : cases) {
    UiFixture f(c.w, c.h);
    const Vec2 centre{static_cast<float>(c.w) * 0.5f, static_cast<float>(c.h) * 0.5f};
    const Vec2 w0 = f.canvas->ScreenToWorld(centre);
    EXPECT_NEAR(w0.x, 0.0f, 1e-3f);
    EXPECT_NEAR(w0.y, 0.0f, 1e-3f);
    const Vec2 right = f.canvas->ScreenToWorld(centre + Vec2{c.pixelsPerCell, 0});
    EXPECT_NEAR(right.x, kWorldUnitsPerCell, 1e-2f) << c.w << "x" << c.h;
    const Vec2 up = f.canvas->ScreenToWorld(centre - Vec2{0, c.pixelsPerCell * 0.5f});
    EXPECT_NEAR(up.y, kWorldUnitsPerCell * 0.5f, 1e-2f);  // screen y down is world y up
    // Half a cell right and half a cell down in world units; the y offset turns positive because
    // screen y grows downwards.
    const Vec2 back = f.canvas->WorldToScreen({8, -8});
    EXPECT_NEAR(back.x, centre.x + c.pixelsPerCell * 0.5f, 1e-2f);
    EXPECT_NEAR(back.y, centre.y + c.pixelsPerCell * 0.5f, 1e-2f);
  }
  // A board cell node: its world position is what the drag snapping compares.
  UiFixture f;
  Node* board = f.root->AddChild("board");
  board->localScale = {0.9f, 0.9f, 1};  // 100 scene units per cell -> 90 canvas units
  Node* cell = board->AddChild("cell");
  cell->localPosition = {-350, -350};  // cell [0, 0] of an 8 x 8 board centred on the canvas
  // The board's scale counts: -350 * 0.9 = -315 canvas units, which at 90 per cell is -3.5 cells,
  // or -56 world units.
  const Vec2 w = f.canvas->NodeWorldPosition(*cell);
  EXPECT_NEAR(w.x, -3.5f * kWorldUnitsPerCell, 1e-3f);
  EXPECT_NEAR(w.y, -3.5f * kWorldUnitsPerCell, 1e-3f);
  // The way back has to undo the board's scale as well, giving -350 and not -315.
  const Vec2 local = f.canvas->ScreenToLocal(*board, f.canvas->WorldToScreen(w));
  EXPECT_NEAR(local.x, -350.0f, 1e-2f);
}

}  // namespace
}  // namespace tavlo::ui

namespace tavlo::ui {
namespace {

TEST(PointerRouting, ASecondEventSystemRoutesNothing) {
  UiFixture f;
  // The fixture already put an event system on the root. This one warns once and stays idle; if it
  // routed too, the single tap below would count twice.
  f.root->AddChild("extra")->AddComponent<EventSystem>();
  EXPECT_EQ(f.runner.log().Count(LogLevel::Warning), 1);
  int clicks = 0;
  f.Box(f.root, "b", {0, 0}, {100, 100})
      ->AddComponent<PointerEvents>()
      .Click.Add([&](PointerData&) { ++clicks; });
  f.runner.Tap(f.At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tavlo::ui

namespace tavlo::ui {
namespace {

TEST(Canvas, TurnedNodesAreTappedAndDrawnAsTheyLook) {
  UiFixture f;
  Node* n = f.Box(f.root, "diamond", {0, 0}, {200, 200});
  // In degrees. The turned square's corners lie 100 * sqrt(2), about 141, out along the axes, so
  // (0, 130) is inside it although the unturned square ends at 100. At (95, 95) the coordinates
  // add up to 190, more than 141, so that point is outside.
  n->localRotation = 45.0f;
  n->AddComponent<Button>();
  // A point inside the square's bounding box but outside the turned square.
  EXPECT_EQ(f.events->HitTest(f.At({0, 130})).node, n);
  EXPECT_EQ(f.events->HitTest(f.At({95, 95})).node, nullptr);
  gfx::DrawList list;
  BuildDrawList(f.scene, list);
  ASSERT_EQ(list.size(), 1u);
  // The turned box must reach the renderer with its true outline, since an upright rectangle would
  // not match what HitTest accepts.
  EXPECT_EQ(list.commands()[0].kind, gfx::CommandKind::Polygon);
}

}  // namespace
}  // namespace tavlo::ui
