#pragma once
// PieceSet: one side's army container. It knows the piece templates of its colour, finds
// the side's pieces and its king, and creates pieces.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavlo {

class PieceBase;
class PieceOwner;
struct Skin;

// "Pawn0white": the kind's name, its index among the side's pieces of that kind in the
// level's list, and the colour. Stable across rounds, so a survivor is found again.
std::string MakeLogicId(PieceType type, int index, bool isWhite);

class PieceSet : public Component {
 public:
  bool IsWhite = true;
  // Set in the editor.
  std::string _queenIcon, _knightIcon, _pawnIcon;
  std::string _queenTemplate, _kingTemplate, _towerTemplate, _bishopTemplate, _knightTemplate,
      _pawnTemplate;
  Color _cellSelectionColor{1, 1, 1, 1};

  const std::string& QueenIcon() const { return _queenIcon; }
  const std::string& KnightIcon() const { return _knightIcon; }
  const std::string& PawnIcon() const { return _pawnIcon; }

  // The side's pieces that have not been destroyed (hidden dead white pieces included,
  // so the undo can bring one back), in scene order.
  const std::vector<PieceBase*>& AllPieces();
  // The side's pieces that still play: live, shown and not dying.
  std::vector<PieceBase*> LivePieces();
  void Reset() { _allPieces.reset(); }
  void RefreshPieceList();
  void Remove(PieceBase* piece);
  void Append(PieceBase* piece);
  // The king while it is alive and shown; a king that fell or was hidden is looked up
  // again rather than answered from an old cache.
  PieceBase* King();
  // The first piece of the scene with that id that still plays.
  PieceBase* GetPieceWithId(const std::string& id) const;
  // Every piece of the scene that still plays, by id, from one scan: for set-ups that
  // look up every placement.
  std::unordered_map<std::string, PieceBase*> PiecesById() const;
  std::string GetTemplateName(PieceType type) const;
  PieceBase* InstantiatePiece(const std::string& templateName, const std::string& logicId,
                              PieceOwner* owner, const Skin* skin);
  PieceBase* InstantiatePiece(PieceType type, const std::string& logicId, PieceOwner* owner,
                              const Skin* skin);

 private:
  Handle<PieceBase> _king;
  std::optional<std::vector<PieceBase*>> _allPieces;
};

}  // namespace tavlo
