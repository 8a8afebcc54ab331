// Two players at one screen, in the real game scene: white's fingers go down in the
// bottom half, black's in the top half, several at once, each moving its own side only.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "engine/ui/canvas.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/undo_script.h"
#include "match/flow/view_slots.h"
#include "match/pieces/skill_controller.h"
#include "match/record/match_record.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/computer_opponent.h"
#include "match/sides/move_input.h"
#include "match/sides/player.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "scenes/face_to_face.h"
#include "scenes/headless_match.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;
constexpr int kWhiteFinger = 1;
constexpr int kBlackFinger = 2;

// Fingers on the board, in screen pixels, each pointer with its own id.
class Fingers {
 public:
  Fingers(Scene& scene, Runner& runner) : scene_(scene), runner_(runner) {
    Node* root = scene.FindNode("MainCanvas");
    canvas_ = root ? root->GetComponent<ui::Canvas>() : nullptr;
    board_ = scene.FindObjectOfType<Board>();
  }
  bool Ready() const { return canvas_ && board_; }
  Vec2 At(int x, int y) const {
    return canvas_->WorldToScreen(canvas_->NodeWorldPosition(board_->Cell(x, y)->node()));
  }
  PieceBase* On(int x, int y) const {
    BoardCell* c = board_->Cell(x, y);
    return c ? c->OccupyingPiece() : nullptr;
  }
  void Down(int id, int x, int y) { runner_.PointerDown(At(x, y), id); }
  // Moves in a few frames from where the finger is to the cell (beyond the drag
  // threshold), the other fingers staying where they are.
  void MoveTo(int id, Vec2 from, Vec2 to) {
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      runner_.PointerMove(from + (to - from) * t, id);
      runner_.Step();
    }
  }
  void Tap(int id, int x, int y) {
    runner_.PointerDown(At(x, y), id);
    runner_.Step();
    runner_.PointerUp(At(x, y), id);
    runner_.Step();
  }

 private:
  Scene& scene_;
  Runner& runner_;
  ui::Canvas* canvas_ = nullptr;
  Board* board_ = nullptr;
};

// Each side can take the other's king in one move: black's tower down the h file, white's
// bishop up the long diagonal.
std::shared_ptr<Content> DuelContent() {
  auto content = MakeTestContent();
  LevelData& level = AddLevel(*content, "duel", GameObjective::TakeKing,
                              {{P::King, 7, 0, true},
                               {P::Pawn, 1, 1, true},
                               {P::Tower, 0, 0, true},
                               {P::Bishop, 0, 3, true},
                               {P::King, 4, 7, false},
                               {P::Pawn, 6, 6, false},
                               {P::Tower, 7, 7, false},
                               {P::Knight, 2, 2, false}});
  // The level brings a computer opponent; with two players it is not seated.
  auto tuning = std::make_unique<AITemplateData>();
  tuning->Name = "quick";
  tuning->_decisionTickMin = tuning->_decisionTickMax = 0.2f;
  content->opponents.push_back(std::move(tuning));
  level.AITemplate = content->opponents.back().get();
  return content;
}

void TwoPlayers(GameParameter& p) {
  p.TwoPlayers = true;
}

TEST(TwoPlayers, BothSidesAreFingersAndNoComputerSits) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  ASSERT_TRUE(w.StepUntilPlaying());
  ASSERT_NE(w.flow().LocalPlayer(), nullptr);
  ASSERT_NE(w.flow().RemotePlayer(), nullptr);
  EXPECT_EQ(w.flow().LocalPlayer()->Control(), SideControl::LocalInput);
  EXPECT_EQ(w.flow().RemotePlayer()->Control(), SideControl::LocalInput);
  EXPECT_TRUE(w.scene.FindObjectsOfType<ComputerOpponent>(true).empty());
}

