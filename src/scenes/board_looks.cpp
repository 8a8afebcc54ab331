/*
 * Draws the movable and changing parts of the match screen from code-built pictures. Each Dress
 * function adds pictures to a node tree, finding existing children by name and skipping those that
 * are absent. The ghost, the trap and the skill button also get a look component that holds
 * handles to their pictures. On every LateUpdate it reads the game component on its own node and
 * copies the state into the pictures. Since that lookup is repeated each frame, a node may be
 * dressed before its game component is added, as the skill button is.
 */
#include "scenes/board_looks.h"

#include <cmath>
#include <string>

#include "content/art/icon_art.h"
#include "content/art/piece_art.h"
#include "content/records.h"
#include "engine/core/frame_time.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/skill_controller.h"
#include "match/pieces/trap.h"
#include "match/sides/move_input.h"
#include "match/view/view_settings.h"

namespace tavlo::looks {
namespace {

// The ghost shows the dragged piece's silhouette, translucent.
class GhostLook : public Component {
 public:
  // Sits on the "Icon" child, while this component sits on the ghost beside GhostDrag.
  Handle<art::PieceGraphic> graphic;

 protected:
  void LateUpdate() override {
    const GhostDrag* ghost = node().GetComponent<GhostDrag>();
    const PieceBase* piece = ghost ? ghost->Original() : nullptr;
    art::PieceGraphic* g = graphic.Get();
    // With no piece being dragged, the graphic keeps its last look.
    if (!piece || !g) return;
    g->type = piece->Type();
    g->colors = piece->IsWhite() ? art::WhiteSkin() : art::BlackSkin();
    g->color = {1, 1, 1, 0.5f};
  }
};

// The skill button shows its crown, fills its ring while the crown recharges, and
// pulses while it waits for the player to tap a target. Without a crown there is no
// button to show.
class SkillButtonLook : public Component {
 public:
  // Disc and icon are required for any update; ring and pulse are each optional.
  Handle<ui::Picture> disc, icon, ring, pulse;

 protected:
  void LateUpdate() override {
    const SkillController* skill = node().GetComponent<SkillController>();
    ui::Picture* d = disc.Get();
    ui::Picture* i = icon.Get();
    if (!skill || !d || !i) return;
    const bool hasCrown = skill->CurrentItem() != nullptr;
    d->color.a = hasCrown ? 1.0f : 0.0f;
    // The disc is the one picture of the button that takes taps, so switching it off keeps an
    // invisible button from swallowing them.
    d->raycastTarget = hasCrown;
    // The shape is looked up again only when the sprite name changes; without a crown this runs
    // each frame and clears the shape.
    if (skill->IconSprite() != _shown || !hasCrown) {
      _shown = skill->IconSprite();
      i->shape = hasCrown ? art::NamedShape(_shown) : nullptr;
      // A sprite name with no drawn shape falls back to the first crown, so the button is not left
      // blank.
      if (hasCrown && !i->shape) i->shape = art::CrownShape(0);
    }
    i->color.a = hasCrown ? (skill->Interactable() ? 1.0f : 0.45f) : 0.0f;
    if (ui::Picture* r = ring.Get()) {
      // The ring shows the complement of CooldownFill: 0.75 draws a quarter of the ring, 0.25
      // draws three quarters. Once the cooldown ends the ring is empty.
      r->fillAmount = skill->IsCoolingDown() ? 1.0f - skill->CooldownFill() : 0.0f;
      r->color.a = hasCrown ? 1.0f : 0.0f;
    }
    if (ui::Picture* p = pulse.Get()) {
      // With reduced motion the ring shows still.
      _phase = skill->IsChoosingTarget() && !_still ? _phase + time().deltaTime : 0.0f;
      // The pulse is a child node, so hiding it leaves the button and this component running.
      p->node().SetActive(skill->IsChoosingTarget());
      // One pulse lasts 0.8 seconds, growing as it fades: a phase of 0.2 gives t = 0.25, scale
      // 1.0875 and alpha 0.75. A phase held at 0 gives full size and full alpha.
      const float t = std::fmod(_phase, 0.8f) / 0.8f;
      p->node().localScale = {1.0f + 0.35f * t, 1.0f + 0.35f * t, 1};
      p->color.a = 1.0f - t;
    }
  }

 private:
  std::string _shown;
  float _phase = 0.0f;
  bool _still = false;

