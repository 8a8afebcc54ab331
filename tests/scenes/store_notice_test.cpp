// The notice about the player's saved progress, through the real scenes: a damaged stored
// profile is told in the match that opens first, a failed save as soon as it fails, each
// in the player's language, until the notice's button closes it.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/content_loader.h"
#include "content/localize.h"
#include "content/text_asset.h"
#include "content/types.h"
#include "engine/core/node.h"
#include "engine/core/runner.h"
#include "engine/platform/frame_presenter.h"
#include "engine/store/memory_store.h"
#include "engine/text/native_text_engine.h"
#include "engine/ui/canvas.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/flow/view_slots.h"
#include "profile/profile_keys.h"
#include "scenes/game_scene.h"
#include "scenes/persistent_objects.h"
#include "scenes/store_notice.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

std::shared_ptr<const Content> ShippedContent() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

// The game as the window starts it: the services, the menu scene, then the training
// match, on a store prepared by the test.
struct Game {
  MemoryStore store;
  Scene scene;
  Runner runner{scene};
  PersistentObjects objects;

  explicit Game(Language language, const char* storedProfile) {
    store.SetInt("language", static_cast<int>(language));
    if (storedProfile) store.SetString(ProfileKeys::kSerializedProfile, storedProfile);
    scene.SetService<SettingsStore>(&store);
    scene.random().Seed(7, 11);
    auto table = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    EXPECT_TRUE(table.ok()) << table.error();
    objects = CreatePersistentObjects(scene, ShippedContent(), table ? &table.value() : nullptr);
    RegisterMatchScenes(scene);
    objects.parameter->LevelData = ShippedContent()->trainingLevel;
    scene.LoadSceneNow("scn_menu");
    objects.launcher->StartOfflineMode();
    runner.Step(2);
  }
  ~Game() { runner.StepSeconds(0.1); }

  StoreNoticeView* Notice() { return scene.FindObjectOfType<StoreNoticeView>(true); }
  bool NoticeShown() {
    StoreNoticeView* n = Notice();
    return n && n->panel && n->panel->activeInHierarchy();
  }
  std::string NoticeText() { return Notice() && Notice()->message ? Notice()->message->text : ""; }
  void TapClose() {
    Node* close = scene.FindNode("Close");
    auto* canvas = scene.FindObjectOfType<ui::Canvas>();
    ASSERT_TRUE(close && canvas);
    runner.Tap(canvas->NodeToScreen(*close).Apply({0, 0}));
    runner.Step();
  }
};

TEST(StoreNotice, ADamagedProfileIsToldInTheFirstMatchUntilTheButtonClosesIt) {
  Game game(Language::en_US, "{\"xp\":75,\"PawnCo");
  ASSERT_EQ(game.scene.name(), "scn_game");
  ASSERT_TRUE(game.NoticeShown());
  EXPECT_EQ(game.NoticeText(), Localize("txt_notice_progressreset"));
  EXPECT_NE(game.NoticeText().find("could not be read"), std::string::npos) << game.NoticeText();
  EXPECT_TRUE(game.runner.log().Contains(LogLevel::Warning, "The stored profile cannot be read"))
      << "the log keeps the technical reason";

  game.TapClose();
  EXPECT_FALSE(game.NoticeShown());
  // Told once a run: the menu's start-up, which loads the profile again, does not repeat it.
  game.scene.LoadSceneNow("scn_menu");
  game.runner.Step(3);
  EXPECT_FALSE(game.NoticeShown());
}

TEST(StoreNotice, AFirstStartAndAReadableProfileShowNoNotice) {
  for (const char* stored : {static_cast<const char*>(nullptr), "{\"PawnCount\":60}"}) {
    Game game(Language::en_US, stored);
    ASSERT_NE(game.Notice(), nullptr);
    EXPECT_FALSE(game.NoticeShown()) << (stored ? stored : "first start");
  }
}

TEST(StoreNotice, AFailedSaveIsToldInTheMenuAndGoesOnceASaveWorks) {
  Game game(Language::fr_FR, "{\"PawnCount\":60}");
  game.scene.LoadSceneNow("scn_menu");
  game.runner.Step(2);
  game.store.FailWrites(true);
  (void)game.objects.profiles->SaveArmyProfile();
  game.runner.Step();
  ASSERT_TRUE(game.NoticeShown()) << "the menu scene has the notice too";
  EXPECT_EQ(game.NoticeText(), Localize("txt_notice_savefailed"));
  EXPECT_NE(game.NoticeText().find("enregistr"), std::string::npos) << "in the player's language";
  EXPECT_TRUE(game.runner.log().Contains(LogLevel::Error, "Could not save the profile"));

  game.store.FailWrites(false);
  ASSERT_TRUE(game.objects.profiles->SaveArmyProfile().ok());
  game.runner.Step();
  EXPECT_FALSE(game.NoticeShown()) << "saved after all: nothing left to tell";
}

// The notice as the player sees it, in a language written left to right and one written
// right to left, with the fonts installed on the machine.
TEST(StoreNoticeGolden, ADamagedProfileInEnglishAndArabic) {
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  for (const auto& [language, file] : {std::pair{Language::en_US, "store_notice_en_US.png"},
                                       std::pair{Language::ar, "store_notice_ar.png"}}) {
    Game game(language, "not a profile");
    game.scene.SetService<text::TextEngine>(engine.value().get());
    game.runner.StepSeconds(0.5);
    ASSERT_TRUE(game.NoticeShown());
    platform::FramePresenter presenter(game.scene);
    presenter.screen().width = 360;
    presenter.screen().height = 640;
    presenter.Invalidate();
    presenter.Draw();
    EXPECT_TRUE(MatchesGolden(presenter.frame(), std::string("scenes/golden/") + file));
  }
}

}  // namespace
}  // namespace tavlo::testing
