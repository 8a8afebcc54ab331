#pragma once
// One piece on the board and the real-time rules it carries: travel at its own speed on
// the match clock, capture on arrival, interception of a passing enemy, cooldown,
// promotion, reset and death. Looks (markers, animation, sounds) are optional parts.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/records.h"
#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace tavlo {

class Board;
class BoardCell;
class MatchClock;
class PieceAnimator;
class PieceOwner;
class PieceSounds;

class PieceBase : public Component {
 public:
  // Set on the piece template; every part is optional.
  Handle<Node> _commanderSkill;
  Handle<Node> _cooldownDisplay;  // the parent of the cooldown fill
  Handle<Node> _crown;
  PieceType _type = PieceType::Pawn;
  Handle<Node> _shadow;
  Handle<Node> _onBeingTargeted;
  Handle<Node> _onCastlingTarget;
  float _startegicValue = 1.0f;
  Handle<PieceAnimator> _animator;
  std::string _onDeathParticle;  // template name, may be empty
  Handle<PieceSounds> _sounds;
  Handle<Node> _tempFXRoot;
  Event<PieceBase*> OnSelectPiece;
  bool isQuitting = false;

  // Accessors.
  const std::string& LogicId() const { return _logicId; }
  void SetLogicId(std::string id) { _logicId = std::move(id); }
  PieceType Type() const { return _type; }
  PieceType MoveType() const { return _moveType; }
  PieceOwner* Owner();
  const PieceOwner* Owner() const { return const_cast<PieceBase*>(this)->Owner(); }
  bool IsWhite() const { return _isWhite; }
  bool IsSelected() const { return isSelected; }
  bool IsMoving() const { return _isMoving; }
  bool HasMovedOnce() const { return _hasMovedOnce; }
  void SetHasMovedOnce(bool moved) { _hasMovedOnce = moved; }
  float Cooldown() const { return _cooldown; }
  float Speed() const { return _speed; }
  float CooldownTimer() const { return _cooldownTimer; }
  bool IsPromoted() const { return _isPromoted; }
  const std::vector<BoardCell*>& PossibleMoves() const { return _possibleMoves; }
  std::function<void(PieceBase*)>& ActionOnNextClick() { return _actionOnNextClick; }
  Color CellSelectionColor() const { return _cellSelectionColor; }
  void SetCellSelectionColor(Color c) { _cellSelectionColor = c; }
  Color CellSelectionColorOnCooldown() const { return _cellSelectionColorOnCooldown; }
  Node* TempFXRoot() const { return _tempFXRoot.Get(); }
  Node* OnBeingTargeted() const { return _onBeingTargeted.Get(); }
  Node* OnCastlingTarget() const { return _onCastlingTarget.Get(); }
  BoardCell* DestinationCell() const;
  BoardCell* StartingCell() const;
  int Forward() const { return _isWhite ? 1 : -1; }
  bool IsOffline() const { return true; }
  // The cooldown display: fill from 0 to 1 over the cooldown, text with one decimal.
  float TimerFill() const { return _timerFill; }
  const std::string& CooldownTimerText() const { return _cooldownTimerText; }

  // Live: not destroyed and active. Dying: a death call came; the piece plays no more.
  bool IsLive() const;
  bool IsDying() const { return _dying; }
  // Live, not dying, not travelling: the piece may be its cell's occupant.
  bool IsStanding() const { return IsLive() && !_dying && !_isMoving; }

  // Set-up.
  void SetOwner(PieceOwner* player);
  void SetStats(float speed, float cooldown);
  // Highlight tints; the skin sets them.
  void SetSelectionColors(Color main);
  void SetSkin(const Skin* skin);
  void SetSkinId(std::string id) { _skinId = std::move(id); }
  // A skin known only by id is looked up in the catalogue.
  void CheckSkin();
  const Skin* GetSkin() const { return _skin; }
  // The picture the icon shows (the skin's image for the kind) and its tint.
  const std::string& IconSprite() const { return _iconSprite; }
  Color IconColor() const { return _iconColor; }
  // Taps reach the piece again / pass through it (with modifyColor the icon also shows
  // the army colour, at alpha 0.75 while deactivated).
  void ActivatePiece(bool modifyColor);
  void DeActivatePiece(bool modifyColor);
  bool TakesTaps() const { return _takesTaps; }
  PieceType GetRandomPieceType();
  float GetStartegicValue();