  // The setting is read once here, so a later change does not reach this button. Without a store
  // the pulse moves.
  void Start() override {
    if (const SettingsStore* store = scene().Service<SettingsStore>())
      _still = store->GetInt(view_settings::kReducedMotion, 0) != 0;
  }
};

// A trap shows what it does: a skull where it takes the piece, an hourglass where it
// changes the cooldown, a snowflake or chevrons where it slows or hastens, a star for
// the rest; green where it helps, so no two kinds share a look.
class TrapLook : public Component {
 public:
  Handle<ui::Picture> disc, icon;

 protected:
  void LateUpdate() override {
    const Trap* trap = node().GetComponent<Trap>();
    ui::Picture* d = disc.Get();
    ui::Picture* i = icon.Get();
    // The number of activations marks what has been drawn: the look is worked out again when the
    // count differs. While a picture is absent the count is not recorded, so the next frame tries
    // again.
    if (!trap || !d || !i || trap->_activations.size() == _seen) return;
    _seen = trap->_activations.size();
    const Color help{0.16f, 0.50f, 0.26f, 0.9f}, harm{0.55f, 0.12f, 0.10f, 0.9f};
    art::Icon kind = art::Icon::Star;
    // Stands when no activation below matches: a star, coloured by whether the trap is a bonus.
    bool helps = trap->IsBonus();
    // The first activation of a listed type decides and ends the search, so the order of the list
    // matters when a trap has several.
    for (const TrapActivation& a : trap->_activations) {
      if (a.Type == TrapActivationType::DestroyPiece) {
        kind = art::Icon::Skull;
        helps = false;
        break;
      }
      if (a.Type == TrapActivationType::ModifyCooldown) {
        kind = art::Icon::Hourglass;
        // A smaller cooldown helps: 0.8 shows green, while 1.5 and exactly 1 show red.
        helps = a.Value < 1.0f;
        break;
      }
      if (a.Type == TrapActivationType::ModifySpeed) {
        // Speed runs the other way from cooldown: 0.5 is a red snowflake, 1 or more is green
        // chevrons.
        kind = a.Value < 1.0f ? art::Icon::Snowflake : art::Icon::Chevrons;
        helps = a.Value >= 1.0f;
        break;
      }
    }
    i->shape = art::IconShape(kind);
    i->color = {0.97f, 0.95f, 0.90f, 1};
    d->color = helps ? help : harm;
  }

