/*
 * Checks that handles and scene lookups stop seeing a node or component as soon as Destroy is
 * called, while removal from the scene is checked after Runner::Step. It also covers handle
 * conversion to a base type and the empty handle.
 */
#include <gtest/gtest.h>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

struct Marker : Component {
  int value = 0;
};

TEST(Handle, ReadsNoneFromTheMomentOfDestroyAndLookupsSkipIt) {
  Scene scene;
  Runner runner(scene);
  Node* parent = scene.CreateNode("parent");
  parent->tag = "t";
  Node* child = parent->AddChild("child");
  auto& m = child->AddComponent<Marker>();
  Handle<Node> hp(parent);
  Handle<Marker> hm(&m);
  ASSERT_TRUE(hp && hm);

  scene.Destroy(parent);
  // Still in memory until the frame ends, but dead to every lookup.
  EXPECT_FALSE(hp);
  // Only the parent was passed to Destroy; the marker sits on its child, so the whole subtree
  // reads as dead.
  EXPECT_FALSE(hm);
  EXPECT_EQ(hm.Get(), nullptr);
  // Passing true lets inactive objects through, so null here comes from the destroy alone.
  EXPECT_EQ(scene.FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(scene.FindWithTag("t"), nullptr);
  EXPECT_EQ(scene.FindNode("child"), nullptr);
  runner.Step();
  EXPECT_FALSE(hm);
  EXPECT_TRUE(scene.roots().empty());
}

TEST(Handle, DestroyingOneComponentKeepsTheNode) {
  Scene scene;
  Runner runner(scene);
  Node* n = scene.CreateNode("n");
  auto& a = n->AddComponent<Marker>();
  Handle<Marker> ha(&a);
  scene.Destroy(&a);
  EXPECT_FALSE(ha);
  EXPECT_EQ(n->GetComponent<Marker>(), nullptr);
  runner.Step();
  EXPECT_TRUE(n->components().empty());
  EXPECT_TRUE(Handle<Node>(n));
}

TEST(Handle, ConvertsToBaseAndComparesByObject) {
  Scene scene;
  auto& m = scene.CreateNode("n")->AddComponent<Marker>();
  Handle<Marker> hm(&m);
  Handle<Component> hc = hm;
  EXPECT_EQ(hc.Get(), static_cast<Component*>(&m));
  Handle<Marker> none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none == hm);
}

}  // namespace
}  // namespace tavlo