  // Selection.
  void Select();
  void UnSelect(bool keepShadow);
  void EvaluatePossibleMove();
  // What a tap on one of the highlighted cells does; move input sets it.
  std::function<void(PieceBase*, BoardCell*)> cellClickHandler;
  void OnCellClick(BoardCell* cell);

  // The drag ghost while the piece is dragged; removed when the piece dies.
  void SetGhost(Node* ghost) { _ghost = ghost; }
  Node* Ghost() const { return _ghost.Get(); }
  // A Commander order waiting for the cooldown to end: at most one cell.
  void QueueMove(BoardCell* cell);
  BoardCell* QueuedMove() const;
  // Empties the queue and hides the cells' Commander markers.
  void ClearMoveQueue();
  // The Commander gauge's fill: the fraction of the cooldown from which an order may be
  // queued.
  float CommanderGaugeFill() const { return _commanderGaugeFill; }

  // Movement.
  void SetDestination(BoardCell* boardCell, double startTime, bool forceNewDestination);
  // The order could start a move now: an error is logged when it cannot.
  bool CanStartMove();
  void StartMovement();
  void StopMovement();

  // Cooldown.
  bool IsCoolingDown() const { return _cooldownTimer > 0.0f; }
  void CmdStartCooldown() { _cooldownTimer = _cooldown; }
  void CancelCooldown() { _cooldownTimer = 0.0f; }

  // Arrival, capture, promotion, death.
  void OnReachDestinationAdd();
  void OnReachDestination();
  void PromotePiece();
  void PlayTakingPiece();
  void Die();
  void DieSingle();
  void PlayDeath();
  void DestroyPiece();
  void Reset();

  // Markers the board shows on the piece.
  void ShowBeingTargeted(bool show, Color tint);
  void ShowCastlingTarget(bool show);
  void FireAnimationTrigger(std::string_view name);

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine StartRoutine_();
  Routine DoDie();
  MatchClock* Clock();
  Board* FindBoard();
  void SetAnimBool(std::string_view name, bool value);
  void ReleaseReservation();
  void ClearPossibleMoves();
  void ApplyCrownMoveType();
  void UpdateCooldownDisplay();
  void ShowIcon();
  void Travel();
  BoardCell* AttachedCell() const;
  bool IsStillDestination(const BoardCell* cell);

  std::string _logicId;
  bool _isWhite = false;
  float _cooldown = 2.0f;
  float _speed = 300.0f;
  bool _isPromoted = false;
  bool isSelected = false;
  Handle<Board> _board;
  Handle<PieceOwner> _owner;
  bool _isInit = false;
  bool _hasMovedOnce = false;
  bool _isMoving = false;
  Vec3 _moveStart;
  double _startTime = 0.0;
  float _moveTotalTime = 0.0f;
  Handle<BoardCell> _destinationCell;
  Handle<BoardCell> _startingCell;
  float _cooldownTimer = 0.0f;
  std::vector<BoardCell*> _possibleMoves;
  std::vector<std::pair<Handle<BoardCell>, ListenerId>> _cellListeners;
  Handle<Node> _ghost;
  std::deque<Handle<BoardCell>> _moveQueue;
  std::function<void(PieceBase*)> _actionOnNextClick;
  const Skin* _skin = nullptr;
  std::string _skinId;
  std::string _iconSprite;
  Color _iconColor = Color::White();
  Color _cellSelectionColor = Color::White();
  Color _cellSelectionColorOnCooldown{1, 1, 1, 0.3f};
  PieceType _originalType = PieceType::Pawn;
  PieceType _moveType = PieceType::Pawn;
  bool _originalTypeSet = false;
  Handle<PieceBase> _pieceTaking;
  bool _dying = false;
  bool _takesTaps = true;
  float _timerFill = 0.0f;
  float _commanderGaugeFill = 0.0f;
  std::string _cooldownTimerText;
  Handle<MatchClock> _clock;
  bool _warnedNoClock = false;
};

}  // namespace tavlo
