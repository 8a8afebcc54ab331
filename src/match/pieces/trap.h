#pragma once
// A trap laid on a cell: acts on a piece that lands on it, that passes over it, or both,
// and may be spent after a number of activations.
#include <string>
#include <vector>

#include "content/records.h"
#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace tavlo {

class PieceBase;

class Trap : public Component {
 public:
  bool _activateOnLand = false;
  bool _activateOnHover = false;
  bool _isBonus = false;
  int _maxActivation = 0;  // 0 or less: no limit
  Handle<Node> _trapActive;
  Handle<Node> _trapInactive;
  std::string _particleOnActivation;  // template name, may be empty
  std::string _activationAnimTriggerName;
  std::vector<TrapActivation> _activations;
  std::string _vfxOnPieceAfterActivation;  // template name, may be empty

  bool ActivateOnLand() const { return _activateOnLand; }
  bool ActivateOnHover() const { return _activateOnHover; }
  bool IsBonus() const { return _isBonus; }
  bool IsActive() const { return _isActive; }
  int ActivationCount() const { return _activationCount; }

  // Takes the settings of a trap record (the looks stay those of the object template).
  void Configure(const TrapTemplate& settings);

  void OnPieceLand(PieceBase& piece);
  void OnPieceHover(PieceBase& piece);
  void ActivateTrap(PieceBase& piece);
  void DeactivateTrap();
  void Reset();

 protected:
  void Start() override { Reset(); }

 private:
  bool MatchPaused();

  int _activationCount = 0;
  bool _isActive = true;
};

}  // namespace tavlo
