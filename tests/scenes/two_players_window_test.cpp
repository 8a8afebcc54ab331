// Two players in the desktop window: the real window loop (SDL's offscreen driver) over
// the real game scene, with two SDL touch fingers down at once, one in each half. The
// fingers wait for play to begin, not for a time, so the outcome never rests on the clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/device_services.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/ui/canvas.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "scenes/match_world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The system libraries SDL loads for its video driver keep a few allocations of their
// own; they are not ours to free, so the leak check skips them.
struct LeakCheckPause {
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {};
#endif

namespace tavlo::testing {
namespace {

using P = PieceType;

// Runs inside the window's frames: answers the cards, then, once play runs, moves two SDL
// fingers at once and closes the window when `done` holds.
class FingerScript : public Component {
 public:
  std::function<bool()> done;
  struct Finger {
    SDL_FingerID id;
    int fromX, fromY, toX, toY;
  };
  std::vector<Finger> fingers;

 protected:
  void Update() override {
    FlowController* flow = FlowController::Instance();
    if (!flow) return;
    if (step_ == 0) {
      if (auto* o = scene().FindObjectOfType<InGameObjectiveController>(true))
        if (InGameIntro* card = o->CurrentCard()) card->OnDismiss();
      if (flow->GamePaused()) return;
    }
    constexpr int kSteps = 6;
    if (step_ <= kSteps + 1) {
      const Uint32 type = step_ == 0        ? SDL_FINGERDOWN
                          : step_ <= kSteps ? SDL_FINGERMOTION
                                            : SDL_FINGERUP;
      const float t = static_cast<float>(std::min(step_, kSteps)) / kSteps;
      for (const Finger& f : fingers) {
        const Vec2 a = At(f.fromX, f.fromY), b = At(f.toX, f.toY);
        const Vec2 p = a + (b - a) * t;
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = f.id;
        e.tfinger.x = p.x / Screen().x;
        e.tfinger.y = p.y / Screen().y;
        SDL_PushEvent(&e);
      }
      ++step_;
      return;
    }
    if (done && done())
      if (auto* device = scene().Service<DeviceServices>()) device->Quit();
  }

 private:
  ui::Canvas* Canvas() const {
    Node* root = scene().FindNode("MainCanvas");
    return root ? root->GetComponent<ui::Canvas>() : nullptr;
  }
  Vec2 Screen() const { return Canvas()->ScreenSize(); }
  Vec2 At(int x, int y) const {
    Board* board = scene().FindObjectOfType<Board>();
    ui::Canvas* c = Canvas();
    return c->WorldToScreen(c->NodeWorldPosition(board->Cell(x, y)->node()));
  }
  int step_ = 0;
};

TEST(TwoPlayersWindow, TwoTouchFingersMoveOneTowerOfEachSideAtOnce) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  [[maybe_unused]] LeakCheckPause pause;
  auto content = MakeTestContent();
  AddLevel(*content, "towers", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Tower, 0, 0, true},
            {P::King, 4, 7, false},
            {P::Tower, 7, 7, false}});
  MatchWorld w(content, "towers", 7, [](GameParameter& p) { p.TwoPlayers = true; });
  platform::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.quitAfterSeconds = 60.0;  // a bound only: the script closes the window itself
  auto window = platform::SdlWindow::Open(w.scene, options);
  ASSERT_TRUE(window.ok()) << window.error();
  Node* n = w.scene.CreateNode("Fingers");
  auto& script = n->AddComponent<FingerScript>();
  // White's from below, black's from above; five cells, well past the drag threshold
  // however large the window turns out.
  script.fingers = {{70, 0, 0, 0, 5}, {90, 7, 7, 7, 2}};
  auto arrived = [&] {
    PieceBase* white = w.Piece("Tower0white");
    PieceBase* black = w.Piece("Tower0black");
    Board* board = w.scene.FindObjectOfType<Board>();
    return white && black && board->Cell(0, 5)->OccupyingPiece() == white &&
           board->Cell(7, 2)->OccupyingPiece() == black;
  };
  script.done = arrived;
  EXPECT_EQ((*window)->Run(), 0);
  EXPECT_TRUE(arrived());
  std::vector<std::string> orders;
  for (const std::string& line : w.EventLog())
    if (line.find(" order ") != std::string::npos)
      orders.push_back(line.substr(line.find(" order ")));
  EXPECT_EQ(orders,
            (std::vector<std::string>{" order Tower0white -> 0,5", " order Tower0black -> 7,2"}));
}

}  // namespace
}  // namespace tavlo::testing
