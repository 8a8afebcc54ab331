#include "scenes/game_templates.h"

#include <string>

#include "content/content.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/node.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_round_counter.h"
#include "match/flow/storm_modifier.h"
#include "match/flow/view_slots.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/piece_sound_player.h"
#include "match/pieces/trap.h"
#include "match/rules/board_cell.h"
#include "match/sides/move_input.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "match/view/view_settings.h"
#include "opponent/ai_behaviour.h"
#include "scenes/board_looks.h"
#include "scenes/match_animations.h"
#include "scenes/match_view.h"
#include "scenes/tutorial_template.h"

namespace tavlo {
namespace {

constexpr float kCell = 100.0f;

std::string PieceTemplateName(bool white, PieceType type) {
  return std::string(white ? "White" : "Black") + PieceTypeName(type);
}

Node* Hidden(Node* parent, const char* name) {
  Node* n = parent->AddChild(name);
  n->SetActive(false);
  return n;
}

void RegisterPiece(Scene& scene, bool white, PieceType type) {
  scene.templates().Register(PieceTemplateName(white, type), [white, type](Scene& s, Node* parent) {
    Node* n = s.CreateNode(PieceTemplateName(white, type), parent);
    n->rect.size = {kCell, kCell};
    auto& piece = n->AddComponent<PieceBase>();
    n->AddComponent<PieceInput>();
    auto& sounds = n->AddComponent<PieceSoundPlayer>();
    sounds._source = &n->AddComponent<AudioSource>();
    if (const SoundBank* bank = s.Service<SoundBank>()) sounds.UseClips(*bank);
    piece._sounds = &sounds;
    piece._type = type;
    // The opponent's value of each kind: what a capture is worth to it.
    static constexpr float kValues[] = {1.0f, 5.0f, 3.0f, 3.0f, 100.0f, 9.0f};
    piece._startegicValue = kValues[static_cast<int>(type)];
    Node* icon = n->AddChild("Icon");
    icon->rect.size = {kCell * 0.8f, kCell * 0.8f};
    icon->AddComponent<ImageSlot>().sprite = PieceTypeName(type);
    piece._shadow = Hidden(n, "Shadow");
    Node* cooldown = Hidden(n, "Cooldown");
    cooldown->AddComponent<ImageSlot>().fill = 0.0f;
    piece._cooldownDisplay = cooldown;
    piece._commanderSkill = Hidden(cooldown, "CommanderGauge");
    piece._crown = Hidden(n, "Crown");
    piece._onBeingTargeted = Hidden(n, "Targeted");
    if (type == PieceType::Tower) piece._onCastlingTarget = Hidden(n, "CastlingTarget");
    piece._tempFXRoot = n->AddChild("TempFx");
    view::DressPiece(n, piece, type, white);
    // Two players at one screen: each army faces its own player, so the pieces a finger
    // picks up always read the right way up, and the other army reads as the other's.
    if (const auto* p = s.FindObjectOfType<GameParameter>(true); !white && p && p->TwoPlayers) {
      icon->localRotation = 180.0f;
      if (Node* crown = piece._crown.Get()) crown->localPosition.y = -crown->localPosition.y;
    }
    return n;
  });
}

void RegisterSet(Scene& scene, bool white) {
  const char* name = white ? templates::kWhiteSet : templates::kBlackSet;
  scene.templates().Register(name, [white, name](Scene& s, Node* parent) {
    Node* n = s.CreateNode(name, parent);
    auto& set = n->AddComponent<PieceSet>();
    set.IsWhite = white;
    set._queenTemplate = PieceTemplateName(white, PieceType::Queen);
    set._kingTemplate = PieceTemplateName(white, PieceType::King);
    set._towerTemplate = PieceTemplateName(white, PieceType::Tower);
    set._bishopTemplate = PieceTemplateName(white, PieceType::Bishop);
    set._knightTemplate = PieceTemplateName(white, PieceType::Knight);
    set._pawnTemplate = PieceTemplateName(white, PieceType::Pawn);
    set._queenIcon = "Queen";
    set._knightIcon = "Knight";
    set._pawnIcon = "Pawn";
    return n;
  });
}

void RegisterRoundIcon(Scene& scene, const char* name) {
  scene.templates().Register(name, [name](Scene& s, Node* parent) {
    Node* n = s.CreateNode(name, parent);
    n->rect.size = {40, 40};
    auto& icon = n->AddComponent<InGameRoundCounterIcon>();
    n->AddComponent<Animator>().controller = match_anim::RoundIcon();
    Node* off = n->AddChild("Off");
    off->rect.size = {36, 36};
    icon._iconOff = &off->AddComponent<ImageSlot>();
    icon._iconOff->color = {1, 1, 1, 0.25f};
    view::Circle(off, icon._iconOff->color, 4.0f);
    off->AddComponent<SlotMirror>();
    Node* on = n->AddChild("On");
    on->rect.size = {36, 36};
    icon._iconOn = &on->AddComponent<ImageSlot>();
    view::Circle(on, Color::White());
    on->AddComponent<SlotMirror>();
    // A light rim: a dark side's colour still reads on the dark top bar.
    Node* rim = on->AddChild("Rim");
    rim->rect.size = {40, 40};
    view::Circle(rim, {0.95f, 0.94f, 0.90f, 0.9f}, 3.0f);
    on->SetActive(false);
    n->AddComponent<RoundIconView>().on = on;
    return n;
  });
}

void RegisterTrap(Scene& scene) {
  // One trap object; the board gives it the settings of the level's trap record.
  scene.templates().Register("Trap", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("Trap", parent);
    auto& trap = n->AddComponent<Trap>();
    trap._trapActive = n->AddChild("Active");
    trap._trapInactive = Hidden(n, "Inactive");
    looks::DressTrap(*n);
    return n;
  });
}

}  // namespace

