/*
 * Records hook calls as strings in one shared list and compares it with the expected order, so a
 * missing, repeated or misplaced hook shows up. Nodes are built by hand, Runner::Step drives the
 * frames, and Recorder writes "id:hook" for what it receives. Tests that clear the list first do
 * so to drop the hooks that ran while the scene was set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* out, std::string id = "c")
      : out_(out), id_(std::move(id)) {}
  bool destroySelfInUpdate = false;

 protected:
  void Created() override { Add("created"); }
  void Enabled() override { Add("enabled"); }
  void Start() override { Add("start"); }
  void Update() override {
    Add("update");
    // Destroys the node that owns this component while its Update is still on the stack, so the
    // component must stay in memory until the call returns.
    if (destroySelfInUpdate) scene().Destroy(&node());
  }
  void LateUpdate() override { Add("late"); }
  void Disabled() override { Add("disabled"); }
  void Destroyed() override { Add("destroyed"); }

 private:
  void Add(const char* what) { out_->push_back(id_ + ":" + what); }
  std::vector<std::string>* out_;
  std::string id_;
};

TEST(Lifecycle, HooksRunInOrderAndEachEndHookOnce) {
  std::vector<std::string> calls;  // outlives the scene, whose teardown calls end hooks
  Scene scene;
  Runner runner(scene);
  Node* n = scene.CreateNode("n");
  n->AddComponent<Recorder>(&calls);
  EXPECT_EQ(calls, (std::vector<std::string>{"c:created", "c:enabled"}));
  runner.Step();
  runner.Step();
  scene.Destroy(n);
  scene.Destroy(n);  // a second destroy changes nothing
  runner.Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"c:created", "c:enabled", "c:start", "c:update", "c:late",
                                      "c:update", "c:late", "c:disabled", "c:destroyed"}));
}

TEST(Lifecycle, BuildBatchDefersCreatedUntilFieldsAreSet) {
  std::vector<std::string> calls;  // outlives the scene, whose teardown calls end hooks
  Scene scene;
  {
    Scene::BuildBatch batch(scene);
    scene.CreateNode("a")->AddComponent<Recorder>(&calls, "a");
    scene.CreateNode("b")->AddComponent<Recorder>(&calls, "b");
    // Without the batch, AddComponent would already have run Created and Enabled, as the test
    // above shows; here they wait for the batch to leave scope, then run node by node.
    EXPECT_TRUE(calls.empty());
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnables) {
  std::vector<std::string> calls;  // outlives the scene, whose teardown calls end hooks
  Scene scene;
  Runner runner(scene);
  Node* parent = scene.CreateNode("p");
  Node* child = parent->AddChild("c");
  child->AddComponent<Recorder>(&calls);
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  runner.Step();  // no update while inactive
  parent->SetActive(true);
  // No step ran before the deactivation, so Start is still owed and comes after the second
  // enabled.
  runner.Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"c:disabled", "c:enabled", "c:start", "c:update", "c:late"}));
}

TEST(Lifecycle, ComponentDestroyedInsideItsOwnUpdate) {
  std::vector<std::string> calls;  // outlives the scene, whose teardown calls end hooks
  Scene scene;
  Runner runner(scene);
  Node* a = scene.CreateNode("a");
  auto& ra = a->AddComponent<Recorder>(&calls, "a");
  // Setting this after AddComponent is early enough, because Update first runs inside Step.
  ra.destroySelfInUpdate = true;
  scene.CreateNode("b")->AddComponent<Recorder>(&calls, "b");
  Handle<Node> ha(a);
  calls.clear();
  runner.Step();
  EXPECT_FALSE(ha);
  // a's own late update is skipped; b still runs its whole frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:update", "b:start", "b:update", "b:late",
                                             "a:disabled", "a:destroyed"}));
  runner.Step();
  EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST(Lifecycle, ComponentsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* out;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      scene().CreateNode("late")->AddComponent<Recorder>(out, "late");
    }
  };
  std::vector<std::string> calls;  // outlives the scene, whose teardown calls end hooks
  Scene scene;
  Runner runner(scene);
  // The out pointer has no initial value, so it must be set before the first Step, where Update
  // reads it.
  scene.CreateNode("s")->AddComponent<Spawner>().out = &calls;
  runner.Step();
  // Created and Enabled run inside AddComponent, during the spawner's Update; Start, Update and
  // LateUpdate are held back to the next step.
  EXPECT_EQ(calls, (std::vector<std::string>{"late:created", "late:enabled"}));
  runner.Step();
  EXPECT_EQ(calls.back(), "late:late");
}

}  // namespace
}  // namespace tavlo
