/*
 * Compares the flow's win counts with last frame's copies to find who won the latest round, then
 * rewrites the active titles with that side's text on each frame.
 */
#include "match/flow/two_player_titles.h"

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/view_slots.h"

namespace tavlo {

void TwoPlayerTitles::LateUpdate() {
  FlowController* flow = FindCached(scene(), _flow);
  if (!flow || !flow->TwoPlayers()) return;
  // A round's end raises one side's count; a retry sets both back to 0.
  const int white = flow->WhiteWinCount(), black = flow->BlackWinCount();
  // From 1:0 to 1:1 only black's count rose, so black won; a drop to 0:0 keeps the last winner.
  if (white > _white || black > _black) {
    _hasWinner = true;
    _lastWinnerWhite = white > _white;
  }
  // Stored on a drop too, so the first win after a retry counts as a rise.
  _white = white;
  _black = black;
  if (!_hasWinner) return;
  if (TextSlot* t = _bannerText.Get(); t && t->node().activeInHierarchy())
    t->text =
        Localize(_lastWinnerWhite ? "txt_twoplayers_round_white" : "txt_twoplayers_round_black");
  if (TextSlot* t = _outroTitle.Get(); t && t->node().activeInHierarchy())
    t->text =
        Localize(_lastWinnerWhite ? "txt_twoplayers_white_wins" : "txt_twoplayers_black_wins");
}

}  // namespace tavlo