 private:
  // The largest size_t matches no real count, so even a trap without activations is drawn the
  // first time.
  size_t _seen = static_cast<size_t>(-1);
};

}  // namespace

void DressGhost(Node& ghost) {
  Node* icon = ghost.Find("Icon");
  if (!icon) return;
  icon->rect.size = {90, 90};
  auto& g = icon->AddComponent<art::PieceGraphic>();
  // The ghost must not catch the pointer meant for what lies beneath it.
  g.raycastTarget = false;
  ghost.AddComponent<GhostLook>().graphic = &g;
}

// The dot's look is fixed, so no component follows it; a cell without the marker node is left as
// it is.
void DressCommanderMarker(Node& cell) {
  Node* marker = cell.Find("CommanderOrder");
  if (!marker) return;
  marker->rect.size = {30, 30};
  auto& dot = marker->AddComponent<ui::Picture>();
  dot.form = ui::Picture::Form::Circle;
  dot.color = {1.0f, 0.8f, 0.2f, 1.0f};
  dot.raycastTarget = false;
}

void DressTrap(Node& trap) {
  // Gives back null for an absent node; TrapLook then does nothing, as it needs its disc.
  auto mark = [](Node* n, Color c) -> ui::Picture* {
    if (!n) return nullptr;
    n->rect.size = {70, 70};
    auto& disc = n->AddComponent<ui::Picture>();
    disc.form = ui::Picture::Form::Circle;
    disc.color = c;
    disc.raycastTarget = false;
    return &disc;
  };
  auto& look = trap.AddComponent<TrapLook>();
  // This red holds only until TrapLook first picks the colour for help or harm.
  look.disc = mark(trap.Find("Active"), {0.55f, 0.12f, 0.10f, 0.85f});
  if (Node* active = trap.Find("Active")) {
    // As a child of "Active", the symbol shows and hides together with the disc.
    Node* icon = active->AddChild("Kind");
    icon->rect.size = {44, 44};
    auto& p = icon->AddComponent<ui::Picture>();
    p.preserveAspect = true;
    p.raycastTarget = false;
    look.icon = &p;
  }
  // The result is dropped on purpose of the look: an inactive trap stays plain grey and does not
  // tell its kind.
  mark(trap.Find("Inactive"), {0.4f, 0.4f, 0.4f, 0.45f});
}

void DressStorm(Node& storm) {
  // Above the match screen: the storm darkens the interface too.
  auto& canvas = storm.AddComponent<ui::Canvas>();
  canvas.sortingOrder = 1;
  Node* view = storm.Find("StormView");
  if (!view) return;
  view->rect.size = {2000, 3000};  // beyond any screen's edge
  auto& dark = view->AddComponent<ui::Picture>();
  dark.color = {0.02f, 0.03f, 0.10f, 0.55f};
  // The view covers the whole screen, so it has to let taps through to the match.
  dark.raycastTarget = false;
  if (Node* rain = view->Find("Rain")) {
    for (int i = 0; i < 24; ++i) {
      Node* streak = rain->AddChild("Streak");
      // Scatters the streaks without random numbers, the same way each time: streak 3 lands at x =
      // 1131 % 900 - 450 = -219 and y = 1839 % 1600 - 800 = -561.
      streak->localPosition = {static_cast<float>((i * 377) % 900 - 450),
                               static_cast<float>((i * 613) % 1600 - 800), 0};
      streak->rect.size = {3, 60};
      streak->localRotation = 15.0f;
      auto& line = streak->AddComponent<ui::Picture>();
      line.color = {0.7f, 0.8f, 1.0f, 0.35f};
      line.raycastTarget = false;
    }
  }
}

void DressBackdrop(Node& backdrop, const std::string& name) {
  struct Palette {
    const char* word;
    Color top, bottom;
  };
  static constexpr Palette kPalettes[] = {
      {"meadow", {0.16f, 0.30f, 0.18f, 1}, {0.07f, 0.14f, 0.09f, 1}},
      {"keep", {0.24f, 0.24f, 0.28f, 1}, {0.10f, 0.10f, 0.13f, 1}},
      {"courtyard", {0.36f, 0.30f, 0.22f, 1}, {0.15f, 0.12f, 0.09f, 1}},
  };
  Color top{0.14f, 0.15f, 0.24f, 1}, bottom{0.06f, 0.06f, 0.10f, 1};
  // The match is a case-sensitive search within the name, and the loop does not stop at a hit, so
  // the later entry wins: "keep_courtyard" gets the courtyard's colours.
  for (const Palette& p : kPalettes)
    if (name.find(p.word) != std::string::npos) {
      top = p.top;
      bottom = p.bottom;
    }
  auto& picture = backdrop.AddComponent<ui::Picture>();
  picture.gradient = ui::Picture::Gradient::Vertical;
  picture.color = top;
  picture.color2 = bottom;
  picture.raycastTarget = false;
}

// No size is set here: the star fits the rectangle the node already has, keeping its proportions.
void DressOrnament(Node& ornament) {
  auto& star = ornament.AddComponent<ui::Picture>();
  star.shape = art::IconShape(art::Icon::Star);
  star.preserveAspect = true;
  star.color = {0.95f, 0.85f, 0.55f, 0.6f};
  star.raycastTarget = false;
}

// Set the button's size before calling this, because the children are sized from it once.
void DressSkillButton(Node& button) {
  auto& look = button.AddComponent<SkillButtonLook>();
  auto& disc = button.AddComponent<ui::Picture>();
  disc.form = ui::Picture::Form::Circle;
  disc.color = {0.16f, 0.17f, 0.22f, 1.0f};
  look.disc = &disc;
  auto add = [&](const char* name, float share) {
    Node* n = button.AddChild(name);
    // On an 80-unit button the ring and pulse are 80 wide and the crown 49.6.
    n->rect.size = button.rect.size * share;
    auto& p = n->AddComponent<ui::Picture>();
    p.raycastTarget = false;
    return &p;
  };
  ui::Picture* ring = add("Recharge", 1.0f);
  ring->form = ui::Picture::Form::Circle;
  ring->outlineWidth = 6.0f;
  ring->color = {0.95f, 0.78f, 0.2f, 1};
  // Radial filling is what lets SkillButtonLook show the recharge through fillAmount.
  ring->fillMethod = gfx::FillMethod::Radial360;
  look.ring = ring;
  ui::Picture* icon = add("Crown", 0.62f);
  icon->preserveAspect = true;
  icon->color = {0.96f, 0.78f, 0.22f, 1};
  look.icon = icon;
  ui::Picture* pulse = add("ChooseTarget", 1.0f);
  pulse->form = ui::Picture::Form::Circle;
  pulse->outlineWidth = 5.0f;
  pulse->color = {1, 1, 1, 1};
  // Hidden until SkillButtonLook finds the skill waiting for a target.
  pulse->node().SetActive(false);
  look.pulse = pulse;
}

}  // namespace tavlo::looks
