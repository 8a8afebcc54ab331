// The main menu's ring of modes on the real scene: the arrows from an angle between
// items, drags that snap back or reach the neighbour (never further), a tap after a drag,
// a drag on a screen with no width, and the projection that puts the front item in front.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.h"
#include "menus/main_menu_selector.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

class MenuRing : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      MenuWorld first(&ownStore);
      first.Start();
    }  // the first start's guidance is over
    w.Start();
    ring = w.nav()._mainMenuSelector.Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    n = static_cast<int>(ring->_items.size());
    s = ring->Step();
    ASSERT_GE(n, 4);
  }
  void Turned() {
    ASSERT_TRUE(w.runner.StepUntil([&] { return !ring->IsTurning(); }, 60));
  }
  Vec2 RingPoint() const { return w.ScreenPoint(*w.At("View/Screens/MainMenu/Ring")); }

  MemoryStore ownStore;
  MenuWorld w{&ownStore};
  MainMenuSelector* ring = nullptr;
  int n = 0, s = 0;
};

TEST_F(MenuRing, ArrowsFromTenDegreesStepOneItemEachWay) {
  ring->SetRingAngle(10.0f);
  ring->OnClickNext();
  Turned();
  EXPECT_FLOAT_EQ(ring->RawAngle(), static_cast<float>(s));
  EXPECT_EQ(ring->ItemIndex(), 1);

  ring->SetRingAngle(10.0f);
  ring->OnClickPrevious();
  Turned();
  EXPECT_FLOAT_EQ(ring->RawAngle(), static_cast<float>(-s));
  EXPECT_EQ(ring->ItemIndex(), n - 1);

  // The arrow buttons themselves, by taps.
  w.Tap("View/Screens/MainMenu/Next");
  Turned();
  EXPECT_EQ(ring->ItemIndex(), 0);
}

TEST_F(MenuRing, ADragSnapsBackUnderTheThresholdAndMovesOneItemPastIt) {
  // One pixel turns the ring by one degree here, so the angles are exact.
  w.screen = {1024, 1820};
  ring->_sensitivity = 1024.0f;
  struct Case {
    float degrees;  // how far the drag turns the ring (a leftward drag turns it up)
    int index;
  };
  const Case cases[] = {{20.0f, 0}, {20.5f, 1}, {200.0f, 1}, {-20.5f, n - 1}, {-200.0f, n - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    ring->SetRingAngle(0.0f);
    w.runner.Step();
    w.DragBy(RingPoint(), -c.degrees, 4);
    Turned();
    EXPECT_EQ(ring->ItemIndex(), c.index);
    const float expected =
        c.index == 0 ? 0.0f : (c.degrees > 0 ? 1.0f : -1.0f) * static_cast<float>(s);
    EXPECT_FLOAT_EQ(ring->RawAngle(), expected);
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu) << "a drag is never a tap";
  }
}

TEST_F(MenuRing, ADragOnAScreenWithNoWidthDoesNotTurnIt) {
  w.DragBy(RingPoint(), -120.0f, 3);  // 25 degrees: to the next item
  Turned();
  const float before = ring->RawAngle();
  const int index = ring->ItemIndex();
  w.screen = {0, 0};  // a minimised window
  w.DragBy({100, 100}, -300.0f, 3);
  Turned();
  EXPECT_TRUE(std::isfinite(ring->RawAngle()));
  EXPECT_FLOAT_EQ(ring->RawAngle(), before);
  EXPECT_EQ(ring->ItemIndex(), index);
  w.screen = {720, 1280};  // and back
  w.runner.Step();
  w.DragBy(RingPoint(), -120.0f, 3);
  Turned();
  EXPECT_EQ(ring->ItemIndex(), (index + 1) % n);
}

TEST_F(MenuRing, TheFrontItemIsDrawnInFrontAndATapOnItRunsItsAction) {
  ring->OnClickNext();
  Turned();
  ASSERT_EQ(ring->ItemIndex(), 1);
  Node* front = ring->_items[1].Get();
  EXPECT_EQ(front->SiblingIndex(), static_cast<int>(front->parent()->ChildCount()) - 1);
  EXPECT_NEAR(front->localPosition.x, 0.0f, 0.01f);
  for (int i = 0; i < n; ++i)
    if (i != 1) {
      EXPECT_LT(ring->_items[static_cast<size_t>(i)]->localScale.x, front->localScale.x);
    }
  // A tap on a side item turns it to the front; a tap on the front item runs it.
  w.TapNode(*ring->_items[2].Get());
  Turned();
  EXPECT_EQ(ring->ItemIndex(), 2);
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  ring->OnClickPrevious();
  Turned();
  w.TapNode(*front);
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::StoryMode) << "item 1 is the story";
}

TEST_F(MenuRing, AFrontItemWithoutAnActionDoesNothing) {
  ring->_onItemClick.resize(1);
  ring->OnClickNext();
  Turned();
  ring->OnClickSelected();
  w.runner.Step();
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Warning, "has no action"));
}

}  // namespace
}  // namespace tavlo::testing