void RegisterGameTemplates(Scene& scene, const Content* content) {
  Templates& t = scene.templates();
  t.Register(templates::kPlayer, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("Player", parent);
    n->AddComponent<Player>();
    return n;
  });
  t.Register(templates::kBoardCell, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("Cell", parent);
    n->rect.size = {kCell, kCell};
    auto& cell = n->AddComponent<BoardCell>();
    n->AddComponent<CellInput>();
    cell._commanderQueue = Hidden(n, "CommanderOrder");
    looks::DressCommanderMarker(*n);
    // Clear until highlighted; the board's marks draw the lit cells beneath the pieces
    // (a tint on the cell itself would cover pieces travelling over it).
    cell._unselectedColor = Color::Clear();
    return n;
  });
  RegisterGhostTemplate(scene, [](Node& ghost) { looks::DressGhost(ghost); });
  for (bool white : {true, false}) {
    RegisterSet(scene, white);
    for (int k = 0; k < kPieceTypeCount; ++k)
      RegisterPiece(scene, white, static_cast<PieceType>(k));
  }
  t.Register(templates::kIntroCard, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("IntroCard", parent);
    n->rect.size = {560, 720};
    view::Box(n, {0.12f, 0.13f, 0.17f, 0.96f}, 24.0f).raycastTarget = true;
    auto& intro = n->AddComponent<InGameIntro>();
    // A tap anywhere on the card moves on; with larger touch targets, anywhere on the
    // screen (a clear catcher over the card and around it, under the card's texts).
    n->AddComponent<ui::Button>().OnClick.Add(intro, [&intro] { intro.OnDismiss(); });
    if (const SettingsStore* store = s.Service<SettingsStore>();
        store && store->GetInt(view_settings::kLargeTargets, 0) != 0) {
      Node* anywhere = n->AddChild("TapAnywhere");
      anywhere->rect.size = {4000, 4000};
      view::Box(anywhere, Color::Clear()).raycastTarget = true;
    }
    Node* title = n->AddChild("Title");
    title->rect.size = {500, 80};
    title->localPosition = {0, 260, 0};
    intro.titleText = &view::Label(title, 40.0f);
    Node* body = n->AddChild("Body");
    body->rect.size = {500, 420};
    body->localPosition = {0, -40, 0};
    intro.bodyText = &view::Label(body, 28.0f);
    // There is no idle clip: a card idles until the player taps it.
    auto& anim = n->AddComponent<Animation>();
    anim.AddClip(match_anim::Fade("Intro_In", 0.5f, true));
    anim.AddClip(match_anim::Fade("Intro_Out", 0.5f, false));
    return n;
  });
  // The computer opponent, tuned by the level being played (its opponent tuning).
  t.Register(templates::kOpponent, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("Opponent", parent);
    auto& ai = n->AddComponent<AIBehaviour>();
    const GameParameter* param = s.FindObjectOfType<GameParameter>(true);
    const LevelData* level = param ? param->LevelData : nullptr;
    if (level && level->AITemplate) ai.Configure(*level->AITemplate);
    return n;
  });
  RegisterRoundIcon(scene, templates::kCaptureRoundIcon);
  RegisterRoundIcon(scene, templates::kDestructionRoundIcon);
  RegisterRoundIcon(scene, templates::kSurviveRoundIcon);
  t.Register(templates::kInterceptFx, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("InterceptFx", parent);
    n->AddComponent<Animation>().AddClip(match_anim::Fade("Play", 0.5f, false));
    return n;
  });
  RegisterTrap(scene);
  // The storm modifier: its dark view with rain, and the lit view the flashes show.
  t.Register(templates::kStormModifier, [](Scene& s, Node* parent) {
    Node* n = s.CreateNode(templates::kStormModifier, parent);
    auto& storm = n->AddComponent<StormModifier>();
    storm._stormCamera = n->AddChild("StormView");
    storm._stormCamera->rect.size = {900, 1600};
    storm._mainCamera = n->AddChild("LitView");
    storm._rainFX = storm._stormCamera->AddChild("Rain");
    looks::DressStorm(*n);
    return n;
  });
  if (!content) return;
  // Before the looks below: a tutorial named by a level is a real template.
  RegisterTutorialTemplates(scene, *content);
  // Backgrounds and decorations a level names are drawn here: a backdrop in the colours
  // its name suggests behind the board, and a small ornament for a decoration. A
  // modifier with no template of its own (the storm has one) stays an empty node.
  auto backdrop = [&](const std::string& name) {
    if (name.empty() || t.Has(name)) return;
    t.Register(name, [name](Scene& s, Node* parent) {
      Node* n = s.CreateNode(name, parent);
      n->rect.size = {1000, 1700};  // past the screen's edges around the board
      looks::DressBackdrop(*n, name);
      return n;
    });
  };
  auto ornament = [&](const std::string& name) {
    if (name.empty() || t.Has(name)) return;
    t.Register(name, [name](Scene& s, Node* parent) {
      Node* n = s.CreateNode(name, parent);
      n->rect.size = {60, 60};
      looks::DressOrnament(*n);
      return n;
    });
  };
  for (const auto& level : content->levels) {
    if (!level) continue;
    backdrop(level->Background);
    if (!level->ModifierTemplate.empty() && !t.Has(level->ModifierTemplate)) {
      const std::string name = level->ModifierTemplate;
      t.Register(name, [name](Scene& s, Node* parent) { return s.CreateNode(name, parent); });
    }
    for (const std::string& d : level->InGameStaticTemplate) ornament(d);
  }
}

}  // namespace tavlo
