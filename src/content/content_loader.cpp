/*
 * Turns JSON texts into one Content object in two phases. ReadFile creates the records of one file
 * and stores plain values at once, while a name that points to another record becomes a deferred
 * resolver in ctx_, since its target may sit in a file not read yet. Finish then runs the
 * resolvers, copies the ranked template, calls CheckContent and releases the content when no error
 * was collected. Problems go into ctx_ instead of stopping the load, so one run reports many of
 * them. Resolvers and places_ hold raw addresses inside the content, so records must not move
 * between the two phases.
 */
#include "content/content_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "content/content_checks.h"
#include "content/json_fields.h"
#include "content/text_asset.h"

namespace tavlo {

using content_json::Json;
using content_json::LoadContext;
using content_json::Loc;
using content_json::ObjectReader;

namespace {

// Collects the parser's message for a file that is not valid JSON.
class ParseErrorCatcher : public nlohmann::json_sax<Json> {
 public:
  // Stays empty unless parse_error runs, which is why ReadFile has a fallback text.
  std::string message;
  // The value handlers ignore their data and return true, which tells the parser to go on until it
  // meets the syntax error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // The position is the parser's byte offset in the text, not a line or column.
    message = "not valid JSON (byte " + std::to_string(position) + "): " + ex.what();
    // Returning false stops the parse, so the message describes the first syntax error.
    return false;
  }
};

// Pointer to a const lookup method of Content that takes an Id or Name and returns the record.
// Passing it as a value lets one helper serve each kind of record.
template <class T>
using Finder = const T* (Content::*)(std::string_view) const;

// Reads a field naming another record and resolves it once every file is read.
template <class T>
void RefField(ObjectReader& r, std::string_view key, bool required, const char* what,
              Finder<T> find, std::function<void(const T*)> assign) {
  // The name is read now, but the pointer is delivered later through `assign`. Whatever `assign`
  // captured must therefore still exist when Finish runs the resolvers. Locals of the calling
  // reader do not qualify, while records owned by the content do.
  std::string name;
  const bool present = required ? r.Required(key, name) : r.Optional(key, name);
  if (!present) return;
  const Loc at = r.loc().Key(key);
  // An empty name in an optional field means no reference, so the target keeps its initial value.
  // In a required field it is an error of its own, reported at the field.
  if (name.empty()) {
    if (required) r.ctx().Error(at, std::string("must name a ") + what);
    return;
  }
  // Both closures hold `find` and `assign` by value, because they run after this function has
  // returned.
  content_json::Reference<T>(
      r.ctx(), at, name, what,
      [find](const Content& c, std::string_view n) { return (c.*find)(n); },
      [assign = std::move(assign)](Content&, const T* record) { assign(record); });
}

// Reads a list of names into `out`, resolving each entry. With `whyNotEmpty`, an empty
// entry is refused at once with the reason it gives for that entry's index.
template <class T>
void RefList(ObjectReader& r, std::string_view key, bool required, const char* what, Finder<T> find,
             std::vector<const T*>* out, std::string (*whyNotEmpty)(size_t) = nullptr) {
  // Names are read now and pointers are filled in later, through `out`. The vector behind `out`
  // must keep its address and its size until Finish has run, so it has to be a member of a record
  // or of the content, not a local.
  const Json* v = r.Find(key, required);
  if (v == nullptr) return;
  const Loc at = r.loc().Key(key);
  std::vector<std::string> names;
  // A value that is not a list of strings leaves `out` untouched and queues no lookups.
  if (!content_json::Read(*v, at, r.ctx(), names)) return;
  // One null slot per name keeps the written order whatever order the resolvers run in. With three
  // names, the resolver for the second writes slot 1, and a slot whose name finds no record stays
  // null.
  out->assign(names.size(), nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    // Without `whyNotEmpty`, an empty entry goes on to the ordinary lookup below. With it, the
    // entry is reported here and its slot stays null, so the later entries keep their indexes.
    if (whyNotEmpty && names[i].empty()) {
      r.ctx().Error(at.Index(i), "entry " + std::to_string(i) + " is empty: " + whyNotEmpty(i));
      continue;
    }
    content_json::Reference<T>(
        r.ctx(), at.Index(i), names[i], what,
        [find](const Content& c, std::string_view n) { return (c.*find)(n); },
        [out, i](Content&, const T* record) { (*out)[i] = record; });
  }
}

// A piece placed on a cell, as a level's set-up and a tutorial step lay them: the cell and
// the kind are required, under the kind's key each record uses.
void ReadPlacement(ObjectReader& r, const char* typeKey, int& x, int& y, PieceType& type) {
  // The coordinates are stored as read. Whether they lie on the board is left to the checks that
  // run on the whole content.
  r.Required("X", x);
  r.Required("Y", y);
  r.Required(typeKey, type);
}

// Serves a single load: call ReadFile once per file, then Finish once. Finish moves content_ out
// on success, so no ReadFile may follow it.
class Loader {
 public:
  explicit Loader(const std::string& folder)
      : content_(std::make_shared<Content>()), folder_(std::make_unique<std::string>(folder)) {
    // Loc holds a pointer to the file name, so the folder name lives in its own heap string that
    // lasts as long as the loader.
    places_.folder = Loc{folder_.get(), ""};
    // Until a "catalogue" section turns up, problems with the catalogue are placed at the folder
    // as a whole.
    places_.catalogue = places_.folder;
  }

