// The online room's match: orders are checked with the game's rules before the server
// stamps them, and a client that applies the stamped orders at their frames plays the
// very match the server played.
#include "scenes/server_match.h"

#include <gtest/gtest.h>

#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match_world.h"

namespace tavlo {
namespace {

using testing::AddLevel;
using testing::MakeTestContent;
using P = PieceType;

// Each side can take the other's king in one move: black's tower down the h file, white's
// bishop up the long diagonal.
std::shared_ptr<Content> DuelContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "duel", GameObjective::TakeKing,
           {{P::King, 7, 0, true},
            {P::Pawn, 1, 1, true},
            {P::Tower, 0, 0, true},
            {P::Bishop, 0, 3, true},
            {P::King, 4, 7, false},
            {P::Pawn, 6, 6, false},
            {P::Tower, 7, 7, false},
            {P::Knight, 2, 2, false}});
  return content;
}

std::unique_ptr<ServerMatch> OpenDuel(std::shared_ptr<Content> content) {
  auto opened = ServerMatch::Open(std::move(content), "duel", 11);
  EXPECT_TRUE(opened.ok()) << opened.error();
  return opened ? std::move(opened.value()) : nullptr;
}

// Steps the server's match until play runs, as the room's clock would.
void StepUntilPlaying(ServerMatch& m) {
  for (int i = 0; i < 30 * 60 && m.Phase() == ServerMatchPhase::Setup; ++i) m.StepTo(m.Frame() + 1);
  ASSERT_EQ(m.Phase(), ServerMatchPhase::Playing);
}

std::string IdAt(ServerMatch& m, int x, int y) {
  const Board* board = m.match().scene().FindObjectOfType<Board>(true);
  for (PieceBase* p : m.match().scene().FindObjectsOfType<PieceBase>()) {
    const BoardCell* cell = board && p->IsLive() ? board->GetPiecePosition(p) : nullptr;
    if (cell && cell->x == x && cell->y == y) return p->LogicId();
  }
  return {};
}

TEST(ServerMatch, RefusesWhatTheGameWouldNotDo) {
  auto content = DuelContent();
  auto m = OpenDuel(content);
  ASSERT_TRUE(m);
  // Before play runs nothing is taken.
  for (int i = 0; i < 30 && m->Phase() == ServerMatchPhase::Setup; ++i) m->StepTo(m->Frame() + 1);
  const std::string early = IdAt(*m, 1, 1);
  if (!early.empty()) {
    const auto v = m->Submit(true, {{early, 1, 2}});
    EXPECT_FALSE(v.accepted);
    EXPECT_NE(v.why.find("not in play"), std::string::npos) << v.why;
  }
  StepUntilPlaying(*m);
  const std::string pawn = IdAt(*m, 1, 1);
  const std::string bishop = IdAt(*m, 0, 3), knight = IdAt(*m, 2, 2), tower = IdAt(*m, 0, 0);
  ASSERT_FALSE(pawn.empty());
  ASSERT_FALSE(knight.empty());
  struct Case {
    const char* what;
    bool white;
    std::vector<NetworkOrder> orders;
    const char* why;  // a part of the reason
  };
  const std::vector<Case> cases = {
      {"the other side's piece", true, {{knight, 0, 1}}, "other side"},
      {"no such piece", true, {{"Queen9white", 1, 2}}, "no such piece"},
      {"off the board", true, {{pawn, 1, 9}}, "off the"},
      {"a move the piece has not", true, {{pawn, 3, 3}}, "cannot move there"},
      {"no order", true, {}, "one or two orders"},
      {"three orders", true, {{pawn, 1, 2}, {pawn, 1, 3}, {pawn, 1, 2}}, "one or two orders"},
      {"two orders that are no castling", true, {{pawn, 1, 2}, {bishop, 1, 4}}, "castling"},
  };
  for (const Case& c : cases) {
    const auto v = m->Submit(c.white, c.orders);
    EXPECT_FALSE(v.accepted) << c.what;
    EXPECT_NE(v.why.find(c.why), std::string::npos) << c.what << ": " << v.why;
  }
  // A refused message changes nothing: the pawn still goes where it may, once.
  EXPECT_TRUE(m->Submit(true, {{pawn, 1, 2}}).accepted);
  const auto again = m->Submit(true, {{pawn, 1, 3}});
  EXPECT_FALSE(again.accepted);
  EXPECT_NE(again.why.find("not ready"), std::string::npos) << again.why;
  (void)tower;
}

// The server's accepted orders, applied by a client at the frames they were stamped at,
// give the client the server's event log, down to the winner. (One match to a thread at a
// time, as the services are: the client's match opens after the server's is gone; the
// game server gives each room its own instance of the game.)
TEST(ServerMatch, AClientApplyingTheStampsPlaysTheSameMatch) {
  auto content = DuelContent();
  auto server = OpenDuel(content);
  ASSERT_TRUE(server);
  StepUntilPlaying(*server);
  struct Stamped {
    std::vector<NetworkOrder> orders;
    double time;
    int64_t frame;
  };
  std::vector<Stamped> sent;
  auto submit = [&](bool white, std::vector<NetworkOrder> orders) {
    const auto v = server->Submit(white, orders);
    ASSERT_TRUE(v.accepted) << v.why;
    sent.push_back({orders, v.logicTime, v.frame});
  };
  submit(true, {{IdAt(*server, 1, 1), 1, 2}});
  server->StepTo(server->Frame() + 10);
  submit(false, {{IdAt(*server, 6, 6), 6, 5}});
  server->StepTo(server->Frame() + 45);
  submit(true, {{IdAt(*server, 0, 3), 4, 7}});
  for (int i = 0; i < 30 * 30 && server->Phase() != ServerMatchPhase::Over; ++i)
    server->StepTo(server->Frame() + 1);
  ASSERT_EQ(server->Winner(), "white");
  const std::vector<std::string> serverLog = server->EventLog();
  const int64_t serverFrames = server->Frame();
  server.reset();

  auto client = OpenDuel(content);
  ASSERT_TRUE(client);
  for (const Stamped& s : sent) {
    client->StepTo(s.frame);
    client->Apply(s.orders, s.time);
  }
  client->StepTo(serverFrames);
  EXPECT_EQ(client->Winner(), "white");
  EXPECT_EQ(client->EventLog(), serverLog);
}

}  // namespace
}  // namespace tavlo