TEST(TwoPlayers, BlackSeesTheBarAndThePromptsTurnedOnTheTopHalf) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  ASSERT_TRUE(w.StepUntilPlaying());
  Node* root = w.scene.FindNode("MainCanvas");
  ASSERT_NE(root, nullptr);
  for (const char* name : {"TopBar", "Countdown", "RoundBanner", "Outro"}) {
    SCOPED_TRACE(name);
    Node* n = root->Find(name);
    ASSERT_NE(n, nullptr);
    const bool wasActive = n->activeSelf();
    n->SetActive(true);
    const ui::CanvasLayout shown = root->GetComponent<ui::Canvas>()->Layout();
    std::vector<Vec2> upright, turned;  // screen centres, y down
    for (const ui::LaidOutNode& item : shown.nodes)
      if (item.node == n)
        (item.toScreen.a > 0 ? upright : turned).push_back(item.toScreen.Apply({0, 0}));
    n->SetActive(wasActive);
    ASSERT_EQ(upright.size(), 1u);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_GT(upright[0].y, 640.0f);  // white's, on the bottom half
    EXPECT_LT(turned[0].y, 640.0f);   // black's, upside down on the top half
    EXPECT_NEAR(upright[0].y + turned[0].y, 1280.0f, 1.0f);
  }
  // Each army faces its own player.
  const ui::CanvasLayout shown = root->GetComponent<ui::Canvas>()->Layout();
  for (const char* id : {"Pawn0white", "Pawn0black"}) {
    SCOPED_TRACE(id);
    PieceBase* piece = w.Piece(id);
    ASSERT_NE(piece, nullptr);
    Node* icon = piece->node().Find("Icon");
    int found = 0;
    for (const ui::LaidOutNode& item : shown.nodes)
      if (item.node == icon) {
        ++found;
        EXPECT_EQ(item.toScreen.a > 0, piece->IsWhite());
      }
    EXPECT_EQ(found, 1);
  }
}

TEST(TwoPlayers, TwoDragsAtOnceOnePerSide) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  Fingers f(w.scene, w.runner);
  ASSERT_TRUE(f.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* white = f.On(1, 1);
  PieceBase* black = f.On(6, 6);
  ASSERT_NE(white, nullptr);
  ASSERT_NE(black, nullptr);
  f.Down(kWhiteFinger, 1, 1);
  f.Down(kBlackFinger, 6, 6);
  w.runner.Step();
  // Both fingers travel in the same frames.
  for (int i = 1; i <= 4; ++i) {
    const float t = static_cast<float>(i) / 4.0f;
    w.runner.PointerMove(f.At(1, 1) + (f.At(1, 3) - f.At(1, 1)) * t, kWhiteFinger);
    w.runner.PointerMove(f.At(6, 6) + (f.At(6, 4) - f.At(6, 6)) * t, kBlackFinger);
    w.runner.Step();
  }
  ASSERT_NE(white->Ghost(), nullptr);
  ASSERT_NE(black->Ghost(), nullptr);
  EXPECT_TRUE(white->IsSelected());
  EXPECT_TRUE(black->IsSelected());  // one selected piece per side
  w.runner.PointerUp(f.At(1, 3), kWhiteFinger);
  w.runner.PointerUp(f.At(6, 4), kBlackFinger);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(1, 3) == white && f.On(6, 4) == black; }, 3));
}

