// One decision of the computer opponent, as MakeDecision runs it: both sides' move lists
// built from the board, every ready black move scored with its look-ahead, sorted and
// one picked. On the start position and on a busy middle-game position.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "match/match_fixture.h"
#include "opponent/decision.h"
#include "opponent/move_list.h"

namespace tavlo {
namespace {

// Rows from the top (y = 7) down; upper case white, lower case black; '.' empty.
constexpr const char* kStart[8] = {"rnbqkbnr", "pppppppp", "........", "........",
                                   "........", "........", "PPPPPPPP", "RNBQKBNR"};
constexpr const char* kMiddleGame[8] = {"r.b.k..r", "pp..bppp", "..nq.n..", "..ppp...",
                                        "..PP.B..", "..N..NP.", "PP..QP.P", "R...K..R"};

struct Position : testing::MatchFixture {
  std::vector<PieceBase*> white, black;

  explicit Position(const char* const (&rows)[8]) {
    static constexpr float kValues[] = {1.0f, 5.0f, 3.0f, 3.0f, 100.0f, 9.0f};
    for (int row = 0; row < 8; ++row)
      for (int x = 0; x < 8; ++x) {
        const char c = rows[row][x];
        if (c == '.') continue;
        const bool isWhite = c >= 'A' && c <= 'Z';
        PieceType type = PieceType::Pawn;
        switch (c | 0x20) {
          case 'r':
            type = PieceType::Tower;
            break;
          case 'n':
            type = PieceType::Knight;
            break;
          case 'b':
            type = PieceType::Bishop;
            break;
          case 'q':
            type = PieceType::Queen;
            break;
          case 'k':
            type = PieceType::King;
            break;
          default:
            break;
        }
        const int y = 7 - row;
        // Pawns off their home row have moved; everything else as in a real match.
        const bool home = (isWhite && y == 1) || (!isWhite && y == 6);
        PieceBase* p = Add(type, isWhite, x, y, type == PieceType::Pawn && !home);
        p->_startegicValue = kValues[static_cast<int>(type)];
        (isWhite ? white : black).push_back(p);
      }
    Settle();
  }
};

void Decide(benchmark::State& state, const char* const (&rows)[8]) {
  Position pos(rows);
  std::vector<Move> ai, human;
  Random game(1);
  size_t moves = 0;
  for (auto _ : state) {
    ListMoves(*pos.board, pos.black, false, false, false, ai);
    ListMoves(*pos.board, pos.white, true, true, false, human);
    moves = ai.size();
    benchmark::DoNotOptimize(DecideMove(*pos.board, ai, human, 90, false, game));
  }
  state.counters["black_moves"] = static_cast<double>(moves);
  state.counters["white_moves"] = static_cast<double>(human.size());
}

void BM_DecisionStartPosition(benchmark::State& state) {
  Decide(state, kStart);
}
void BM_DecisionMiddleGame(benchmark::State& state) {
  Decide(state, kMiddleGame);
}
BENCHMARK(BM_DecisionStartPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecisionMiddleGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
