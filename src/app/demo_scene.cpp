/*
 * Registers a scene whose builder makes a root with a narrator and eight spinning children. The
 * narrator runs a repeating call and a routine side by side, and the two meet in a shared tick
 * counter.
 */
#include "app/demo_scene.h"

#include <string>

namespace tavlo {
namespace {

class Orbit : public Component {
 public:
  float speed = 90.0f;

 protected:
  // Scaling by the frame's time makes speed a rate per second, whatever the frame rate.
  void Update() override { node().localRotation += speed * time().deltaTime; }
};

class Narrator : public Component {
 protected:
  void Start() override {
    StartRoutine(Tell());
    InvokeRepeating("tick", 1.0, 1.0, [this] {
      log().Info("demo: " + std::to_string(++ticks_) + " s of engine time");
    });
  }

 private:
  Routine Tell() {
    log().Info("demo: the scene has started");
    co_await WaitSeconds{2.0};
    log().Info("demo: a routine waited two seconds");
    // The repeating call raises ticks_, and this condition lets the routine go on once it reaches
    // 3.
    co_await WaitUntil{[this] { return ticks_ >= 3; }};
    log().Info("demo: three ticks have passed");
  }
  int ticks_ = 0;
};

}  // namespace

void RegisterDemoScene(Scene& scene) {
  scene.RegisterScene("scn_demo", [](Scene& s) {
    Node* root = s.CreateNode("DemoRoot");
    root->AddComponent<Narrator>();
    for (int i = 0; i < 8; ++i) {
      Node* n = root->AddChild("Spinner_" + std::to_string(i));
      n->localPosition = {static_cast<float>(i) * 10.0f, 0.0f};
      // Speeds run from 30 for i = 0 to 240 for i = 7, replacing the default of 90.
      n->AddComponent<Orbit>().speed = 30.0f * static_cast<float>(i + 1);
    }
  });
}

}  // namespace tavlo