TEST(TwoPlayers, AFingerActsOnlyForTheSideOfItsHalf) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  Fingers f(w.scene, w.runner);
  ASSERT_TRUE(f.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  // Black's knight stands in the bottom half: a bottom finger neither selects nor drags it.
  PieceBase* knight = f.On(2, 2);
  ASSERT_NE(knight, nullptr);
  f.Tap(kWhiteFinger, 2, 2);
  EXPECT_FALSE(knight->IsSelected());
  f.Down(kWhiteFinger, 2, 2);
  w.runner.Step();
  f.MoveTo(kWhiteFinger, f.At(2, 2), f.At(1, 4));
  EXPECT_EQ(knight->Ghost(), nullptr);
  w.runner.PointerUp(f.At(1, 4), kWhiteFinger);
  w.runner.Step(5);
  EXPECT_EQ(f.On(2, 2), knight);

  // Black selects its tower from the top; a bottom finger on one of the tower's cells
  // gives black no order, a top finger does.
  PieceBase* tower = f.On(7, 7);
  f.Tap(kBlackFinger, 7, 7);
  ASSERT_TRUE(tower->IsSelected());
  f.Tap(kWhiteFinger, 7, 2);
  w.runner.Step(5);
  EXPECT_EQ(f.On(7, 7), tower);
  EXPECT_TRUE(tower->IsSelected());
  f.Tap(kBlackFinger, 7, 5);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(7, 5) == tower; }, 3));

  // White's pawn takes the knight by a bottom tap on it: the enemy lets white's finger
  // through to its cell.
  PieceBase* pawn = f.On(1, 1);
  Handle<PieceBase> taken = knight;
  f.Tap(kWhiteFinger, 1, 1);
  ASSERT_TRUE(pawn->IsSelected());
  f.Tap(kWhiteFinger, 2, 2);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(2, 2) == pawn; }, 3));
  EXPECT_TRUE(!taken || taken->IsDying());
}

TEST(TwoPlayers, ACancelledFingerDropsOnlyItsOwnDrag) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  Fingers f(w.scene, w.runner);
  ASSERT_TRUE(f.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* white = f.On(1, 1);
  PieceBase* black = f.On(6, 6);
  f.Down(kWhiteFinger, 1, 1);
  f.Down(kBlackFinger, 6, 6);
  w.runner.Step();
  // White's finger is held away from every lit cell: cancelled there, it moves nothing.
  const Vec2 away = f.At(3, 2);
  f.MoveTo(kWhiteFinger, f.At(1, 1), away);
  f.MoveTo(kBlackFinger, f.At(6, 6), f.At(4, 5));
  ASSERT_NE(white->Ghost(), nullptr);
  ASSERT_NE(black->Ghost(), nullptr);
  w.runner.PointerCancel(away, kWhiteFinger);
  w.runner.Step(2);
  EXPECT_EQ(white->Ghost(), nullptr);
  EXPECT_EQ(f.On(1, 1), white);
  // Black's drag goes on and ends where its finger lifts.
  ASSERT_NE(black->Ghost(), nullptr);
  f.MoveTo(kBlackFinger, f.At(4, 5), f.At(6, 4));
  w.runner.PointerUp(f.At(6, 4), kBlackFinger);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(6, 4) == black; }, 3));
}

TEST(TwoPlayers, EitherSideWinsAndTheProfileIsUntouched) {
  struct Case {
    const char* name;
    int finger;
    int fromX, fromY, toX, toY;
    bool whiteWins;
  };
  const Case cases[] = {
      {"black's tower takes white's king", kBlackFinger, 7, 7, 7, 0, false},
      {"white's bishop takes black's king", kWhiteFinger, 0, 3, 4, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The story level the profile is at: a win credited to it would move the story on.
    MatchWorld w(DuelContent(), "duel", 7, [](GameParameter& p) {
      p.TwoPlayers = true;
      p.LevelIndex = 0;
    });
    Fingers f(w.scene, w.runner);
    ASSERT_TRUE(f.Ready());
    const UserProfile* before = w.objects.profiles->Profile();
    ASSERT_NE(before, nullptr);
    const int level = before->CurrentLevel, xp = before->xp, pawns = before->PawnCount;
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* taker = f.On(c.fromX, c.fromY);
    f.Down(c.finger, c.fromX, c.fromY);
    w.runner.Step();
    f.MoveTo(c.finger, f.At(c.fromX, c.fromY), f.At(c.toX, c.toY));
    w.runner.PointerUp(f.At(c.toX, c.toY), c.finger);
    ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3));
    EXPECT_EQ(f.On(c.toX, c.toY), taker);
    EXPECT_EQ(w.flow().WhiteWinCount(), c.whiteWins ? 1 : 0);
    EXPECT_EQ(w.flow().BlackWinCount(), c.whiteWins ? 0 : 1);
    // The banner and the outro name the winner (this content has no text table: keys).
    Node* banner = w.scene.FindNode("MainCanvas")->Find("RoundBanner/Text");
    ASSERT_NE(banner, nullptr);
    w.runner.Step();
    EXPECT_EQ(banner->GetComponent<TextSlot>()->text,
              c.whiteWins ? "txt_twoplayers_round_white" : "txt_twoplayers_round_black");
    // The outro waits for a tap; then the match leaves for the menu.
    auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    ASSERT_NE(objectives, nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 10));
    Node* title = w.scene.FindNode("MainCanvas")->Find("Outro/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<TextSlot>()->text,
              c.whiteWins ? "txt_twoplayers_white_wins" : "txt_twoplayers_black_wins");
    objectives->OnQuitOutro();
    ASSERT_TRUE(w.StepUntil([&] { return w.InMenu(); }, 10));
    w.runner.Step(30);
    const UserProfile* after = w.objects.profiles->Profile();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->CurrentLevel, level);
    EXPECT_EQ(after->xp, xp);
    EXPECT_EQ(after->PawnCount, pawns);
  }
}

