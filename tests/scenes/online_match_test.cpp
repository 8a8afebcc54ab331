// An online match in the real game scene, with the server's line played by the test: the
// player's orders go out unapplied and move only when they come back stamped; a stamp from
// the past draws the piece that far along; refusals, a dropped player and a player who
// left.
#include <gtest/gtest.h>

#include <deque>

#include "match/flow/game_parameter.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/link_event_text.h"
#include "match/sides/network_orders.h"
#include "match/sides/player.h"
#include "match_world.h"
#include "opponent/ai_behaviour.h"

namespace tavlo {
namespace {

using testing::AddLevel;
using testing::MakeTestContent;
using testing::MatchWorld;
using P = PieceType;

// Stands in for the server with two queues: what the match sends piles up in `sent`, and what the
// test puts in `arriving` is handed over at the next Poll. Nothing is answered by itself, so an
// order stays open until the test stamps or refuses it.
class FakeLink : public OrderLink {
 public:
  void Send(int seq, const std::vector<MoveOrder>& orders) override {
    sent.push_back({seq, orders});
  }
  // Each event is delivered once, in the order queued, and all that were queued since the last
  // poll come out together. The test with two stamps in one frame relies on this.
  std::vector<LinkEvent> Poll() override {
    std::vector<LinkEvent> out(arriving.begin(), arriving.end());
    arriving.clear();
    return out;
  }
  struct Sent {
    int seq;
    std::vector<MoveOrder> orders;
  };
  std::vector<Sent> sent;
  std::deque<LinkEvent> arriving;

  void Stamp(bool white, int seq, std::vector<MoveOrder> orders, double time) {
    LinkEvent e;
    e.kind = LinkEvent::Kind::Orders;
    e.white = white;
    e.seq = seq;
    e.orders = std::move(orders);
    e.logicTime = time;
    arriving.push_back(e);
  }
  // `seq` matters for a refusal, which has to name the order it answers; the other kinds used here
  // leave it at -1.
  void News(LinkEvent::Kind kind, std::string winner = {}, std::string reason = {}, int seq = -1) {
    LinkEvent e;
    e.kind = kind;
    e.winner = std::move(winner);
    e.reason = std::move(reason);
    e.seq = seq;
    e.why = "the piece is not ready";
    arriving.push_back(e);
  }
};

// The two pawns start side by side in row 1, so their drawn heights can be compared directly, and
// the bishop on (0, 3) has (1, 4) free for its move.
std::shared_ptr<Content> Content() {
  auto content = MakeTestContent();
  AddLevel(*content, "duel", GameObjective::TakeKing,
           {{P::King, 7, 0, true},
            {P::Pawn, 1, 1, true},
            {P::Pawn, 2, 1, true},
            {P::Bishop, 0, 3, true},
            {P::King, 4, 7, false},
            {P::Pawn, 6, 6, false},
            {P::Tower, 7, 7, false}});
  return content;
}

struct OnlineWorld {
  explicit OnlineWorld(bool white = true)
      : w(Content(), "duel", 7, [this, white](GameParameter& p) {
          p.Online = true;
          p.OnlineWhite = white;
          p.scene().SetService<OrderLink>(&link);
        }) {}
  // Declared before `w` so that the link exists before the match is built and is destroyed after
  // it.
  FakeLink link;
  MatchWorld w;

