#pragma once
// How the menu scene looks: its colours, the helpers that give nodes their pictures,
// texts and buttons, and the clips every screen and popup uses to come and go.
#include <functional>
#include <memory>
#include <string>

#include "content/art/icon_art.h"
#include "content/types.h"
#include "engine/anim/clip.h"
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/text_target.h"

namespace tavlo {

class Animation;
class Node;
namespace ui {
class Button;
class Picture;
class Text;
class Toggle;
class TapBlockingGroup;
}  // namespace ui

namespace menu_look {

inline constexpr Color kInk{0.96f, 0.95f, 0.91f, 1.0f};
inline constexpr Color kDim{0.70f, 0.72f, 0.78f, 1.0f};
inline constexpr Color kPanel{0.13f, 0.15f, 0.20f, 0.96f};
inline constexpr Color kPanelLight{0.20f, 0.23f, 0.30f, 1.0f};
inline constexpr Color kGold{0.98f, 0.78f, 0.26f, 1.0f};
inline constexpr Color kGoldInk{0.20f, 0.14f, 0.05f, 1.0f};
inline constexpr Color kBlue{0.36f, 0.62f, 0.95f, 1.0f};
inline constexpr Color kGreen{0.30f, 0.68f, 0.42f, 1.0f};

// The language tag the text engine shapes with ("ar", "zh-TW", ...).
std::string LanguageTag(Language language);
// The current interface language (en_US without a text table).
Language CurrentLanguage();
// A horizontal position within a row, mirrored while the interface reads right to left, so
// a row's icon or label starts where its reader starts. A language change rebuilds the scene.
float Across(float x);

Node* Child(Node* parent, const char* name, Vec2 at, Vec2 size, bool active = true);
// A child that fills its parent.
Node* Fill(Node* parent, const char* name);
ui::Picture& Box(Node* node, Color color, float cornerRadius = 0.0f);
ui::Picture& Circle(Node* node, Color color);
ui::Picture& IconPicture(Node* parent, art::Icon icon, Vec2 at, float size, Color color);
// A text filling `node`, localised from `key` (a plain text shows as it is).
ui::Text& Label(Node* node, const std::string& key, float size, Color color = kInk,
                bool bold = false);
// A rounded button with its label (and an icon before it, when given).
ui::Button& TextButton(Node* parent, const char* name, Vec2 at, Vec2 size, Color color,
                       const std::string& key, Color ink, std::function<void()> onClick,
                       const art::Icon* icon = nullptr);
ui::Button& IconButton(Node* parent, const char* name, Vec2 at, float size, Color color,
                       art::Icon icon, Color ink, std::function<void()> onClick);
// An on/off switch: the knob shows while on.
ui::Toggle& Switch(Node* parent, const char* name, Vec2 at);

// A screen or popup fades as a whole: its alpha is the tap-blocking group's.
class GroupFade : public Component, public ColorTarget {
 public:
  Handle<ui::TapBlockingGroup> group;
  Color GetColor() const override;
  void SetColor(Color c) override;
};

// A text on the login panel, as the start-up writes it.
class TextLabel : public Component, public TextTarget {
 public:
  Handle<ui::Text> text;
  std::string GetText() const override;
  void SetText(std::string t) override;
};

// A screen's root: it fills the canvas, fades as a whole and carries its entry and exit
// clips under the names given.
Animation& ScreenRoot(Node* node, const std::string& inClip, const std::string& outClip);
// A popup's clips ("PopupIn", "PopupOut") on a popup root with its panel; the root may
// carry its own tap catcher (the fade goes through a "Fade" child).
Animation& PopupRoot(Node* node);

}  // namespace menu_look
}  // namespace tavlo