// Black's undo button, on black's half: its centre in screen pixels.
Vec2 BlackUndoButton(Scene& scene) {
  Node* root = scene.FindNode("MainCanvas");
  Node* button = root ? root->Find("UndoButtonBlack") : nullptr;
  return button ? root->GetComponent<ui::Canvas>()->NodeToScreen(*button).Apply({0, 0}) : Vec2{};
}

UndoScript* UndoOf(Scene& scene, bool white) {
  for (UndoScript* u : UndoScript::All(scene))
    if (u->ServesWhite() == white) return u;
  return nullptr;
}

TEST(TwoPlayers, EachSideHasItsOwnUndo) {
  MatchWorld w(DuelContent(), "duel", 7, TwoPlayers);
  Fingers f(w.scene, w.runner);
  ASSERT_TRUE(f.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  UndoScript* white = UndoOf(w.scene, true);
  UndoScript* black = UndoOf(w.scene, false);
  ASSERT_NE(white, nullptr);
  ASSERT_NE(black, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return black->initilaized; }, 5));

  // White's pawn takes black's knight; black's undo, tapped from the top, brings the
  // knight back and sends the pawn home. White's undo is still there to use.
  PieceBase* pawn = f.On(1, 1);
  Handle<PieceBase> knight = f.On(2, 2);
  f.Tap(kWhiteFinger, 1, 1);
  f.Tap(kWhiteFinger, 2, 2);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(2, 2) == pawn; }, 3));
  ASSERT_TRUE(knight);  // kept hidden for black's undo
  ASSERT_TRUE(black->undoBtn->activeSelf());
  const Vec2 button = BlackUndoButton(w.scene);
  ASSERT_LT(button.y, 640.0f);
  w.runner.PointerDown(button, kBlackFinger);
  w.runner.Step();
  w.runner.PointerUp(button, kBlackFinger);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(2, 2) == knight.Get() && f.On(1, 1) == pawn; }, 3));
  EXPECT_TRUE(black->IsUndoDone());
  EXPECT_FALSE(white->IsUndoDone());
  EXPECT_FALSE(black->undoBtn->activeSelf());

  // From now on black's losses are final, white's still wait for white's undo.
  w.runner.StepSeconds(1.2);
  f.Tap(kWhiteFinger, 1, 1);
  f.Tap(kWhiteFinger, 2, 2);
  ASSERT_TRUE(w.StepUntil([&] { return f.On(2, 2) == pawn; }, 3));
  w.runner.StepSeconds(1.0);
  EXPECT_FALSE(knight);
}

