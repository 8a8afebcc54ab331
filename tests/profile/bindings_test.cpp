/*
 * Puts the name, rating and rank-colour bindings on fake labels and a fake image, then changes the
 * live profile and checks what they show. A save raises the refresh that makes the bindings read
 * the profile again.
 */
#include <gtest/gtest.h>

#include "engine/core/color_target.h"
#include "profile/profile_bindings.h"
#include "profile_world.h"

namespace tavlo::testing {
namespace {

class FakeImage : public Component, public ColorTarget {
 public:
  Color color;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

TEST(Bindings, LabelsFollowTheCurrentProfileOnEveryRefresh) {
  ProfileWorld world;
  world.StartApp();
  world.runner.Step(10);
  Node* n = world.scene.CreateNode("labels");
  FakeLabel *name, *rating;
  FakeImage* image;
  {
    Scene::BuildBatch batch(world.scene);
    Node* a = n->AddChild("name");
    name = &a->AddComponent<FakeLabel>();
    a->AddComponent<ShowPlayerName>();
    Node* b = n->AddChild("rating");
    rating = &b->AddComponent<FakeLabel>();
    b->AddComponent<ShowPlayerRating>()._showClassName = true;
    image = &b->AddComponent<FakeImage>();
    b->AddComponent<UseRankColor>();
  }
  world.runner.Step();
  EXPECT_EQ(name->text, world.profile().DisplayName);
  EXPECT_EQ(rating->text, "Pawn rank: 0");
  EXPECT_FLOAT_EQ(image->color.g, 0.25f);

  // Plain field writes show nothing by themselves. The checks follow the save with no frame
  // between, so the refresh has to reach the bindings inside the save call.
  world.profile().DisplayName = "Renamed";
  world.profile().rating = 1500;
  world.data().SaveArmyProfile();  // raises the refresh
  EXPECT_EQ(name->text, "Renamed");
  EXPECT_EQ(rating->text, "Queen rank: 1500");
  EXPECT_FLOAT_EQ(image->color.g, 0.8f);

  // The frame lets the destruction take effect before the next save raises the refresh.
  world.scene.Destroy(n);
  world.runner.Step();
  world.data().SaveArmyProfile();  // no listener left behind
  EXPECT_EQ(world.data().OnUserDataRefreshed.Count(), 0u);
}

}  // namespace
}  // namespace tavlo::testing
