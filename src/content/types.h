#pragma once
// Enumerations shared by every layer of the game; their numeric values are stored in
// content files and in the saved profile, so they never change.
#include <cstdint>

namespace tavlo {

enum class PieceType : int32_t { Pawn = 0, Tower = 1, Knight = 2, Bishop = 3, King = 4, Queen = 5 };
constexpr int kPieceTypeCount = 6;

enum class Skill : int32_t {
  None = 0,
  CancelCooldown = 1,
  ForceCooldown = 2,
  Commander = 3,
  Horseman = 4,
  Mad = 5
};
enum class TargetSelection : int32_t { Passive = 0, EachPiece = 1, OnePiece = 2 };
enum class TargetFaction : int32_t { All = 0, Ally = 1, Ennemy = 2 };
enum class GameObjective : int32_t { TakeKing = 0, Survival = 1, Destruction = 2, Tutorial = 3 };
enum class LevelModifier : int32_t { None = 0, Tutorial = 1 };
enum class TrapActivationType : int32_t {
  DestroyPiece = 0,
  ModifyCooldown = 1,
  ModifySpeed = 2,
  PlayAnimation = 3
};
enum class StatType : int32_t { CooldownReduction = 0, SpeedIncrease = 1 };
enum class NodeStatus : int32_t { Lock = 0, Unlock = 1, Completed = 2 };
enum class GameResultStatus : int32_t { none = 0, Win = 1, Lose = 2 };

enum class SubMenu : int32_t {
  AppStart = 0,
  Army = 1,
  Shop = 2,
  GameSelection = 3,
  Settings = 4,
  WinResult = 5,
  LevelUp = 6,
  Challenge = 7,
  MainMenu = 8,
  PlayerProfile = 9,
  Login = 10,
  LoseResult = 11,
  Training = 12,
  StoryMode = 13,
  OnlineMenu = 14,
  FriendInvite = 15,
  TwoPlayers = 16
};

// Also the column order of the text table.
enum class Language : int32_t {
  en_US = 0,
  fr_FR = 1,
  it_IT = 2,
  de_DE = 3,
  es_ES = 4,
  ru_RU = 5,
  zh_TW = 6,
  zh_CN = 7,
  tr_TR = 8,
  br_PT = 9,
  ko_KR = 10,
  ja_JP = 11,
  hi_IN = 12,
  ar = 13,
  id = 14
};
constexpr int kLanguageCount = 15;

const char* PieceTypeName(PieceType type);

}  // namespace tavlo