TEST(TwoPlayers, BlackFiresItsOwnCrownFromItsOwnButton) {
  struct Case {
    const char* name;
    TargetSelection target;
    TargetFaction faction;
  };
  const Case cases[] = {
      {"a tapped black piece is made ready", TargetSelection::OnePiece, TargetFaction::Ally},
      {"every white piece starts its cooldown", TargetSelection::EachPiece, TargetFaction::Ennemy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto content = DuelContent();
    auto crown = std::make_unique<Item>();
    crown->Id = "crown_test";
    crown->Skill =
        c.target == TargetSelection::OnePiece ? Skill::CancelCooldown : Skill::ForceCooldown;
    crown->TargetSelection = c.target;
    crown->TargetFaction = c.faction;
    crown->Cooldown = 30.0f;
    for (auto& piece : content->pieces)
      if (piece->Type == P::King) piece->_availableItems.push_back(crown.get());
    content->crowns.push_back(std::move(crown));
    MatchWorld w(content, "duel", 7, [](GameParameter& p) {
      p.TwoPlayers = true;
      p.BlackCrown = "crown_test";
    });
    Fingers f(w.scene, w.runner);
    ASSERT_TRUE(f.Ready());
    ASSERT_TRUE(w.StepUntilPlaying());
    SkillController* black = SkillController::For(w.scene, false);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(SkillController::Instance(), black);
    EXPECT_EQ(black->CurrentItem(), w.content->crowns.back().get());
    EXPECT_EQ(SkillController::Instance()->CurrentItem(), nullptr);  // white wears none
    Node* root = w.scene.FindNode("MainCanvas");
    const Vec2 button = root->GetComponent<ui::Canvas>()
                            ->NodeToScreen(*root->Find("SkillButtonBlack"))
                            .Apply({0, 0});
    ASSERT_LT(button.y, 640.0f);

    // Black's pawn moves and cools down.
    PieceBase* pawn = f.On(6, 6);
    f.Tap(kBlackFinger, 6, 6);
    f.Tap(kBlackFinger, 6, 5);
    ASSERT_TRUE(w.StepUntil([&] { return f.On(6, 5) == pawn && pawn->IsCoolingDown(); }, 3));
    w.runner.PointerDown(button, kBlackFinger);
    w.runner.Step();
    w.runner.PointerUp(button, kBlackFinger);
    w.runner.Step();
    if (c.target == TargetSelection::OnePiece) {
      ASSERT_TRUE(black->IsChoosingTarget());
      f.Tap(kWhiteFinger, 1, 1);  // white's finger is no chooser of black's target
      EXPECT_TRUE(black->IsChoosingTarget());
      f.Tap(kBlackFinger, 6, 5);
      EXPECT_FALSE(pawn->IsCoolingDown());
    } else {
      for (const char* id : {"Pawn0white", "Tower0white", "King0white"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(w.Piece(id)->IsCoolingDown());
      }
    }
    EXPECT_TRUE(black->IsCoolingDown());
  }
}

TEST(TwoPlayers, BlacksChoicesMustBeInTheContent) {
  auto content = DuelContent();
  EXPECT_EQ(CheckBlackChoices(*content, "", ""), "");
  EXPECT_EQ(CheckBlackChoices(*content, "", "skins_default"), "");
  EXPECT_EQ(CheckBlackChoices(*content, "crown_none", ""),
            "the king has no crown \"crown_none\" in the content");
  EXPECT_EQ(CheckBlackChoices(*content, "", "skins_none"),
            "the content has no skin set \"skins_none\"");
}

TEST(TwoPlayers, TheTrainingLevelAndTheFirstChapterOutsideBossChainsAreOffered) {
  ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  ASSERT_TRUE(load.ok());
  std::vector<std::string> names;
  for (const LevelData* level : TwoPlayerLevels(*load.content)) names.push_back(level->Name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "training_open", "c1_first_steps", "c1_clear_the_field", "c1_pitfall_ford",
                       "c1_hold_the_line", "c1_muddy_siege", "c1_rout_at_dawn", "c1_storm_watch"}));
  EXPECT_EQ(CheckTwoPlayerLevel(*load.content->FindLevel("c1_warden")),
            "level \"c1_warden\" is a stage of a boss chain, set against the computer");
  LevelData tutorial;
  tutorial.Name = "t";
  tutorial.objective = GameObjective::Tutorial;
  EXPECT_FALSE(SuitsTwoPlayers(tutorial));
}

