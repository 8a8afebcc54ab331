/*
 * Checks how StringDatabase chooses its language, looks up texts and behaves as the one shared
 * instance of a scene. A test first sets the stored or the device language, then calls Create,
 * since the choice is made while the database is built. Texts come from a small table and are read
 * through the database or through Localize, which is not handed a database. The settings store is
 * shared by test and database, so a test can both plant a language and read back what was saved.
 */
#include <gtest/gtest.h>

#include "content/constants.h"
#include "content/localize.h"
#include "content/string_database.h"
#include "engine/core/node.h"
#include "engine/core/runner.h"
#include "engine/core/text_target.h"
#include "engine/platform/device_services.h"
#include "engine/store/memory_store.h"

namespace tavlo {
namespace {

// The columns after the key stand in the order of the Language values, from en_US at 0 to id at
// 14, so br_PT is 9 and ja_JP is 11. Two rows are uneven on purpose: the German txt_lvl asks for
// {1}, and txt_enonly ends after its English text.
const char* kTable =
    "key\ten_US\tfr_FR\tit_IT\tde_DE\tes_ES\tru_RU\tzh_TW\tzh_CN\ttr_TR\tbr_PT\tko_KR\tja_JP\thi_"
    "IN\tar\tid\n"
    "txt_"
    "hello\tHello\tBonjour\tCiao\tHallo\tHola\tПривет\t你好\t你好\tMerhaba\tOlá\t안녕\tこんにちは\t"
    "नमस्ते\tمرحبا\tHalo\n"
    "txt_lvl\tLevel {0}\tNiveau {0}\tLivello {0}\tStufe {1}\tNivel {0}\tУровень {0}\t等級 "
    "{0}\t等级 {0}\tSeviye {0}\tNível {0}\t레벨 {0}\tレベル {0}\tस्तर {0}\tالمستوى {0}\tLevel {0}\n"
    "txt_enonly\tEnglish only\n";

// GoogleTest builds a new fixture for each test, so a language saved by one is not seen by the
// next. The scene is declared before the runner, which is built from it.
struct DbFixture : ::testing::Test {
  Scene scene;
  Runner runner{scene};
  MemoryStore store;
  HeadlessDeviceServices device;

  DbFixture() {
    scene.SetService<SettingsStore>(&store);
    scene.SetService<DeviceServices>(&device);
  }
  // The table is assigned after AddComponent, so the batch has to span both. Once it closes on
  // return the database is ready, without a runner step.
  StringDatabase& Create() {
    Scene::BuildBatch batch(scene);
    auto& db = scene.CreateNode("strings")->AddComponent<StringDatabase>();
    db._stringsFile = TextAsset{"strings.tsv", kTable};
    return db;
  }
};

TEST_F(DbFixture, LanguageChosenFromDeviceOnceAndStoredValueKept) {
  struct Case {
    const char* tag;
    Language expected;
  };
  // Chinese is told apart by region and falls to zh_CN without one, Portuguese of either region
  // gives br_PT, and an underscore works like a hyphen. Other tags, hi-IN and the empty one among
  // them, give English.
  const Case cases[] = {
      {"pt-BR", Language::br_PT},      {"pt-PT", Language::br_PT}, {"hi-IN", Language::en_US},
      {"zh-Hant-TW", Language::zh_TW}, {"zh-CN", Language::zh_CN}, {"zh", Language::zh_CN},
      {"ar-EG", Language::ar},         {"id", Language::id},       {"ja_JP", Language::ja_JP},
      {"nl-NL", Language::en_US},      {"", Language::en_US}};
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromSystemTag(c.tag), c.expected) << c.tag;
  }
  device.systemLanguage = "pt-BR";
  StringDatabase& db = Create();
  EXPECT_EQ(store.GetInt(Constants::kLanguageKey), 9);
  EXPECT_EQ(db.GetString("txt_hello"), "Olá");
}

TEST_F(DbFixture, StoredLanguageStaysWhateverTheDevice) {
  store.SetInt(Constants::kLanguageKey, 3);
  device.systemLanguage = "fr-FR";
  StringDatabase& db = Create();
  EXPECT_EQ(db.GetLanguage(), Language::de_DE);
  EXPECT_EQ(db.GetString("txt_hello"), "Hallo");
  // The new language is saved and also used by the very next lookup.
  db.SetLanguage(Language::ja_JP);
  EXPECT_EQ(store.GetInt(Constants::kLanguageKey), 11);
  EXPECT_EQ(Localize("txt_hello"), "こんにちは");
}

TEST_F(DbFixture, MissingKeyOrMissingLanguageShowsTheKey) {
  store.SetInt(Constants::kLanguageKey, 1);
  Create();
  EXPECT_EQ(Localize("txt_nothere"), "txt_nothere");
  EXPECT_EQ(Localize("plain text {0}", {5}), "plain text 5");
  // The stored 1 is fr_FR, for which this row has no text: the key is shown, not the English text.
  EXPECT_EQ(Localize("txt_enonly"), "txt_enonly");
}

TEST_F(DbFixture, LocalizeFormatsOnlyWithArgumentsAndSurvivesBadTranslations) {
  store.SetInt(Constants::kLanguageKey, 0);
  StringDatabase& db = Create();
  EXPECT_EQ(Localize("txt_lvl", {4}), "Level 4");
  EXPECT_EQ(Localize("txt_lvl"), "Level {0}");
  db.SetLanguage(Language::de_DE);  // this translation refers to a second argument
  // Clearing the log here ties the warning checked below to the next Localize call.
  runner.log().Clear();
  // One argument fills only {0}, so formatting fails on {1} and the translation is shown
  // unformatted, with a warning.
  EXPECT_EQ(Localize("txt_lvl", {4}), "Stufe {1}");
  EXPECT_TRUE(runner.log().Contains(LogLevel::Warning, "'txt_lvl' in de_DE"));
}

TEST_F(DbFixture, SecondServiceDestroysItselfAndLeavesInstance) {
  StringDatabase& first = Create();
  {
    Scene::BuildBatch batch(scene);
    scene.CreateNode("copy")->AddComponent<StringDatabase>();
  }
  runner.Step();
  EXPECT_EQ(StringDatabase::Instance(), &first);
  EXPECT_EQ(scene.FindNode("copy"), nullptr);
  // Destroying the first database must clear Instance(), or callers would keep a pointer to a
  // destroyed component.
  scene.Destroy(&first.node());
  runner.Step();
  EXPECT_EQ(StringDatabase::Instance(), nullptr);
}

class FakeLabel : public Component, public TextTarget {
 public:
  std::string text;
  std::string GetText() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
};

TEST_F(DbFixture, LocalizeTextReplacesLabelTextOnceAtStart) {
  store.SetInt(Constants::kLanguageKey, 2);
  Create();
  Node* n = scene.CreateNode("label");
  FakeLabel* label;
  {
    // The batch lets the label get its text before LocalizeText starts. Closing it changes nothing
    // yet; the first step does the replacing.
    Scene::BuildBatch batch(scene);
    label = &n->AddComponent<FakeLabel>();
    label->text = "txt_hello";
    n->AddComponent<LocalizeText>();
  }
  EXPECT_EQ(label->text, "txt_hello");
  runner.Step();
  EXPECT_EQ(label->text, "Ciao");
  label->text = "txt_hello";
  runner.Step();
  EXPECT_EQ(label->text, "txt_hello") << "runs once";
}

}  // namespace
}  // namespace tavlo
