/*
 * Builds the headless match that the board and piece tests run in. The constructor registers the
 * cell, piece and trap templates before it creates the clock, the two sides and the board, because
 * the board and the later helpers build from those templates by name. Pieces arrive in two stages:
 * Add creates one and notes its target cell, then Settle orders every noted piece there with the
 * clock paused and steps frames until they stand still. That pause also matters to the sides,
 * which ignore removals while it lasts.
 */
#include "match_fixture.h"

namespace tavlo::testing {

void TestSide::RemovePiece(PieceBase* taken, PieceBase*) {
  // As the real side does: nothing is lost while the match is paused.
  MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  if (clock && clock->GamePaused()) return;
  removed.push_back(taken->LogicId());
  taken->Die();
}

// Searches the whole scene by LogicId, so it finds the first king Add made for this side
// ("King0white" or "King0black"), and gives null when there is none.
PieceBase* TestSide::King() {
  const std::string id = std::string("King0") + (white ? "white" : "black");
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>())
    if (p->LogicId() == id) return p;
  return nullptr;
}

MatchFixture::MatchFixture() {
  scene.templates().Register("cell", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("cell", parent);
    n->AddComponent<BoardCell>();
    return n;
  });
  scene.templates().Register("piece", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("piece", parent);
    auto& p = n->AddComponent<PieceBase>();
    p._onBeingTargeted = n->AddChild("targeted");
    p._onCastlingTarget = n->AddChild("castling");
    p._tempFXRoot = n->AddChild("fx");
    p._cooldownDisplay = n->AddChild("cooldown");
    return n;
  });
  scene.templates().Register("trap", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("trap", parent);
    auto& t = n->AddComponent<Trap>();
    t._trapActive = n->AddChild("active");
    t._trapInactive = n->AddChild("spent");
    return n;
  });
  {
    Scene::BuildBatch batch(scene);
    clock = &scene.CreateNode("flow")->AddComponent<TestClock>();
    white = &scene.CreateNode("white")->AddComponent<TestSide>();
    black = &scene.CreateNode("black")->AddComponent<TestSide>();
    // TestSide starts out white, so only this side needs its colour set.
    black->white = false;
    Node* b = scene.CreateNode("board");
    b->rect.size = {800.0f, 800.0f};
    board = &b->AddComponent<Board>();
    board->_boardCellTemplate = "cell";
    board->_bottomSpawnPoint = {0.0f, -600.0f, 0.0f};
    board->_topSpawnPoint = {0.0f, 600.0f, 0.0f};
  }
  board->Init(false);
}

PieceBase* MatchFixture::Add(PieceType type, bool isWhite, int x, int y, bool hasMoved) {
  Scene::BuildBatch batch(scene);
  Node* n = scene.Instantiate("piece");
  auto* p = n->GetComponent<PieceBase>();
  p->_type = type;
  // Numbers run per side and kind and are never reset, so ids stay unique: a second white tower
  // becomes "Tower1white".
  const std::string id = std::string(PieceTypeName(type)) +
                         std::to_string(counts_[isWhite ? 0 : 1][static_cast<int>(type)]++) +
                         (isWhite ? "white" : "black");
  n->name = id;
  p->SetLogicId(id);
  p->SetOwner(isWhite ? white : black);
  pending_.push_back({p, x, y, hasMoved});
  return p;
}

void MatchFixture::Settle() {
  runner.Step();  // the pieces start and go to their spawn points
  clock->paused = true;
  // All orders go out before any waiting, so the pieces travel together. The handles let a piece
  // destroyed since Add be skipped.
  for (const Pending& e : pending_)
    if (PieceBase* p = e.piece.Get()) Order(p, e.x, e.y);
  for (const Pending& e : pending_)
    if (PieceBase* p = e.piece.Get()) StepUntilStill(p);
  // Set only after every journey has ended, so the flag the test asked for is the one that stands.
  for (const Pending& e : pending_)
    if (PieceBase* p = e.piece.Get()) p->SetHasMovedOnce(e.hasMoved);
  // Without this, a later Settle would send these pieces back to their first cells.
  pending_.clear();
  clock->paused = false;
}

GameDataManager* MatchFixture::AddCatalogue() {
  auto content = std::make_shared<Content>();
  auto queen = std::make_unique<PieceData>();
  queen->Type = PieceType::Queen;
  queen->_baseSpeed = 450.0f;
  queen->_baseCooldown = 1.5f;
  content->pieces.push_back(std::move(queen));
  auto skin = std::make_unique<Skin>();
  skin->Id = "home";
  skin->MainColor = {0.2f, 0.4f, 0.8f, 1.0f};
  skin->ArmyColor = {0.9f, 0.9f, 0.9f, 1.0f};
  skin->PawnSprite = "pawn_home";
  skin->QueenSprite = "queen_home";
  skin->RookSprite = "tower_home";
  auto set = std::make_unique<SkinSet>();
  set->Id = "home_set";
  // The raw pointers are taken before the moves below; moving a unique_ptr leaves its object in
  // place, so they remain valid.
  set->SkinHome = skin.get();
  set->SkinAway = skin.get();
  content->defaultSkinSet = set.get();
  content->skins.push_back(std::move(skin));
  content->skinSets.push_back(std::move(set));
  auto& data = scene.CreateNode("catalogue")->AddComponent<GameDataManager>();
  data.SetContent(content);
  return &data;
}

Trap* MatchFixture::AddTrap(int x, int y, bool onHover, bool onLand,
                            std::vector<TrapActivation> activations) {
  Scene::BuildBatch batch(scene);
  Node* n = scene.Instantiate("trap", &Cell(x, y)->node());
  auto* t = n->GetComponent<Trap>();
  t->_activateOnHover = onHover;
  t->_activateOnLand = onLand;
  t->_activations = std::move(activations);
  Cell(x, y)->Trap = t;
  return t;
}

Coords MatchFixture::ToCoords(const std::vector<BoardCell*>& cells) {
  Coords out;
  for (BoardCell* c : cells) out.emplace_back(c->x, c->y);
  return out;
}

bool MatchFixture::StepUntilStill(PieceBase* p, int maxFrames) {
  // The piece may be destroyed while frames run; the handle then goes empty, which ends the wait
  // just as standing still does.
  Handle<PieceBase> h(p);
  return runner.StepUntil([&] { return !h || !h->IsMoving(); }, maxFrames);
}

}  // namespace tavlo::testing
