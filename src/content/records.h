#pragma once
// The read-only content records. Designers author them as JSON under assets/; the loader
// (content/content_loader.h) checks them and resolves the references between them, so a
// record reached through a catalogue always points at records that exist.
//
// Conventions shared by every record:
// - a text key ("txt_...") is shown through the text table; a key it lacks is shown as is;
// - an image, look or object template is held by name: the scene layer turns names into
//   pictures and templates;
// - a reference to another record is a pointer that is null for "none"; it points into
//   the Content that owns the record and lives as long as it does.
#include <array>
#include <string>
#include <vector>

#include "content/types.h"
#include "engine/core/math.h"

namespace tavlo {

struct LevelData;
struct Item;
struct Skin;

// One upgrade step of a piece table.
struct Stat {
  int UnlockLevel = 0;  // the upgrade level from which this step counts
  StatType Type = StatType::SpeedIncrease;
  float Value = 0.0f;  // added to the speed, or taken from the cooldown, once unlocked
};

// The speed and cooldown tables of one piece kind.
struct PieceData {
  PieceType Type = PieceType::Pawn;
  std::vector<Stat> _speed;
  std::vector<Stat> _cooldown;
  float _baseSpeed = 300.0f;   // scene units per second of match time at upgrade level 0
  float _baseCooldown = 4.0f;  // seconds at upgrade level 0
  // The crowns this kind can wear; only the king's list is used, and it is the list of
  // every crown.
  std::vector<const Item*> _availableItems;
  bool _useDynamicValues = false;  // kept for the remote tuning service; never read
  std::string _dynamicValueKey;

  const std::vector<const Item*>& AvailableItems() const { return _availableItems; }
  float GetSpeedForLevel(int level) const;
  float GetCooldownForLevel(int level) const;
  int GetSpeedCount() const { return static_cast<int>(_speed.size()); }
  int GetCooldownCount() const { return static_cast<int>(_cooldown.size()); }
  int GetLevelCount() const { return GetSpeedCount() + GetCooldownCount(); }
};

// A crown the king wears; it gives its skill in the match.
struct Item {
  std::string Id;
  std::string Name;              // text key
  std::string KingName;          // text key
  std::string ShortDescription;  // text key
  std::string LongDescription;   // text key
  tavlo::Skill Skill = tavlo::Skill::None;
  float Value = 0.0f;     // the skill's magnitude (the Commander fraction)
  float Cooldown = 0.0f;  // seconds of match time between two uses of the skill button
  tavlo::TargetSelection TargetSelection = tavlo::TargetSelection::Passive;
  tavlo::TargetFaction TargetFaction = tavlo::TargetFaction::All;
  int Price = 0;  // pawns
  std::string RedPieceSprite;
  std::string BlackPieceSprite;
  std::string InGameIcon;
  std::string InMenuIcon;
  bool HideInStore = false;
};

// The look of one army.
struct Skin {
  std::string Id;
  std::string Name;
  Color MainColor;
  Color ArmyColor;
  std::string KingSprite;
  std::string QueenSprite;
  std::string BishopSprite;
  std::string KnightSprite;
  std::string RookSprite;
  std::string PawnSprite;

  // The image name for a kind; null for a value outside the enumeration.
  const std::string* GetSprite(PieceType type) const;
};

// A pair of skins owned, sold and equipped as one article. Its asset name is its Id.
struct SkinSet {
  std::string Id;
  std::string Name;  // text key
  const Skin* SkinHome = nullptr;
  const Skin* SkinAway = nullptr;
  int Price = 0;
  std::string LongDescription;  // text key
  std::string ShopIcon;
  bool UseDualIcon = false;
  std::string ShopIconHome;
  std::string ShopIconAway;
  std::string MenuIcon;
  std::string BtnImage;
  Color BtnColor;
  bool HideFromStore = false;

