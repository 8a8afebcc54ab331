// A ranked board set-up played in the real game scene: the rewritten template is the
// level, its pieces are the string's, and the match runs to its end.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/trap.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "profile/result_holder.h"
#include "scenes/headless_match.h"

namespace tavlo::testing {
namespace {

std::shared_ptr<const Content> FreshShippedContent() {
  // Each test parses into its own template.
  return LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
}

TEST(RankedMatch, ASetUpPlaysToItsEnd) {
  auto content = FreshShippedContent();
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->ranked, nullptr);
  // A black queen faces the white king down an open column; white stands still.
  auto level = content->ranked->ParseRankedData("hunt,3,4041,4450,0740,1,221");
  ASSERT_TRUE(level) << level.error();
  auto opened = HeadlessMatch::OpenLevel(content, level.value(), 11);
  ASSERT_TRUE(opened) << opened.error();
  HeadlessMatch& m = *opened.value();
  ASSERT_TRUE(m.WaitForPlay());
  Player* white = m.Flow()->LocalPlayer();
  Player* black = m.Flow()->RemotePlayer();
  ASSERT_TRUE(white && black);
  EXPECT_EQ(white->ActiveSet()->AllPieces().size(), 1u);
  EXPECT_EQ(black->ActiveSet()->AllPieces().size(), 2u);
  PieceBase* queen = nullptr;
  for (PieceBase* p : black->ActiveSet()->AllPieces())
    if (p->Type() == PieceType::Queen) queen = p;
  ASSERT_NE(queen, nullptr);
  EXPECT_EQ(m.scene().FindObjectsOfType<Trap>(true).size(), 1u);
  ASSERT_TRUE(m.RunToEnd(180.0));
  const ResultHolder* result = m.scene().FindObjectOfType<ResultHolder>(true);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetLastResult(), GameResultStatus::Lose) << "the queen took the still king";
}

TEST(RankedMatch, EveryShippedSetUpStarts) {
  auto content = FreshShippedContent();
  ASSERT_NE(content, nullptr);
  for (const BoardSetupString& setup : content->ranked->boardSetups) {
    SCOPED_TRACE(setup.name);
    auto level = content->ranked->ParseRankedData(setup.data);
    ASSERT_TRUE(level) << level.error();
    const size_t pieces = level.value()->Parameters.size();
    auto opened = HeadlessMatch::OpenLevel(content, level.value(), 3);
    ASSERT_TRUE(opened) << opened.error();
    HeadlessMatch& m = *opened.value();
    ASSERT_TRUE(m.WaitForPlay());
    EXPECT_EQ(m.scene().FindObjectsOfType<PieceBase>(true).size(), pieces);
  }
}

}  // namespace
}  // namespace tavlo::testing