TEST(TwoPlayers, TheRecordHoldsBothSidesAndReplaysToTheSameLog) {
  auto content = DuelContent();
  {
    auto crown = std::make_unique<Item>();
    crown->Id = "crown_horse";
    crown->Skill = Skill::Horseman;
    for (auto& piece : content->pieces)
      if (piece->Type == P::King) piece->_availableItems.push_back(crown.get());
    content->crowns.push_back(std::move(crown));
  }
  MatchRecord record;
  std::vector<std::string> played;
  {
    // Black's king wears a crown that lets it leap as a knight: the replay must wear it too.
    auto opened = HeadlessMatch::Open(content, "duel", 11, 1.0 / 30.0, true,
                                      SecondPlayer{"crown_horse", "skins_default"});
    ASSERT_TRUE(opened.ok()) << opened.error();
    HeadlessMatch& m = *opened.value();
    ASSERT_TRUE(m.WaitForPlay());
    Fingers f(m.scene(), m.runner());
    ASSERT_TRUE(f.Ready());
    m.StepSeconds(2.5);  // the undos are ready
    // Both sides at once, black takes its move back, then black takes white's king.
    f.Down(kWhiteFinger, 1, 1);
    f.Down(kBlackFinger, 6, 6);
    m.runner().Step();
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      m.runner().PointerMove(f.At(1, 1) + (f.At(1, 3) - f.At(1, 1)) * t, kWhiteFinger);
      m.runner().PointerMove(f.At(6, 6) + (f.At(6, 4) - f.At(6, 6)) * t, kBlackFinger);
      m.runner().Step();
    }
    m.runner().PointerUp(f.At(1, 3), kWhiteFinger);
    m.runner().PointerUp(f.At(6, 4), kBlackFinger);
    m.StepSeconds(0.5);
    const Vec2 undo = BlackUndoButton(m.scene());
    m.runner().PointerDown(undo, kBlackFinger);
    m.runner().Step();
    m.runner().PointerUp(undo, kBlackFinger);
    m.StepSeconds(0.5);
    f.Down(kBlackFinger, 4, 7);  // the king leaps as a knight
    m.runner().Step();
    f.MoveTo(kBlackFinger, f.At(4, 7), f.At(5, 5));
    m.runner().PointerUp(f.At(5, 5), kBlackFinger);
    m.StepSeconds(1.5);
    f.Down(kBlackFinger, 7, 7);
    m.runner().Step();
    f.MoveTo(kBlackFinger, f.At(7, 7), f.At(7, 0));
    m.runner().PointerUp(f.At(7, 0), kBlackFinger);
    m.StepSeconds(1.0);
    record = m.Record();
    ASSERT_TRUE(m.RunToEnd(120.0));
    played = m.EventLog();
  }  // one match at a time: the catalogue and the profile service are the scene's own
  EXPECT_TRUE(record.twoPlayers);
  std::vector<std::string> ids;
  for (const RecordedOrder& o : record.orders) ids.push_back(o.pieceId);
  EXPECT_EQ(ids,
            (std::vector<std::string>{"Pawn0white", "Pawn0black", "King0black", "Tower0black"}));
  EXPECT_EQ(record.blackCrown, "crown_horse");
  EXPECT_EQ(record.blackSkinSet, "skins_default");
  ASSERT_EQ(record.actions.size(), 1u);
  EXPECT_TRUE(record.actions[0].byBlack);
  EXPECT_NE(WriteMatchRecord(record).find(" black\n"), std::string::npos);
  ASSERT_FALSE(played.empty());

  // Through the stored form, as the replay command reads it.
  auto parsed = ParseMatchRecord(WriteMatchRecord(record), "<memory>");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed.value(), record);
  EXPECT_EQ(ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\nplayers three\n", "r").error(),
            "r:4: players needs \"one\" or \"two\"");
  EXPECT_EQ(ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\nblack-crown c\n", "r").error(),
            "r: black-crown and black-skins need \"players two\"");
  auto replayed = ReplayRecord(content, parsed.value());
  ASSERT_TRUE(replayed.ok()) << replayed.error();
  EXPECT_EQ(replayed.value(), played);
}

}  // namespace
}  // namespace tavlo::testing
