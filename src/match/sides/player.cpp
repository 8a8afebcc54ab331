/*
 * Runs one side through a match: it builds the army, places it, passes on taps and move orders,
 * and handles losses. Start picks the side's name and crown, then DoInitPieces finds the PieceSet
 * and fills it. PlacePieces must come after that, since it does nothing without an active set.
 * Building and placing both derive piece ids by counting the level's placements in order, and this
 * is how they agree on which piece belongs to which cell. Reset builds again for a new round and
 * keeps the survivors. RemovePiece takes a captured piece out and tests the level's objective.
 */
#include "match/sides/player.h"

#include <map>

#include "content/game_data_manager.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/skill_controller.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/computer_opponent.h"
#include "match/sides/piece_set.h"
#include "profile/user_data_manager.h"

namespace tavlo {

GameParameter* Player::Parameter() {
  return FindCached(scene(), _parameter);
}
FlowController* Player::Flow() {
  return FindCached(scene(), _flowController);
}

// Keeps the level's order, which the callers rely on: a piece's index is its position among
// placements of the same type, so reordering this list would give pieces other ids.
std::vector<PieceParameterData> Player::OwnPlacements() const {
  std::vector<PieceParameterData> out;
  const GameParameter* p = scene().FindObjectOfType<GameParameter>(true);
  if (!p || !p->LevelData) return out;
  for (const PieceParameterData& d : p->LevelData->Parameters)
    if (d.IsWhite == _isWhite) out.push_back(d);
  return out;
}

// White wears the home skin of the current set, a second player wears the chosen set, and any
// other black side wears the level's AISkin. The result may be null, which callers must accept.
const Skin* Player::HomeSkin() const {
  if (_isWhite) {
    GameDataManager* gdm = GameDataManager::Instance;
    const SkinSet* set = gdm ? gdm->GetCurrentSkinSet() : nullptr;
    return set ? set->SkinHome : nullptr;
  }
  const GameParameter* p = scene().FindObjectOfType<GameParameter>(true);
  if (p && p->TwoPlayers && !p->BlackSkinSet.empty()) {
    // The second player's own set; the same set as white's plays in its away colours, so
    // that the two armies never look alike.
    GameDataManager* gdm = GameDataManager::Instance;
    // If no set has the chosen id, the search falls through to the warning and the level's skin.
    if (gdm)
      for (const SkinSet* set : gdm->SkinSets())
        if (set && set->Id == p->BlackSkinSet)
          return set == gdm->GetCurrentSkinSet() && set->SkinAway ? set->SkinAway : set->SkinHome;
    log().Warning("side: black's skin set \"" + p->BlackSkinSet +
                  "\" is not in the content; black plays the level's skin");
  }
  return p && p->LevelData ? p->LevelData->AISkin : nullptr;
}

Skill Player::CrownSkill() const {
  return _currentItem ? _currentItem->Skill : Skill::None;
}

PieceBase* Player::King() {
  PieceSet* set = ActiveSet();
  return set ? set->King() : nullptr;
}

// The order matters. InitCurrentItem runs before SetPlayer, which is handed the crown it finds.
// White initialises the board before DoInitPieces asks that board for the side's node.
void Player::Start() {
  _board = scene().FindObjectOfType<Board>(true);
  _flowController = scene().FindObjectOfType<FlowController>(true);
  GameParameter* param = Parameter();
  const LevelData* level = param ? param->LevelData : nullptr;
  if (_isWhite) {
    UserDataManager* udm = UserDataManager::Instance();
    if (udm && udm->Profile()) DisplayName = udm->Profile()->DisplayName;
    InitCurrentItem();
    if (SkillController* skill = SkillController::Instance()) skill->SetPlayer(this, _currentItem);
    if (Board* board = _board.Get()) {
      board->level = level;
      board->Init(false);
    } else {
      log().Error("side: the scene has no board");
    }
    _level = level ? level->AILevel : 0;
  } else if (param && param->TwoPlayers) {
    DisplayName = "Black";
    InitCurrentItem();
    if (SkillController* skill = SkillController::For(scene(), false))
      skill->SetPlayer(this, _currentItem);
  } else {
    DisplayName = level ? level->OpponentName : std::string("Bob the bot");
    InitCurrentItem();
  }
  DoInitPieces(OwnPlacements(), HomeSkin());
}

// Chooses the crown id by kind of side, then looks it up among the king's available items. An id
// that is not among them leaves the side without a crown.
void Player::InitCurrentItem() {
  GameDataManager* gdm = GameDataManager::Instance;
  const GameParameter* param = Parameter();
  const LevelData* level = param ? param->LevelData : nullptr;
  std::string crownId;
  if (_isWhite) {
    UserDataManager* udm = UserDataManager::Instance();
    if (udm && udm->Profile()) crownId = udm->Profile()->KingEquippedCrown();
  } else if (param && param->TwoPlayers) {
    crownId = param->BlackCrown;  // the second player's choice; none is no crown
  } else if (level && level->AICrown) {
    crownId = level->AICrown->Id;
  }
  const Skin* home = HomeSkin();
  _currentSkin = (gdm && home) ? gdm->GetSkin(home->Id) : home;
  // Cleared before the early return, so a crown from an earlier call does not linger when there is
  // none now.
  _currentItem = nullptr;
  if (crownId.empty() || !gdm) return;
  if (const PieceData* king = gdm->GetPieceData(PieceType::King))
    for (const Item* item : king->AvailableItems())
      if (item && item->Id == crownId) {
        _currentItem = item;
        break;
      }
}

// Brings the army to its starting state for a round. It resets the pieces at hand, matches each
// placement to a living piece by id, creates the missing ones where the level allows it, and
// finally sets stats and tap handling. Pieces are not sent to their cells here; that is
// PlacePieces' work.
void Player::DoInitPieces(const std::vector<PieceParameterData>& pieceParams, const Skin* skin) {
  GameDataManager* gdm = GameDataManager::Instance;
  if (gdm) gdm->SetPiecesDynamicValues();
  // The set is looked up once and kept for later rounds, which then skip the board.
  if (!_activeSet) {
    Node* setNode = _board ? _board->InitBoardSide(_isWhite) : nullptr;
    PieceSet* set = setNode ? setNode->GetComponentInChildren<PieceSet>(true) : nullptr;
    if (!set) {
      log().Error(std::string("side: no piece set for ") + (_isWhite ? "white" : "black") +
                  "; the army is not built");
      IsInit = true;  // nothing to wait for: the round will be decided by what exists
      return;
    }
    set->IsWhite = _isWhite;
    _activeSet = set;
  }
  PieceSet* set = _activeSet.Get();
  if (skin) set->_cellSelectionColor = skin->ArmyColor;
  for (PieceBase* piece : set->AllPieces()) piece->Reset();

  const GameParameter* param = Parameter();
  const LevelData* level = param ? param->LevelData : nullptr;
  FlowController* flow = Flow();
  // Without a flow controller each build counts as the first round, so missing pieces are created.
  const bool firstRound = !flow || flow->RoundCount() == 0;
  const bool noRegen =
      level && (_isWhite ? level->noRegenWhiteBetweenRound : level->noRegenBlackBetweenRound);
  std::map<PieceType, int> counts;
  const auto live = set->PiecesById();
  for (const PieceParameterData& placement : pieceParams) {
    // The count advances even when no piece results, which keeps ids stable. With three white
    // pawns listed and the second one lost, the placements still give Pawn0white, Pawn1white and
    // Pawn2white, and the third pawn is matched to its own placement.
    const std::string id = MakeLogicId(placement.Type, counts[placement.Type]++, _isWhite);
    auto found = live.find(id);
    PieceBase* piece = found == live.end() ? nullptr : found->second;
    // A missing piece is left out only in a later round of a level that bars regrowth for this
    // colour, and even then the king is created again.
    if (!piece && (!level || firstRound || placement.Type == PieceType::King || !noRegen))
      piece = set->InstantiatePiece(placement.Type, id, this, skin);
    if (piece) piece->SetStats(placement.Speed, placement.Cooldown);
    // Drops the list so that the loop below works on a fresh scan, including the pieces just made.
    set->Reset();
  }
  const ComputerOpponent* opponent = nullptr;
  // Takes the first computer opponent that plays black and has upgrades on. If there is none,
  // black pieces keep the speed and cooldown of their placements.
  if (!_isWhite)
    for (const ComputerOpponent* ai : scene().FindObjectsOfType<ComputerOpponent>(true))
      if (!opponent && !ai->PlaysWhite() && ai->UpgradesEnabled()) opponent = ai;
  for (PieceBase* piece : set->AllPieces()) {
    // Survivors still carry last round's handler, so without the clear one tap would call
    // OnSelectPiece twice.
    piece->OnSelectPiece.Clear();
    piece->OnSelectPiece.Add(*this, [this](PieceBase* p) { OnSelectPiece(p); });
    // The player's own upgrade levels decide the white pieces' values, whatever the
    // level lists; black pieces take the opponent's upgrade levels when it has them on.
    if (_isWhite && gdm)
      piece->SetStats(gdm->GetPieceSpeed(piece->Type(), -1),
                      gdm->GetPieceCooldown(piece->Type(), -1));
    else if (opponent && gdm)
      piece->SetStats(gdm->GetPieceSpeed(piece->Type(), opponent->SpeedLevel(piece->Type())),
                      gdm->GetPieceCooldown(piece->Type(), opponent->CooldownLevel(piece->Type())));
    // The opponent's pieces let the player's taps through to their cells (a tap on an
    // enemy on a destination is a capture), except while a skill offers them as targets.
    // A side played by fingers takes taps on its own pieces.
    if (TakesLocalInput() || _skillSelectionMode)
      piece->ActivatePiece(false);
    else
      piece->DeActivatePiece(false);
  }
  IsInit = true;
}

void Player::PlacePieces() {
  StartRoutine(DoPlacePieces());
}

// Repeats the id counting of DoInitPieces, so both must walk the same placements in the same way.
// A placement whose piece is gone is skipped, but its number is still used up.
Routine Player::DoPlacePieces() {
  PieceSet* set = ActiveSet();
  if (!set) co_return;
  std::map<PieceType, int> counts;
  const auto live = set->PiecesById();
  for (const PieceParameterData& placement : OwnPlacements()) {
    const std::string id = MakeLogicId(placement.Type, counts[placement.Type]++, _isWhite);
    auto found = live.find(id);
    if (PieceBase* piece = found == live.end() ? nullptr : found->second) {
      piece->Reset();
      CmdMovePieceToCell(placement.X, placement.Y, piece);
    }
  }
  co_return;
}

void Player::Reset() {
  // The crown is refreshed afterwards because the king may have been created anew by this call.
  DoInitPieces(OwnPlacements(), HomeSkin());
  UpdateKingView();
}

void Player::AddPiece(PieceBase* piece) {
  if (!piece || !ActiveSet()) return;
  ActiveSet()->Append(piece);
  piece->OnSelectPiece.Clear();
  piece->OnSelectPiece.Add(*this, [this](PieceBase* p) { OnSelectPiece(p); });
  // Like the level's own pieces: an enemy lets taps through to its cell (a capture).
  if (TakesLocalInput() || _skillSelectionMode)
    piece->ActivatePiece(false);
  else
    piece->DeActivatePiece(false);
}

// Sends a move to the board by piece id along one of two routes. A side with local input in a
// running game gives a local order; set-up moves and sides without local input call the board's
// move directly. Both carry the same logic time, which is 0 without a flow controller.
void Player::CmdMovePieceToCell(int x, int y, PieceBase* piece) {
  if (!piece) return;
  FlowController* flow = Flow();
  Board* board = _board ? _board.Get() : scene().FindObjectOfType<Board>(true);
  if (!board) {
    log().Error("side: no board for the move order of " + piece->LogicId());
    return;
  }
  const double now = flow ? flow->LogicScaledTime() : 0.0;
  // The set-up's placing moves are this screen's own business; what a player orders in
  // play may have to go through the server first.
  if (TakesLocalInput() && flow && !flow->GamePaused())
    board->GiveLocalOrders({{piece->LogicId(), x, y}}, now);
  else
    board->RpcMovePieceToCell(x, y, piece->LogicId(), now);
  // This uses the engine's time, not the logic time stamped on the order, so the two values should
  // not be compared.
  _lastMoveTime = time().time;
  log().Info("Last Player Move: " + std::to_string(_lastMoveTime));
}

void Player::OnSelectPiece(PieceBase* piece) {
  // While a skill is choosing its target, a tap names that target and leaves the selection alone.
  // The controller that is choosing comes first, with the shared instance as fallback.
  if (_skillSelectionMode) {
    SkillController* skill = SkillController::Choosing(scene());
    if (!skill) skill = SkillController::Instance();
    if (skill) skill->PieceSelected(piece);
    return;
  }
  // The others are unselected first, so at most one piece of this side stays selected.
  if (PieceSet* set = ActiveSet())
    for (PieceBase* other : set->AllPieces())
      if (other != piece && other->IsSelected()) other->UnSelect(false);
  piece->Select();
}

// Makes this side's pieces tappable whoever controls it, so a skill can target a side that
// normally lets taps through.
void Player::StartSelectionMode() {
  _skillSelectionMode = true;
  if (PieceSet* set = ActiveSet())
    for (PieceBase* piece : set->AllPieces()) piece->ActivatePiece(false);
}

void Player::StopSelectionMode() {
  _skillSelectionMode = false;
  // A side with local input keeps its pieces tappable, by the same rule as in DoInitPieces and
  // AddPiece.
  if (PieceSet* set = ActiveSet(); set && !TakesLocalInput())
    for (PieceBase* piece : set->AllPieces()) piece->DeActivatePiece(false);
}

// Returns a copy, so a caller may remove pieces while looping over it.
std::vector<PieceBase*> Player::AllPieces() {
  PieceSet* set = ActiveSet();
  return set ? set->AllPieces() : std::vector<PieceBase*>{};
}

// Handles a capture and then tests for the end of the round. Nothing happens while the game is
// paused, so a late capture cannot end a round twice over.
void Player::RemovePiece(PieceBase* taken, PieceBase* /*taking*/) {
  FlowController* flow = Flow();
  if (!taken || (flow && flow->GamePaused())) return;
  PieceSet* set = ActiveSet();
  const UndoHooks* undo = UndoFor(scene(), _isWhite);
  // While an undo is still open, the piece stays listed so that it can be brought back. With no
  // undo hooks it leaves the list at once.
  const bool undoDone = !undo || undo->IsUndoDone();
  if (set && undoDone) set->Remove(taken);
  // Read before Die, so the objective test below does not depend on what the piece holds
  // afterwards.
  const PieceType kind = taken->Type();
  taken->Die();

  const GameParameter* param = Parameter();
  const LevelData* level = param ? param->LevelData : nullptr;
  // Without level data the round is played for the king.
  const GameObjective objective = level ? level->objective : GameObjective::TakeKing;
  switch (objective) {
    case GameObjective::Destruction:
      // Only pieces that still play count: a hidden white piece kept for the undo is
      // not an army.
      if (flow && set && set->LivePieces().empty()) flow->LocalEndGame(_isWhite, false);
      return;
    case GameObjective::Survival:
      // Under Survival only the loss of white's king ends the round here; a fallen black king does
      // not.
      if (kind == PieceType::King && _isWhite && flow) flow->LocalEndGame(true, false);
      return;
    case GameObjective::Tutorial:
      return;
    case GameObjective::TakeKing:
      break;
  }
  if (kind == PieceType::King && flow) flow->LocalEndGame(_isWhite, false);
}

// Takes the piece off the list whatever the undo state. One that is not yet dying goes through
// DieSingle, while one already dying is destroyed directly.
void Player::RemovePieceSingal(PieceBase* taken) {
  FlowController* flow = Flow();
  if (!taken || (flow && flow->GamePaused())) return;
  if (PieceSet* set = ActiveSet()) set->Remove(taken);
  if (!taken->IsDying()) {
    taken->DieSingle();
    return;
  }
  // A dead white piece kept hidden for the undo: it goes now, and its cell is looked at
  // again so nobody counts it as the occupant.
  Node* parent = taken->node().parent();
  // The cell has to be found before the node is destroyed, because it is reached through the
  // node's parent.
  BoardCell* cell = parent ? parent->GetComponent<BoardCell>() : nullptr;
  scene().Destroy(&taken->node());
  if (cell) cell->GetPieceBase();
}

void Player::UpdateKingView() {
  InitCurrentItem();
  PieceBase* king = King();
  if (!king) return;
  Node* crown = king->_crown.Get();
  if (!crown) return;
  crown->SetActive(_currentItem != nullptr);
}

// Checks once a frame until this side's king can be found, then refreshes its crown. It keeps
// waiting for as long as no king appears.
Routine Player::DoWaitForOpponentKing() {
  while (!King()) co_await NextFrame{};
  UpdateKingView();
}

}  // namespace tavlo
