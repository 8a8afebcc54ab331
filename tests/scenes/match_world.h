#pragma once
// A headless game: the objects that outlive scene changes, the real game scene built
// from a small content set written here, a fixed frame time, and helpers that give move
// orders through the sides and the board and read pieces back by id.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "scenes/persistent_objects.h"

namespace tavlo {
class GameParameter;
}

namespace tavlo::testing {

struct Placement {
  PieceType type;
  int x, y;
  bool white;
};

// A level of the test content. Pieces move fast and cool down for 1 s, so matches are
// short; every piece's values come from the piece tables.
LevelData& AddLevel(Content& content, std::string name, GameObjective objective,
                    std::vector<Placement> pieces, int winCount = 1);
std::shared_ptr<Content> MakeTestContent();

class MatchWorld {
 public:
  // Builds the persistent objects over `content` and opens `level` in the game scene.
  MatchWorld(std::shared_ptr<Content> content, const std::string& level, uint64_t seed = 7,
             const std::function<void(GameParameter&)>& configure = nullptr);
  ~MatchWorld();

  Scene scene;
  MemoryStore store;
  Runner runner{scene};
  PersistentObjects objects;
  std::shared_ptr<Content> content;

  FlowController& flow() const;
  PieceBase* Piece(const std::string& id) const;  // also hidden ones; none once destroyed
  // Steps until play runs (set-up, cards and countdown over); false if it never does.
  bool StepUntilPlaying(int maxFrames = 30 * 30);
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);
  // A move order of the piece's side, as a tap would give it.
  void Order(const std::string& id, int x, int y);
  std::vector<std::string> EventLog() const;
  bool InMenu() const { return scene.name() == "scn_menu"; }
};

}  // namespace tavlo::testing
