#pragma once
// Player: one side of the match. The white side is the local player; the black side is
// the computer opponent, or a second player at the same screen (its Control says which). A side
// builds its army from the level's placements, sends it to its start cells, turns its pieces' moves
// into move orders for the board, and removes its captured pieces, deciding on the spot whether the
// loss ends the round.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

class Board;
class FlowController;
class GameParameter;
class PieceSet;
struct Item;
struct PieceParameterData;
struct Skin;

class Player : public PieceOwner {
 public:
  // Set by the match flow before the side starts.
  void SetWhite(bool white) { _isWhite = white; }
  bool IsWhite() const override { return _isWhite; }
  // Set by the match flow before the side starts.
  void SetControl(SideControl control) { _control = control; }
  SideControl Control() const override { return _control; }
  bool TakesLocalInput() const { return _control == SideControl::LocalInput; }
  bool IsLocal() const { return _isWhite; }
  bool IsInit = false;
  std::string DisplayName;

  PieceSet* ActiveSet() const { return _activeSet.Get(); }
  const Item* CurrentItem() const override { return _currentItem; }
  const Skin* CurrentSkin() const { return _currentSkin; }
  int Level() const { return _level; }
  int Rating() const { return _rating; }
  double LastMoveTime() const { return _lastMoveTime; }
  bool IsOffline() const { return true; }

  // PieceOwner.
  Skill CrownSkill() const override;
  void RemovePiece(PieceBase* taken, PieceBase* taking) override;
  PieceBase* King() override;

  void InitCurrentItem();
  void DoInitPieces(const std::vector<PieceParameterData>& pieceParams, const Skin* skin);
  void PlacePieces();
  void Reset();
  void AddPiece(PieceBase* piece);
  void CmdMovePieceToCell(int x, int y, PieceBase* piece) override;
  void OnSelectPiece(PieceBase* piece);
  void StartSelectionMode() override;
  void StopSelectionMode() override;
  bool InSelectionMode() const override { return _skillSelectionMode; }
  std::vector<PieceBase*> AllPieces() override;
  // Removes the piece at once, with no end-of-round test (the undo).
  void RemovePieceSingal(PieceBase* taken);
  void UpdateKingView();
  Routine DoWaitForOpponentKing();

 protected:
  void Start() override;

 private:
  GameParameter* Parameter();
  FlowController* Flow();
  std::vector<PieceParameterData> OwnPlacements() const;
  const Skin* HomeSkin() const;
  Routine DoPlacePieces();

  bool _isWhite = true;
  SideControl _control = SideControl::LocalInput;
  Handle<Board> _board;
  Handle<FlowController> _flowController;
  bool _skillSelectionMode = false;
  const Skin* _currentSkin = nullptr;
  Handle<GameParameter> _parameter;
  Handle<PieceSet> _activeSet;
  const Item* _currentItem = nullptr;
  int _level = 0;
  int _rating = 0;
  double _lastMoveTime = 0.0;
};

}  // namespace tavlo
