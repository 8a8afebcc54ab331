/*
 * Exercises the scene as a container: lookups by type and tag, building nodes from named
 * templates, switching between registered scenes, and parenting. Scenes and templates are
 * registered as functions under a name, and asking for a known name runs the function, at once for
 * Instantiate and LoadSceneNow, at frame end for LoadScene. Counters captured by the scene
 * functions show which ones ran.
 */
#include <gtest/gtest.h>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

struct Tagged : Component {
  int id = 0;
};

struct Counter : Component {
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void Destroyed() override { ++*destroyed; }
};

TEST(Scene, FindByTypeAndTagInCreationOrderSkippingInactive) {
  Scene scene;
  Node* a = scene.CreateNode("a");
  a->tag = "piece";
  a->AddComponent<Tagged>().id = 1;
  Node* b = scene.CreateNode("b");
  b->tag = "piece";
  b->AddComponent<Tagged>().id = 2;
  EXPECT_EQ(scene.FindObjectOfType<Tagged>()->id, 1);
  a->SetActive(false);
  EXPECT_EQ(scene.FindObjectOfType<Tagged>()->id, 2);
  // Passing true includes inactive nodes, so a is found first again.
  EXPECT_EQ(scene.FindObjectOfType<Tagged>(true)->id, 1);
  EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true).size(), 2u);
  // Node a is still inactive, and the tag search skips it.
  EXPECT_EQ(scene.FindAllWithTag("piece").size(), 1u);
}

TEST(Scene, InstantiateByTemplateNameAndUnknownNameLogsAnError) {
  Scene scene;
  Runner runner(scene);
  scene.templates().Register("cell", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("Cell", parent);
    n->AddComponent<Tagged>().id = 7;
    return n;
  });
  Node* root = scene.CreateNode("root");
  Node* cell = scene.Instantiate("cell", root);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->parent(), root);
  EXPECT_EQ(cell->GetComponent<Tagged>()->id, 7);
  EXPECT_EQ(scene.Instantiate("nope"), nullptr);
  EXPECT_TRUE(runner.log().Contains(LogLevel::Error, "no object template named \"nope\""));
}

TEST(Scene, LoadHappensAtFrameEndKeepsChosenNodesAndRefusesASecondRequest) {
  Scene scene;
  Runner runner(scene);
  int builtMenu = 0, builtGame = 0, destroyed = 0;
  scene.RegisterScene("scn_menu", [&](Scene& s) {
    ++builtMenu;
    s.CreateNode("MenuRoot")->AddComponent<Counter>(&destroyed);
  });
  scene.RegisterScene("scn_game", [&](Scene& s) {
    ++builtGame;
    s.CreateNode("GameRoot");
  });
  ASSERT_TRUE(scene.LoadSceneNow("scn_menu"));
  Node* kept = scene.CreateNode("Services");
  kept->AddComponent<Counter>(&destroyed);
  scene.DontDestroyOnLoad(kept);

  EXPECT_TRUE(scene.LoadScene("scn_game"));
  EXPECT_FALSE(scene.LoadScene("scn_menu"));
  EXPECT_TRUE(runner.log().Contains(LogLevel::Warning, "second request is ignored"));
  EXPECT_NE(scene.FindNode("MenuRoot"), nullptr);  // nothing happens before the frame ends
  runner.Step();
  EXPECT_EQ(scene.name(), "scn_game");
  EXPECT_EQ(builtGame, 1);
  EXPECT_EQ(builtMenu, 1);
  // Both MenuRoot and Services carry a Counter on this same int, so 1 means that only MenuRoot was
  // destroyed.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scene.FindNode("MenuRoot"), nullptr);
  EXPECT_NE(scene.FindNode("Services"), nullptr);
  EXPECT_NE(scene.FindNode("GameRoot"), nullptr);
  // The earlier request was carried out by Step, so this refusal comes from the unregistered name.
  EXPECT_FALSE(scene.LoadScene("scn_missing"));
}

TEST(Scene, ParentingKeepsWorldPositionAndSiblingOrder) {
  Scene scene;
  Node* board = scene.CreateNode("board");
  board->localPosition = {100, 50};
  board->localScale = {1, -1, 1};
  Node* piece = scene.CreateNode("piece");
  piece->localPosition = {130, 70};
  piece->SetParent(board, true);
  EXPECT_FLOAT_EQ(piece->localPosition.x, 30);
  // World 70 under a board at y 50 with scale -1 gives (70 - 50) / -1 = -20; going back, 50 + -1 *
  // -20 = 70.
  EXPECT_FLOAT_EQ(piece->localPosition.y, -20);
  EXPECT_FLOAT_EQ(piece->WorldPosition().y, 70);
  Node* second = board->AddChild("second");
  // Added after piece, second moves to the front and piece ends at index 1.
  second->SetAsFirstSibling();
  EXPECT_EQ(board->Child(0), second);
  EXPECT_EQ(piece->SiblingIndex(), 1);
  EXPECT_EQ(board->Find("piece"), piece);
}

}  // namespace
}  // namespace tavlo