  const std::string& AssetName() const { return Id; }
  void GetDynamicValue() const {}  // refresh hook for remote tuning; does nothing
};

// One band of rating; a band starts one above the previous band's MaxRank.
struct Rank {
  int MinRank = 0;
  int MaxRank = 0;
  int MinLv = 0;
  int MaxLv = 0;
  std::string Name;  // text key
  std::string LeaderboardTemplate;
  std::string Icon;
  tavlo::Color Color;
  const LevelData* FakeOpponent = nullptr;
  std::string AITemplate;
};

// Display data of one objective.
struct GameMode {
  std::string Name;         // text key
  std::string VictoryText;  // text key
  std::string DefeatText;   // text key
  std::string Icon;
  std::string MenuIcon;
};

// One piece placed by a level.
struct PieceParameterData {
  int X = 0;
  int Y = 0;
  float Speed = 150.0f;
  float Cooldown = 4.0f;
  PieceType Type = PieceType::Pawn;
  bool IsWhite = true;
};

// One effect of a trap, applied in list order.
struct TrapActivation {
  TrapActivationType Type = TrapActivationType::DestroyPiece;
  float Value = 1.0f;     // factor for ModifyCooldown and ModifySpeed
  std::string ValueName;  // animation trigger for PlayAnimation
};

// The settings of one kind of trap, named by the levels that lay it.
struct TrapTemplate {
  std::string Name;
  bool _activateOnLand = true;
  bool _activateOnHover = false;
  bool _isBonus = false;
  int _maxActivation = 0;     // 0 or less: no limit
  std::string _trapActive;    // look while active
  std::string _trapInactive;  // look once spent; empty for none
  std::string _particleOnActivation;
  std::string _activationAnimTriggerName;
  std::vector<TrapActivation> _activations;
  std::string _vfxOnPieceAfterActivation;
};

// An asset type without fields, kept so trap assets have a type of their own.
struct TrapData {};

struct TrapPlacement {
  int x = 0;
  int y = 0;
  const TrapTemplate* Template = nullptr;
};

// Per piece kind upgrade levels of the computer opponent.
struct PieceUpgrade {
  std::string name;
  PieceType pieceType = PieceType::Pawn;
  int speedPoints = 0;
  int cooldownPoints = 0;
};

// One tuning of the computer opponent; a level names it as its AITemplate.
struct AITemplateData {
  std::string Name;
  float _decisionTickMin = 1.0f;  // seconds of match time
  float _decisionTickMax = 3.0f;
  int _probabilityOfChoosingBest = 90;  // 0..100
  bool _waitForPlayer = false;
  int _waitForPlayerAfterMaxMoves = 3;
  bool _detectTraps = false;
  bool _enableUpgrades = false;
  std::vector<PieceUpgrade> upgrades;
  // How strongly the level's objective draws the side's pieces (0: not at all), in score
  // points per cell of approach; see ObjectivePull.
  float _objectivePull = 0.0f;

  int SpeedLevel(PieceType piece) const;
  int CooldownLevel(PieceType piece) const;
};

// One intro or outro card played around a match (and by the menu tutorials).
struct IntroCardData {
  std::string Name;
  std::string Title;  // text key
  std::string Body;   // text key
  std::string Picture;
  std::string animIn = "Intro_In";
  std::string animIdle = "Intro_Idle";
  std::string animOut = "Intro_Out";
  bool useBlur = true;

  bool UseBlur() const { return useBlur; }
};

// One level: one stage of a match.
struct LevelData {
  std::string Name;  // unique; also the key of the profile's attempt counts
  const AITemplateData* AITemplate = nullptr;
  std::string Background;
  bool UseRandomBackground = false;
  LevelModifier Modifier = LevelModifier::None;
  std::string ModifierTemplate;
  GameObjective objective = GameObjective::TakeKing;
  float objectiveValue = 0.0f;  // Survival: seconds to survive
  std::vector<PieceParameterData> Parameters;
  std::vector<TrapPlacement> Traps;
  int WinCountToFinish = 2;
  bool noRegenWhiteBetweenRound = false;
  bool noRegenBlackBetweenRound = false;
  const LevelData* NextRound = nullptr;
  const LevelData* FirstRound = nullptr;
  const Item* AICrown = nullptr;
  int AILevel = 0;
  std::vector<const IntroCardData*> Intros;
  std::vector<const IntroCardData*> Outros;
  std::vector<std::string> ObjectiveAndModifiers;      // images
  std::vector<std::string> ObjectiveAndModifiersText;  // text keys, same order
  const Skin* AISkin = nullptr;
  std::string OpponentName = "Bob the bot";
  std::vector<std::string> InGameStaticTemplate;
  bool ShowTutoButton = false;
  std::string AIBackEndId;
};

struct ChapterData {
  std::string Name;
  std::vector<const LevelData*> Levels;  // in play order
  std::string NodeTemplate;
  std::string BossNodeTemplate;  // the node of the chapter's last level
};

struct StoryData {
  std::string Name;
  std::string MenuTemplate;
  std::vector<const ChapterData*> Chapters;
};

// Given when the story progress reaches LevelIndex.
struct StoryModeReward {
  int LevelIndex = 0;
  std::string Item;  // an inventory id: a crown or a skin set; may be empty when Pawns > 0
  int Pawns = 0;     // pawns paid with the reward
};

// The id a level's piece plays under: "Pawn0white" is the first white pawn of the level's
// list. Stable across rounds, so a survivor is found again; tutorials name pieces by it.
std::string LevelPieceId(PieceType type, int index, bool isWhite);
// The ids of a level's pieces, in the order of its list.
std::vector<std::string> LevelPieceIds(const LevelData& level);

// Match settings that the match controller reads.
struct MatchSettings {
  float ReplacementSpeed = 800.0f;  // speed of pieces moved back between rounds
};

}  // namespace tavlo