  // Asks the board for the cell of each live piece; null when none stands there or no board is
  // found.
  PieceBase* At(int x, int y) {
    const Board* board = w.scene.FindObjectOfType<Board>(true);
    for (PieceBase* p : w.scene.FindObjectsOfType<PieceBase>()) {
      const BoardCell* c = board && p->IsLive() ? board->GetPiecePosition(p) : nullptr;
      if (c && c->x == x && c->y == y) return p;
    }
    return nullptr;
  }
  double Now() { return w.flow().LogicScaledTime(); }
};

TEST(OnlineMatch, OwnOrdersMoveOnlyWhenStampedAndALateStampIsDrawnAlongItsWay) {
  OnlineWorld o;
  ASSERT_TRUE(o.w.StepUntilPlaying());
  // The other side is the player elsewhere: no computer sits there.
  EXPECT_TRUE(o.w.scene.FindObjectsOfType<AIBehaviour>(true).empty());
  PieceBase* a = o.At(1, 1);
  PieceBase* b = o.At(2, 1);
  ASSERT_TRUE(a && b);
  o.w.Order(a->LogicId(), 1, 2);
  o.w.Order(b->LogicId(), 2, 2);
  o.w.runner.Step(3);
  // Checked with ASSERT because the lines below index both entries.
  ASSERT_EQ(o.link.sent.size(), 2u);
  EXPECT_EQ(o.link.sent[0].orders, (std::vector<MoveOrder>{{a->LogicId(), 1, 2}}));
  EXPECT_FALSE(a->IsMoving()) << "an order the server has not taken moved the piece";

  // Both come back in one frame: a's stamp 80 ms older than b's.
  const double now = o.Now();
  o.link.Stamp(true, 0, o.link.sent[0].orders, now - 0.08);
  o.link.Stamp(true, 1, o.link.sent[1].orders, now);
  // One frame on, a (ten cells a second) is 80 ms further along than b.
  o.w.runner.Step(1);
  // Both pawns go from row 1 to row 2, so the difference in y is a's lead. At ten cells a second,
  // 80 ms is worth 0.8 of a cell, still short of the one-cell move's end; a stamp 100 ms older or
  // more would already have it there.
  const float ahead = a->node().WorldPosition().y - b->node().WorldPosition().y;
  EXPECT_GT(ahead, 0.5f) << "the late order was not drawn along its way";
  EXPECT_EQ(o.w.scene.FindObjectOfType<NetworkOrders>(true)->Unanswered(), 0u);
}

// The piece stays on its cell but ends up unselected. Selection is looked at only after the
// refusal, so the test does not tell whether the order or the refusal cleared it.
TEST(OnlineMatch, ARefusedOrderLeavesThePieceAndItsSelection) {
  OnlineWorld o;
  ASSERT_TRUE(o.w.StepUntilPlaying());
  PieceBase* a = o.At(1, 1);
  ASSERT_TRUE(a);
  a->Select();
  o.w.Order(a->LogicId(), 1, 2);
  ASSERT_EQ(o.link.sent.size(), 1u);
  o.link.News(LinkEvent::Kind::Refused, {}, {}, o.link.sent[0].seq);
  o.w.runner.Step(5);
  EXPECT_FALSE(a->IsMoving());
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(o.At(1, 1), a);
  EXPECT_TRUE(o.w.runner.log().Contains("the server refused an order"));
}

TEST(OnlineMatch, TheOtherSideMovesOnlyByStampsAndTheRoomsNewsPausesAndEnds) {
  OnlineWorld o(/*white=*/false);
  ASSERT_TRUE(o.w.StepUntilPlaying());
  // This screen plays black: white is the player elsewhere, black takes fingers.
  for (Player* p : o.w.scene.FindObjectsOfType<Player>(true))
    EXPECT_EQ(p->Control(), p->IsWhite() ? SideControl::Network : SideControl::LocalInput);
  PieceBase* bishop = o.At(0, 3);
  ASSERT_TRUE(bishop);
  // Sequence 0 is the white player's own number: this link has sent nothing, and the move must be
  // taken without a matching sent order.
  o.link.Stamp(true, 0, {{bishop->LogicId(), 1, 4}}, o.Now());
  o.w.runner.Step(2);
  EXPECT_TRUE(bishop->IsMoving());

  // News takes effect only once the match polls the link, hence the steps before each check.
  o.link.News(LinkEvent::Kind::Paused);
  o.w.runner.Step(2);
  EXPECT_TRUE(o.w.flow().GamePaused());
  o.link.News(LinkEvent::Kind::Resumed);
  o.w.runner.Step(2);
  EXPECT_FALSE(o.w.flow().GamePaused());

  // White left: black, this screen, wins at once.
  o.link.News(LinkEvent::Kind::End, "black", "left");
  o.w.runner.Step(2);
  // No king was taken: the win comes from the link's news alone.
  EXPECT_EQ(o.w.flow().BlackWinCount(), 1);
  EXPECT_TRUE(o.w.runner.log().Contains("online match won by black"));
}

TEST(OnlineMatch, LinkLinesAreReadStrictly) {
  // After the word come the side (1 reads as white), the sequence, the frame and the logic time;
  // then orders split by semicolons, each a piece id with its x and y.
  auto order = ParseLinkEvent("order 1 4 120 4.25 Pawn1white 1 2;King0white 6 0");
  ASSERT_TRUE(order);
  EXPECT_EQ(order->kind, LinkEvent::Kind::Orders);
  EXPECT_TRUE(order->white);
  EXPECT_EQ(order->seq, 4);
  EXPECT_EQ(order->frame, 120);
  EXPECT_DOUBLE_EQ(order->logicTime, 4.25);
  EXPECT_EQ(order->orders, (std::vector<MoveOrder>{{"Pawn1white", 1, 2}, {"King0white", 6, 0}}));
  // A dash in the winner's place reads as an empty string, an end that nobody won.
  auto end = ParseLinkEvent("end - dropped");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->winner, "");
  EXPECT_EQ(end->reason, "dropped");
  // The reason is the whole rest of the line, spaces included.
  EXPECT_EQ(ParseLinkEvent("refused 3 the piece is not ready")->why, "the piece is not ready");
  // Each line breaks one form: a side of 2, a negative sequence, a time that is negative or not a
  // number, an order with too few or too many fields, three orders where two passed above, a
  // number with a letter stuck to it, an unknown word, or extra words at the end.
  for (const char* bad :
       {"", "order", "order 2 1 1 1 Pawn1white 1 2", "order 1 -1 1 1 Pawn1white 1 2",
        "order 1 1 1 nan Pawn1white 1 2", "order 1 1 1 -3 Pawn1white 1 2",
        "order 1 1 1 1 Pawn1white 1", "order 1 1 1 1 Pawn1white 1 2 3",
        "order 1 1 1 1 a 1 2;b 1 2;c 1 2", "order 1 1 1 1 Pawn1white 1x 2", "end white quit",
        "end red play", "end white play extra", "paused now", "teleport 1 2", "refused x why"})
    EXPECT_FALSE(ParseLinkEvent(bad)) << bad;
}

}  // namespace
}  // namespace tavlo