  void ReadFile(const ContentFile& file);
  ContentLoad Finish();

 private:
  void ReadPiece(ObjectReader& r);
  void ReadStat(ObjectReader& r, Stat& stat);
  void ReadCrown(ObjectReader& r);
  void ReadSkin(ObjectReader& r);
  void ReadSkinSet(ObjectReader& r);
  void ReadRank(ObjectReader& r);
  void ReadOpponent(ObjectReader& r);
  void ReadTrap(ObjectReader& r);
  void ReadCard(ObjectReader& r);
  void ReadLevel(ObjectReader& r);
  void ReadChapter(ObjectReader& r);
  void ReadStory(ObjectReader& r);
  void ReadCatalogue(ObjectReader& r);
  void ReadRanked(ObjectReader& r);
  void ReadTutorial(ObjectReader& r);
  // Static because it fills the mode it is given and touches no loader state.
  static void ReadGameMode(ObjectReader& r, GameMode& mode);

  // Shared by all files: it gathers the errors, the pending resolvers and the text keys until
  // Finish consumes them.
  LoadContext ctx_;
  std::shared_ptr<Content> content_;
  ContentPlaces places_;
  // Each name is a separate heap string because the vector moves its elements when it grows. A
  // plain vector of strings would leave earlier Loc values pointing at moved or freed names.
  std::vector<std::unique_ptr<std::string>> fileNames_;  // Loc points at these
  std::unique_ptr<std::string> folder_;
  // Set by the first "catalogue" section. ReadFile uses it to refuse a second one and Finish to
  // report that there was none.
  bool haveCatalogue_ = false;
  const LevelData* rankedTemplate_ = nullptr;  // copied once every reference is resolved
};

// Adds one file's records to the shared content. A file that cannot be parsed adds one error and
// no records, and the following files are still read.
void Loader::ReadFile(const ContentFile& file) {
  fileNames_.push_back(std::make_unique<std::string>(file.name));
  const Loc root{fileNames_.back().get(), ""};
  // With exceptions off, bad JSON gives a discarded value instead of a throw, but that value
  // carries no message.
  const Json doc = Json::parse(file.text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    ParseErrorCatcher catcher;
    // The text is parsed a second time just to obtain the message, a cost paid for broken files
    // alone.
    Json::sax_parse(file.text, &catcher);
    ctx_.Error(root, catcher.message.empty() ? "not valid JSON" : catcher.message);
    return;
  }
  ObjectReader top(doc, root, ctx_);
  // Without a usable top-level object there are no sections to look up.
  if (!top.ok()) return;
  // Maps each list section to the method that reads one of its records. A new list section needs a
  // row here. "ranked" and "catalogue" are handled apart because each is a single object, not a
  // list.
  const std::pair<const char*, void (Loader::*)(ObjectReader&)> kSections[] = {
      {"pieces", &Loader::ReadPiece},  {"crowns", &Loader::ReadCrown},
      {"skins", &Loader::ReadSkin},    {"skinSets", &Loader::ReadSkinSet},
      {"ranks", &Loader::ReadRank},    {"opponents", &Loader::ReadOpponent},
      {"traps", &Loader::ReadTrap},    {"cards", &Loader::ReadCard},
      {"levels", &Loader::ReadLevel},  {"chapters", &Loader::ReadChapter},
      {"stories", &Loader::ReadStory}, {"tutorials", &Loader::ReadTutorial},
  };
  for (const auto& [name, read] : kSections) {
    // The init-capture gives the lambda its own copy of the method pointer, since C++17 does not
    // let a lambda capture a structured binding directly. Passing false makes each section
    // optional, so a file may hold just some of them.
    top.List(name, false, [this, read = read](ObjectReader& r, size_t) { (this->*read)(r); });
  }
  if (const Json* ranked = top.Find("ranked", false)) {
    const Loc at = root.Key("ranked");
    // The pointer doubles as the flag for a section already seen. The first one in reading order
    // is kept, and a later one is reported and not read.
    if (content_->ranked) {
      ctx_.Error(at, "a second \"ranked\" section; the first is in " + *places_.ranked.file);
    } else {
      // Created before the section is examined, so a malformed first section still counts as the
      // first and a second one is still reported as a duplicate.
      content_->ranked = std::make_unique<RankedLevelData>();
      places_.ranked = at;
      ObjectReader r(*ranked, at, ctx_);
      if (r.ok()) ReadRanked(r);
    }
  }
  if (const Json* catalogue = top.Find("catalogue", false)) {
    const Loc at = root.Key("catalogue");
    if (haveCatalogue_) {
      ctx_.Error(at, "a second \"catalogue\" section; the first is in " + *places_.catalogue.file);
    } else {
      // Set before the section is read, so a malformed catalogue is reported for its own faults
      // and Finish does not add that there is none.
      haveCatalogue_ = true;
      places_.catalogue = at;
      ObjectReader r(*catalogue, at, ctx_);
      if (r.ok()) ReadCatalogue(r);
    }
  }
}

// Fills an element already added to a piece's _speed or _cooldown list, since both lists use the
// same record shape.
void Loader::ReadStat(ObjectReader& r, Stat& stat) {
  r.Required("UnlockLevel", stat.UnlockLevel);
  r.Required("Type", stat.Type);
  r.Required("Value", stat.Value);
}

void Loader::ReadPiece(ObjectReader& r) {
  // The content owns each piece through a unique_ptr, so the reference stays valid when the vector
  // grows. The other readers that start with make_unique rely on the same rule for their captured
  // references and for the keys in places_.
  auto& piece = *content_->pieces.emplace_back(std::make_unique<PieceData>());
  // The place is stored before any field is read, so the checks can locate a record even when some
  // of its fields failed.
  places_.pieces[&piece] = r.loc();
  r.Required("Type", piece.Type);
  r.List("_speed", false,
         [&](ObjectReader& s, size_t) { ReadStat(s, piece._speed.emplace_back()); });
  r.List("_cooldown", false,
         [&](ObjectReader& s, size_t) { ReadStat(s, piece._cooldown.emplace_back()); });
  r.Optional("_baseSpeed", piece._baseSpeed);
  r.Optional("_baseCooldown", piece._baseCooldown);
  // The list gets its size now and its crowns in Finish, so the crowns may be defined in a file
  // read later.
  RefList<Item>(r, "_availableItems", false, "crown", &Content::FindCrown, &piece._availableItems);
  r.Optional("_useDynamicValues", piece._useDynamicValues);
  r.Optional("_dynamicValueKey", piece._dynamicValueKey);
}

void Loader::ReadCrown(ObjectReader& r) {
  auto& item = *content_->crowns.emplace_back(std::make_unique<Item>());
  places_.crowns[&item] = r.loc();
  r.Required("Id", item.Id);
  r.Text("Name", item.Name, true);
  r.Text("KingName", item.KingName, false);
  r.Text("ShortDescription", item.ShortDescription, false);
  r.Text("LongDescription", item.LongDescription, false);
  r.Required("Skill", item.Skill);
  r.Optional("Value", item.Value);
  r.Optional("Cooldown", item.Cooldown);
  r.Optional("TargetSelection", item.TargetSelection);
  r.Optional("TargetFaction", item.TargetFaction);
  r.Optional("Price", item.Price);
  r.Optional("RedPieceSprite", item.RedPieceSprite);
  r.Optional("BlackPieceSprite", item.BlackPieceSprite);
  r.Optional("InGameIcon", item.InGameIcon);
  r.Optional("InMenuIcon", item.InMenuIcon);
  r.Optional("HideInStore", item.HideInStore);
}

void Loader::ReadSkin(ObjectReader& r) {
  auto& skin = *content_->skins.emplace_back(std::make_unique<Skin>());
  places_.skins[&skin] = r.loc();
  r.Required("Id", skin.Id);
  r.Required("Name", skin.Name);
  r.Required("MainColor", skin.MainColor);
  r.Required("ArmyColor", skin.ArmyColor);
  r.Optional("KingSprite", skin.KingSprite);
  r.Optional("QueenSprite", skin.QueenSprite);
  r.Optional("BishopSprite", skin.BishopSprite);
  r.Optional("KnightSprite", skin.KnightSprite);
  r.Optional("RookSprite", skin.RookSprite);
  r.Optional("PawnSprite", skin.PawnSprite);
}

void Loader::ReadSkinSet(ObjectReader& r) {
  auto& set = *content_->skinSets.emplace_back(std::make_unique<SkinSet>());
  places_.skinSets[&set] = r.loc();
  r.Required("Id", set.Id);
  r.Text("Name", set.Name, true);
  // The lambda captures the heap record by reference, which holds until Finish because the content
  // keeps the set. The same applies to SkinAway.
  RefField<Skin>(r, "SkinHome", true, "skin", &Content::FindSkin,
                 [&set](const Skin* s) { set.SkinHome = s; });
  RefField<Skin>(r, "SkinAway", true, "skin", &Content::FindSkin,
                 [&set](const Skin* s) { set.SkinAway = s; });
  r.Optional("Price", set.Price);
  r.Text("LongDescription", set.LongDescription, false);
  r.Optional("ShopIcon", set.ShopIcon);
  r.Optional("UseDualIcon", set.UseDualIcon);
  r.Optional("ShopIconHome", set.ShopIconHome);
  r.Optional("ShopIconAway", set.ShopIconAway);
  r.Optional("MenuIcon", set.MenuIcon);
  r.Optional("BtnImage", set.BtnImage);
  r.Optional("BtnColor", set.BtnColor);
  r.Optional("HideFromStore", set.HideFromStore);
}

void Loader::ReadRank(ObjectReader& r) {
  // Ranks are stored by value, so adding another one can move them all. The index stays correct,
  // and the resolver further down uses it in place of the `rank` reference, which is good just for
  // this call.
  const size_t index = content_->ranks.size();
  Rank& rank = content_->ranks.emplace_back();
  // Filled in step with content_->ranks, so the place at index i belongs to rank i.
  places_.ranks.push_back(r.loc());
  r.Optional("MinRank", rank.MinRank);
  // GameDataManager::GetRank takes the first rank whose MaxRank reaches the rating, so the order
  // in which ranks are read matters: MaxRank has to rise from one to the next.
  r.Required("MaxRank", rank.MaxRank);
  r.Optional("MinLv", rank.MinLv);
  r.Optional("MaxLv", rank.MaxLv);
  r.Text("Name", rank.Name, true);
  r.Optional("LeaderboardTemplate", rank.LeaderboardTemplate);
  r.Optional("Icon", rank.Icon);
  r.Optional("Color", rank.Color);
  // The resolver finds the rank through the content object, whose address does not change while
  // the vector inside it grows.
  Content* content = content_.get();
  RefField<LevelData>(
      r, "FakeOpponent", false, "level", &Content::FindLevel,
      [content, index](const LevelData* l) { content->ranks[index].FakeOpponent = l; });
  r.Optional("AITemplate", rank.AITemplate);
}

void Loader::ReadOpponent(ObjectReader& r) {
  auto& ai = *content_->opponents.emplace_back(std::make_unique<AITemplateData>());
  places_.opponents[&ai] = r.loc();
  r.Required("Name", ai.Name);
  r.Optional("_decisionTickMin", ai._decisionTickMin);
  r.Optional("_decisionTickMax", ai._decisionTickMax);
  r.Optional("_probabilityOfChoosingBest", ai._probabilityOfChoosingBest);
  r.Optional("_waitForPlayer", ai._waitForPlayer);
  r.Optional("_waitForPlayerAfterMaxMoves", ai._waitForPlayerAfterMaxMoves);
  r.Optional("_detectTraps", ai._detectTraps);
  r.Optional("_enableUpgrades", ai._enableUpgrades);
  r.Optional("_objectivePull", ai._objectivePull);
  r.List("upgrades", false, [&](ObjectReader& u, size_t) {
    PieceUpgrade& up = ai.upgrades.emplace_back();
    u.Optional("name", up.name);
    u.Required("pieceType", up.pieceType);
    u.Optional("speedPoints", up.speedPoints);
    u.Optional("cooldownPoints", up.cooldownPoints);
  });
}

void Loader::ReadTrap(ObjectReader& r) {
  auto& trap = *content_->traps.emplace_back(std::make_unique<TrapTemplate>());
  places_.traps[&trap] = r.loc();
  r.Required("Name", trap.Name);
  r.Optional("_activateOnLand", trap._activateOnLand);
  r.Optional("_activateOnHover", trap._activateOnHover);
  r.Optional("_isBonus", trap._isBonus);
  r.Optional("_maxActivation", trap._maxActivation);
  r.Required("_trapActive", trap._trapActive);
  r.Optional("_trapInactive", trap._trapInactive);
  r.Optional("_particleOnActivation", trap._particleOnActivation);
  r.Optional("_activationAnimTriggerName", trap._activationAnimTriggerName);
  // The list itself is required, unlike the optional upgrades of an opponent. Each entry must give
  // its Type, while the value and its name may be left out.
  r.List("_activations", true, [&](ObjectReader& a, size_t) {
    TrapActivation& act = trap._activations.emplace_back();
    a.Required("Type", act.Type);
    a.Optional("Value", act.Value);
    a.Optional("ValueName", act.ValueName);
  });
  r.Optional("_vfxOnPieceAfterActivation", trap._vfxOnPieceAfterActivation);
}

void Loader::ReadCard(ObjectReader& r) {
  auto& card = *content_->cards.emplace_back(std::make_unique<IntroCardData>());
  places_.cards[&card] = r.loc();
  r.Required("Name", card.Name);
  r.Text("Title", card.Title, true);
  r.Text("Body", card.Body, false);
  r.Optional("Picture", card.Picture);
  r.Optional("animIn", card.animIn);
  r.Optional("animIdle", card.animIdle);
  r.Optional("animOut", card.animOut);
  r.Optional("useBlur", card.useBlur);
}

void Loader::ReadLevel(ObjectReader& r) {
  auto& level = *content_->levels.emplace_back(std::make_unique<LevelData>());
  places_.levels[&level] = r.loc();
  r.Required("Name", level.Name);
  // The match reads the opponent's tuning and skin without a check: both are required.
  RefField<AITemplateData>(r, "AITemplate", true, "opponent tuning", &Content::FindOpponent,
                           [&level](const AITemplateData* t) { level.AITemplate = t; });
  r.Optional("Background", level.Background);
  r.Optional("UseRandomBackground", level.UseRandomBackground);
  r.Optional("Modifier", level.Modifier);
  r.Optional("ModifierTemplate", level.ModifierTemplate);
  r.Required("objective", level.objective);
  r.Optional("objectiveValue", level.objectiveValue);
  r.List("Parameters", true, [&](ObjectReader& p, size_t) {
    PieceParameterData& piece = level.Parameters.emplace_back();
    // The shared helper reads the cell and the kind. Here the kind is under "Type", whereas a
    // tutorial spawn uses "PieceType".
    ReadPlacement(p, "Type", piece.X, piece.Y, piece.Type);
    p.Optional("Speed", piece.Speed);
    p.Optional("Cooldown", piece.Cooldown);
    p.Required("IsWhite", piece.IsWhite);
  });
  r.List("Traps", false, [&](ObjectReader& t, size_t i) {
    level.Traps.emplace_back();
    t.Required("x", level.Traps[i].x);
    t.Required("y", level.Traps[i].y);
    // The list is complete before resolution runs, so the element stays where it is.
    RefField<TrapTemplate>(t, "Template", true, "trap template", &Content::FindTrap,
                           [&level, i](const TrapTemplate* tt) { level.Traps[i].Template = tt; });
  });
  r.Optional("WinCountToFinish", level.WinCountToFinish);
  r.Optional("noRegenWhiteBetweenRound", level.noRegenWhiteBetweenRound);
  r.Optional("noRegenBlackBetweenRound", level.noRegenBlackBetweenRound);
  // A level may name one that is defined further down or in another file, because both round links
  // are resolved after all levels exist. Leaving a link out keeps the field's initial value.
  RefField<LevelData>(r, "NextRound", false, "level", &Content::FindLevel,
                      [&level](const LevelData* l) { level.NextRound = l; });
  RefField<LevelData>(r, "FirstRound", false, "level", &Content::FindLevel,
                      [&level](const LevelData* l) { level.FirstRound = l; });
  RefField<Item>(r, "AICrown", false, "crown", &Content::FindCrown,
                 [&level](const Item* i) { level.AICrown = i; });
  r.Optional("AILevel", level.AILevel);
  // Cards are resolved by position, so the two lists keep the order written in the file.
  RefList<IntroCardData>(r, "Intros", false, "card", &Content::FindCard, &level.Intros);
  RefList<IntroCardData>(r, "Outros", false, "card", &Content::FindCard, &level.Outros);
  r.Optional("ObjectiveAndModifiers", level.ObjectiveAndModifiers);
  r.TextList("ObjectiveAndModifiersText", level.ObjectiveAndModifiersText);
  RefField<Skin>(r, "AISkin", true, "skin", &Content::FindSkin,
                 [&level](const Skin* s) { level.AISkin = s; });
  r.Optional("OpponentName", level.OpponentName);
  r.Optional("InGameStaticTemplate", level.InGameStaticTemplate);
  r.Optional("ShowTutoButton", level.ShowTutoButton);
  r.Optional("AIBackEndId", level.AIBackEndId);
}

void Loader::ReadChapter(ObjectReader& r) {
  auto& chapter = *content_->chapters.emplace_back(std::make_unique<ChapterData>());
  places_.chapters[&chapter] = r.loc();
  r.Required("Name", chapter.Name);
  // The order of the names becomes the order of the levels in the chapter, whichever files define
  // those levels.
  RefList<LevelData>(r, "Levels", true, "level", &Content::FindLevel, &chapter.Levels);
  r.Optional("NodeTemplate", chapter.NodeTemplate);
  r.Optional("BossNodeTemplate", chapter.BossNodeTemplate);
}

void Loader::ReadStory(ObjectReader& r) {
  auto& story = *content_->stories.emplace_back(std::make_unique<StoryData>());
  places_.stories[&story] = r.loc();
  r.Required("Name", story.Name);
  r.Optional("MenuTemplate", story.MenuTemplate);
  RefList<ChapterData>(r, "Chapters", true, "chapter", &Content::FindChapter, &story.Chapters);
}

void Loader::ReadGameMode(ObjectReader& r, GameMode& mode) {
  r.Text("Name", mode.Name, true);
  r.Text("VictoryText", mode.VictoryText, true);
  r.Text("DefeatText", mode.DefeatText, true);
  r.Optional("Icon", mode.Icon);
  r.Optional("MenuIcon", mode.MenuIcon);
}

void Loader::ReadCatalogue(ObjectReader& r) {
  // Refers to the heap object behind content_, not to the loader, so the lambdas that capture it
  // still reach valid fields when Finish runs them.
  Content& c = *content_;
  RefField<Item>(r, "defaultCrown", true, "crown", &Content::FindCrown,
                 [&c](const Item* i) { c.defaultCrown = i; });
  RefField<SkinSet>(r, "defaultSkinSet", true, "skin set", &Content::FindSkinSet,
                    [&c](const SkinSet* s) { c.defaultSkinSet = s; });
  RefField<LevelData>(r, "trainingLevel", true, "level", &Content::FindLevel,
                      [&c](const LevelData* l) { c.trainingLevel = l; });
  RefList<LevelData>(r, "rankedLevels", false, "level", &Content::FindLevel, &c.rankedLevels);
  RefList<LevelData>(r, "fakeRankedLevels", false, "level", &Content::FindLevel,
                     &c.fakeRankedLevels);
  r.Optional("randomBackgroundList", c.randomBackgroundList);
  RefList<Skin>(r, "randomSkinList", false, "skin", &Content::FindSkin, &c.randomSkinList);
  RefList<Item>(r, "randomCrownList", false, "crown", &Content::FindCrown, &c.randomCrownList);
  const std::pair<const char*, GameMode*> kModes[] = {{"captureMode", &c.captureMode},
                                                      {"destructionMode", &c.destructionMode},
                                                      {"surviveMode", &c.surviveMode},
                                                      {"tutorialMode", &c.tutorialMode}};
  // Each mode is required, and a missing one is reported under its own key. The loop then goes on,
  // so several missing modes show up in one load.
  for (const auto& [key, mode] : kModes) {
    if (const Json* v = r.Find(key, true)) {
      ObjectReader m(*v, r.loc().Key(key), ctx_);
      if (m.ok()) ReadGameMode(m, *mode);
    }
  }
  r.List("rewards", false, [&](ObjectReader& w, size_t) {
    StoryModeReward& reward = c.rewards.emplace_back();
    // Kept in step with c.rewards, so a check can find the place of a reward by its index.
    places_.rewards.push_back(w.loc());
    w.Required("LevelIndex", reward.LevelIndex);
    w.Optional("Item", reward.Item);
    w.Optional("Pawns", reward.Pawns);
  });
  RefList<IntroCardData>(r, "armyTutorialCards", false, "card", &Content::FindCard,
                         &c.armyTutorialCards);
  RefList<IntroCardData>(r, "tutorialGallery", false, "card", &Content::FindCard,
                         &c.tutorialGallery);
  r.Optional("defaultProfilePicture", c.defaultProfilePicture);
  r.Optional("ReplacementSpeed", c.match.ReplacementSpeed);
}

void Loader::ReadTutorial(ObjectReader& r) {
  auto& tutorial = *content_->tutorials.emplace_back(std::make_unique<TutorialData>());
  places_.tutorials[&tutorial] = r.loc();
  r.Required("Name", tutorial.Name);
  r.Text("SkipText", tutorial.SkipText, true);
  r.List("clips", false, [&](ObjectReader& c, size_t) {
    TutorialClipData& clip = tutorial.clips.emplace_back();
    c.Required("Name", clip.Name);
    c.Required("Length", clip.Length);
    c.Optional("FadeIn", clip.FadeIn);
    c.Optional("Loop", clip.Loop);
  });
  r.List("_dialogs", true, [&](ObjectReader& s, size_t) {
    // The reference into _dialogs is used only inside this callback, before the next step is
    // added, so growth of the vector cannot leave it dangling.
    TutorialStepData& step = tutorial._dialogs.emplace_back();
    s.Required("Kind", step.Kind);
    s.Text("Text", step.Text, true);
    s.Text("ContinueText", step.ContinueText, false);
    s.Optional("_useBlur", step._useBlur);
    s.Optional("_animInName", step._animInName);
    s.Optional("_animOutName", step._animOutName);
    s.Optional("_delay", step._delay);
    s.Optional("skip", step.skip);
    s.Optional("_x", step._x);
    s.Optional("_y", step._y);
    s.Optional("_pieceType", step._pieceType);
    s.Optional("_pieceId", step._pieceId);
    // The nested list is read in full while `step` is still the last element, so adding spawns
    // does not disturb the step that owns them.
    s.List("_pieces", false, [&](ObjectReader& p, size_t) {
      TutorialSpawnParameters& spawn = step._pieces.emplace_back();
      ReadPlacement(p, "PieceType", spawn._x, spawn._y, spawn._pieceType);
      p.Required("PieceId", spawn._pieceId);
    });
    s.Optional("_pieceToSelect", step._pieceToSelect);
    s.Optional("Hint", step.Hint);
  });
}

void Loader::ReadRanked(ObjectReader& r) {
  RankedLevelData& ranked = *content_->ranked;
  // The resolver just remembers the level. Copying it there could take the template before its own
  // references, such as its skin, had been filled in, as resolvers run one after another.
  RefField<LevelData>(r, "emptyData", true, "level", &Content::FindLevel,
                      [this](const LevelData* l) { rankedTemplate_ = l; });
  RefList<TrapTemplate>(r, "trapsTemplate", false, "trap template", &Content::FindTrap,
                        &ranked.trapsTemplate, [](size_t i) {
                          // Board set-ups address traps by index, so an empty entry cannot simply
                          // be dropped without shifting the ones after it. Entry 3 left empty is
                          // reported as "entry 3 is empty: a set-up laying trap 3 would lay a trap
                          // of no kind".
                          return "a set-up laying trap " + std::to_string(i) +
                                 " would lay a trap of no kind";
                        });
  r.List("boardSetups", false, [&](ObjectReader& b, size_t) {
    BoardSetupString& setup = ranked.boardSetups.emplace_back();
    b.Optional("name", setup.name);
    // The weight and the set-up string are required, while the name may be left out. The string is
    // stored unparsed here.
    b.Required("_weight", setup._weight);
    b.Required("data", setup.data);
  });
}

// The order of the steps matters: resolve the names, copy the ranked template, check the whole,
// then decide on the errors. Each step depends on what the one before it filled in.
ContentLoad Loader::Finish() {
  if (!haveCatalogue_) {
    ctx_.Error(places_.folder, "no file has a \"catalogue\" section");
  }
  // Runs after the last file, so a name can reach a record in any of them.
  for (auto& resolve : ctx_.resolvers) resolve(*content_);
  // The closures hold raw addresses inside the content and have no use once they have run.
  ctx_.resolvers.clear();
  // A copy by value, so it has to wait until the template level has all its pointers. It is
  // skipped when there is no ranked section or when its level was not found.
  if (content_->ranked && rankedTemplate_) content_->ranked->emptyData = *rankedTemplate_;
  // Runs even when reading or resolving failed, so both sorts of problem appear in one report.
  // References may therefore still be null at this point.
  CheckContent(*content_, places_, ctx_);
  ContentLoad load;
  load.errors = std::move(ctx_.errors);
  // A single error from any phase withholds the content, and load.content then stays null.
  if (load.errors.empty()) {
    content_->textKeys.assign(ctx_.textKeys.begin(), ctx_.textKeys.end());
    // Ownership passes to the caller as a pointer to const, so the catalogue is read-only from
    // here on.
    load.content = std::move(content_);
  }
  return load;
}

}  // namespace

