// Move generation on the start position, through the board component and through the
// shared rules alone, and the move-sequence count to depth 4.
#include <benchmark/benchmark.h>

#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "match/rules/board.h"
#include "match/flow/match_clock.h"
#include "match/rules/perft.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"

namespace tavlo {
namespace {

// A clock the benchmark drives by hand: it starts paused, and StartBoard releases it once the
// pieces are placed.
class BenchClock : public MatchClock {
 public:
  bool paused = true;
  double now = 0.0;
  double LogicScaledTime() const override { return now; }
  float LogicTimeScale() const override { return 1.0f; }
  bool GamePaused() const override { return paused; }
  float ReplacementSpeed() const override { return 1e6f; }

 protected:
  // Time adds up even while `paused` is set; the flag is only reported, not applied here.
  void Update() override { now += static_cast<double>(time().deltaTime); }
};

// Answers for colour alone: it has no king and no crown skill, and ignores removals.
class BenchSide : public PieceOwner {
 public:
  bool white = true;
  bool IsWhite() const override { return white; }
  Skill CrownSkill() const override { return Skill::None; }
  void RemovePiece(PieceBase*, PieceBase*) override {}
  PieceBase* King() override { return nullptr; }
};

// A board with the 32 pieces of the start position standing on their cells.
struct StartBoard {
  // Must stay declared before `runner`, which is built from it; members are initialized in
  // declaration order.
  Scene scene;
  Runner runner{scene};
  Board* board = nullptr;
  std::vector<PieceBase*> pieces;

  StartBoard() {
    // Registered before Init, under the same name that `_boardCellTemplate` is given below.
    scene.templates().Register("cell", [](Scene& s, Node* parent) {
      Node* n = s.CreateNode("cell", parent);
      n->AddComponent<BoardCell>();
      return n;
    });
    BenchClock* clock = nullptr;
    BenchSide* sides[2] = {};
    {
      Scene::BuildBatch batch(scene);
      clock = &scene.CreateNode("clock")->AddComponent<BenchClock>();
      for (int s = 0; s < 2; ++s) {
        sides[s] = &scene.CreateNode("side")->AddComponent<BenchSide>();
        // Index 0 is white and 1 black, the order in which `sq.side` picks an owner below.
        sides[s]->white = s == 0;
      }
      Node* b = scene.CreateNode("board");
      b->rect.size = {800, 800};
      board = &b->AddComponent<Board>();
      board->_boardCellTemplate = "cell";
    }
    board->Init(false);
    perft::Position start = perft::Position::Start();
    int n = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const perft::Square& sq = start.At(x, y);
        // A negative side marks an empty square; skipping it also keeps `sides[sq.side]` within
        // its two entries.
        if (sq.side < 0) continue;
        PieceBase* p = nullptr;
        {
          Scene::BuildBatch batch(scene);
          p = &scene.CreateNode("piece")->AddComponent<PieceBase>();
          p->_type = sq.type;
          // `n` goes up only for occupied squares, so the ids run without gaps from piece0 to
          // piece31. Column 0 is walked first and takes piece0 to piece3, for rows 0, 1, 6 and 7.
          p->SetLogicId("piece" + std::to_string(n++));
          p->SetOwner(sides[sq.side]);
        }
        pieces.push_back(p);
        // The piece is named by its logic id, not by pointer, so the id has to be set before this
        // call.
        board->RpcMovePieceToCell(x, y, p->LogicId(), 0.0);
      }
    // These steps run with the clock still reporting a pause; it is released only afterwards.
    runner.Step(3);
    clock->paused = false;
  }
};

void BM_BoardMovesPerPiece(benchmark::State& state) {
  StartBoard b;
  std::vector<BoardCell*> origins;
  // Looked up once outside the timing; `origins[i]` belongs to `pieces[i]`.
  for (PieceBase* p : b.pieces) origins.push_back(b.board->GetPiecePosition(p));
  grid::CellList out;
  int moves = 0;
  for (auto _ : state) {
    // Reset on every pass, so the check after the loop sees one pass's total and not a sum over
    // all iterations.
    moves = 0;
    for (size_t i = 0; i < b.pieces.size(); ++i) {
      // `out` is reused and not cleared here, so the total comes to 40 only if the call replaces
      // the last piece's moves.
      b.board->GetPossibleMoves(b.pieces[i], origins[i], false, true, out);
      moves += out.size();
    }
    benchmark::DoNotOptimize(moves);
  }
  // 20 moves a side from the start position: a board that lost its pieces measures nothing.
  if (moves != 40) state.SkipWithError("the start position is not on the board");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.pieces.size()));
}
BENCHMARK(BM_BoardMovesPerPiece);

// The list-returning query the opponent calls.
void BM_BoardMovesPerPieceAsList(benchmark::State& state) {
  StartBoard b;
  std::vector<BoardCell*> origins;
  for (PieceBase* p : b.pieces) origins.push_back(b.board->GetPiecePosition(p));
  for (auto _ : state) {
    for (size_t i = 0; i < b.pieces.size(); ++i)
      benchmark::DoNotOptimize(b.board->GetPossibleMoves(b.pieces[i], origins[i], false, true));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.pieces.size()));
}
BENCHMARK(BM_BoardMovesPerPieceAsList);

// Needs no scene or board component. Each pass scans all 64 squares, so the time includes stepping
// over the empty ones.
void BM_RulesMovesPerPiece(benchmark::State& state) {
  perft::Position p = perft::Position::Start();
  grid::CellList out;
  int pieces = 0;
  int moves = 0;
  for (auto _ : state) {
    pieces = 0;
    moves = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        if (p.At(x, y).side < 0) continue;
        // Emptied for each piece, so that its size adds this piece's moves alone.
        out.clear();
        perft::PieceMoves(p, x, y, out);
        moves += out.size();
        // Counts pieces without a move too, such as the rooks at the start, so the rate is per
        // piece and not per move.
        ++pieces;
      }
  }
  benchmark::DoNotOptimize(moves);
  if (moves != 40) state.SkipWithError("the start position has not 40 moves");
  state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_RulesMovesPerPiece);

void BM_Perft4(benchmark::State& state) {
  perft::Position p = perft::Position::Start();
  for (auto _ : state) benchmark::DoNotOptimize(perft::Count(p, 4));
}
BENCHMARK(BM_Perft4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