// Files are read in the order given, which decides the order of the records and which of two
// "ranked" or "catalogue" sections counts as the first. An empty list still reaches Finish and
// fails there for lack of a catalogue.
ContentLoad LoadContent(const std::vector<ContentFile>& files, const std::string& folder) {
  Loader loader(folder);
  for (const ContentFile& file : files) loader.ReadFile(file);
  return loader.Finish();
}

ContentLoad LoadContentDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  // The error_code overloads report file system trouble through `ec` instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    return ContentLoad{nullptr, {ContentError{dir, "", "is not a readable folder"}}};
  }
  std::vector<fs::path> paths;
  // A failure to open or advance the iterator ends the loop, and the test after it then refuses
  // the folder instead of loading part of it.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // The extension is compared exactly, so a file ending in ".JSON" is not picked up.
    if (it->is_regular_file(ec) && it->path().extension() == ".json") paths.push_back(it->path());
  }
  if (ec) return ContentLoad{nullptr, {ContentError{dir, "", "cannot be listed: " + ec.message()}}};
  // Directory order is unspecified. Sorting gives the same record order, and the same order of
  // errors, on each run and machine.
  std::sort(paths.begin(), paths.end());
  std::vector<ContentFile> files;
  std::vector<ContentError> readErrors;
  for (const fs::path& path : paths) {
    auto file = ReadTextAsset(path.string());
    if (!file) {
      readErrors.push_back(ContentError{path.string(), "", "cannot be read: " + file.error()});
      // The remaining files are still read, so several unreadable files are reported together.
      continue;
    }
    files.push_back(ContentFile{path.string(), std::move(file->text)});
  }
  ContentLoad load = LoadContent(files, dir);
  if (!readErrors.empty()) {
    // Read errors go first because they can be the cause of later ones, such as a name whose
    // record was in the unreadable file.
    load.errors.insert(load.errors.begin(), readErrors.begin(), readErrors.end());
    // The files that could be read may form a valid catalogue by themselves, yet it is dropped,
    // since part of the folder is absent from it.
    load.content = nullptr;
  }
  return load;
}

}  // namespace tavlo
