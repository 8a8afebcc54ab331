/*
 * Builds the menu's nodes from small parts: Child and Fill place a node, Box, Circle and Label
 * give it something to draw, and the button and switch helpers combine these. GroupFade and
 * TextLabel are thin adapters that let clips and other code reach a group's alpha or a text
 * without knowing the interface toolkit. ScreenRoot and PopupRoot add the entry and exit clips,
 * which find their targets by node name, so names such as "Panel" and "Fade" are part of the
 * contract. Texts are localised once, when they are built.
 */
#include "scenes/menu/menu_look.h"

#include "content/localize.h"
#include "content/string_database.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tavlo::menu_look {

// The tags are indexed by the enum's value, so their order must follow Language. A new language
// needs its tag here as well: a missing one would leave a null entry to build the string from.
// Values out of range give "en".
std::string LanguageTag(Language language) {
  static const char* const kTags[kLanguageCount] = {"en", "fr",    "it",    "de", "es",
                                                    "ru", "zh-TW", "zh-CN", "tr", "pt-BR",
                                                    "ko", "ja",    "hi",    "ar", "id"};
  const int i = static_cast<int>(language);
  return i >= 0 && i < kLanguageCount ? kTags[i] : "en";
}

Language CurrentLanguage() {
  const StringDatabase* db = StringDatabase::Instance();
  return db ? db->GetLanguage() : Language::en_US;
}

float Across(float x) {
  return CurrentLanguage() == Language::ar ? -x : x;
}

Node* Child(Node* parent, const char* name, Vec2 at, Vec2 size, bool active) {
  Node* n = parent->AddChild(name);
  n->localPosition = {at.x, at.y, 0.0f};
  n->rect.size = size;
  if (!active) n->SetActive(false);
  return n;
}

// Anchoring to the parent's opposite corners makes the node follow the parent's size, where Child
// gives a fixed one.
Node* Fill(Node* parent, const char* name) {
  Node* n = parent->AddChild(name);
  n->rect.anchorMin = {0, 0};
  n->rect.anchorMax = {1, 1};
  return n;
}

ui::Picture& Box(Node* node, Color color, float cornerRadius) {
  auto& p = node->AddComponent<ui::Picture>();
  p.color = color;
  p.cornerRadius = cornerRadius;
  return p;
}

ui::Picture& Circle(Node* node, Color color) {
  auto& p = Box(node, color);
  p.form = ui::Picture::Form::Circle;
  return p;
}

ui::Picture& IconPicture(Node* parent, art::Icon icon, Vec2 at, float size, Color color) {
  Node* n = Child(parent, "Icon", at, {size, size});
  auto& p = Box(n, color);
  p.shape = art::IconShape(icon);
  p.preserveAspect = true;
  p.raycastTarget = false;
  return p;
}

// A long translation shrinks to fit, down to half the size asked for: 30 may go down to 15. Text
// and language tag are both read here and not refreshed later.
ui::Text& Label(Node* node, const std::string& key, float size, Color color, bool bold) {
  auto& t = node->AddComponent<ui::Text>();
  t.text = Localize(key);
  t.style.size = size;
  t.style.bold = bold;
  t.style.shrinkToFit = true;
  t.style.minSize = size * 0.5f;
  t.style.language = LanguageTag(CurrentLanguage());
  t.color = color;
  return t;
}

ui::Button& TextButton(Node* parent, const char* name, Vec2 at, Vec2 size, Color color,
                       const std::string& key, Color ink, std::function<void()> onClick,
                       const art::Icon* icon) {
  Node* b = Child(parent, name, at, size);
  Box(b, color, size.y * 0.5f);
  if (icon) {
    const float s = size.y * 0.5f;
    // For a 320 by 80 button the icon is 40 wide, centred at -160 + 44 = -116, and so ends at -96.
    // The label is 320 - 104 = 216 wide, shifted right by 20, and starts at -88, just clear of it.
    IconPicture(b, *icon, {-size.x * 0.5f + size.y * 0.55f, 0}, s, ink);
    Node* text = Child(b, "Label", {s * 0.5f, 0}, {size.x - size.y * 1.3f, size.y * 0.8f});
    Label(text, key, size.y * 0.36f, ink, true);
  } else {
    Node* text = Child(b, "Label", {0, 0}, {size.x - size.y * 0.6f, size.y * 0.8f});
    Label(text, key, size.y * 0.38f, ink, true);
  }
  auto& button = b->AddComponent<ui::Button>();
  // An empty callback is not added, so a caller may pass none and attach its own listener to the
  // returned button.
  if (onClick) button.OnClick.Add(button, std::move(onClick));
  return button;
}

ui::Button& IconButton(Node* parent, const char* name, Vec2 at, float size, Color color,
                       art::Icon icon, Color ink, std::function<void()> onClick) {
  Node* b = Child(parent, name, at, {size, size});
  Circle(b, color);
  IconPicture(b, icon, {0, 0}, size * 0.6f, ink);
  auto& button = b->AddComponent<ui::Button>();
  if (onClick) button.OnClick.Add(button, std::move(onClick));
  return button;
}

// The toggle shows and hides only the "On" part. That part is as large as the track and opaque, so
// it covers the grey knob at the left, which comes back into view when it is hidden. The lit knob
// is its child and goes with it.
ui::Toggle& Switch(Node* parent, const char* name, Vec2 at) {
  Node* track = Child(parent, name, at, {112, 56});
  Box(track, kPanelLight, 28.0f);
  Node* off = Child(track, "Off", {-28, 0}, {46, 46});
  Circle(off, kDim).raycastTarget = false;
  Node* on = Child(track, "On", {0, 0}, {112, 56});
  Box(on, kGold, 28.0f).raycastTarget = false;
  Node* knob = Child(on, "Knob", {28, 0}, {46, 46});
  Circle(knob, kInk).raycastTarget = false;
  IconPicture(knob, art::Icon::Check, {0, 0}, 28, kGoldInk);
  auto& toggle = track->AddComponent<ui::Toggle>();
  toggle.checkmark = on;
  return toggle;
}

// Only alpha means anything here; the rest is plain white. Without a group it reads as fully
// opaque, and SetColor then does nothing.
Color GroupFade::GetColor() const {
  return {1, 1, 1, group ? group->alpha : 1.0f};
}

void GroupFade::SetColor(Color c) {
  if (group) group->alpha = c.a;
}

std::string TextLabel::GetText() const {
  return text ? text->text : std::string();
}

// Text written while no target is set is dropped, and GetText then gives an empty string.
void TextLabel::SetText(std::string t) {
  if (text) text->text = std::move(t);
}

namespace {

// The empty path aims both tracks at the node that carries the Animation. The positions are
// absolute, so the clip suits a node that rests where `to` or `from` says.
std::shared_ptr<AnimationClip> FadeMove(const std::string& name, float length, float fromAlpha,
                                        float toAlpha, Vec3 from, Vec3 to, Ease ease) {
  auto clip = std::make_shared<AnimationClip>(name, length);
  clip->Alpha("", {{0.0f, fromAlpha, ease}, {length, toAlpha}});
  clip->Position("", {{0.0f, from, ease}, {length, to}});
  return clip;
}

void AddFade(Node* node) {
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddComponent<GroupFade>().group = &group;
}

}  // namespace

// A screen rises into place from 48 units below and leaves 48 units upward. The alpha track names
// the root itself, so a picture placed directly on the root would have its own alpha overwritten
// too; backgrounds belong on a child.
Animation& ScreenRoot(Node* node, const std::string& inClip, const std::string& outClip) {
  node->rect.anchorMin = {0, 0};
  node->rect.anchorMax = {1, 1};
  AddFade(node);
  auto& anim = node->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  anim.AddClip(FadeMove(inClip, 0.25f, 0.0f, 1.0f, {0, -48, 0}, {0, 0, 0}, Ease::OutCubic));
  // With one name for both directions only the entry clip is added, so the exit clip cannot clash
  // with it under the same name.
  if (outClip != inClip)
    anim.AddClip(FadeMove(outClip, 0.2f, 1.0f, 0.0f, {0, 0, 0}, {0, 48, 0}, Ease::InCubic));
  return anim;
}

// The caller must give the root a child called "Panel", which the clips scale while the whole
// popup fades. The entry grows from 0.88 and overshoots slightly; the exit is shorter and shrinks
// only to 0.92.
Animation& PopupRoot(Node* node) {
  // The fade reaches the popup's group through a child of its own: an alpha track sets the
  // alpha of everything that draws on the node it names, and a popup's root often carries
  // its full-screen tap catcher, a clear box that fading in would turn black.
  auto& group = node->AddComponent<ui::TapBlockingGroup>();
  group.blocksTaps = false;
  node->AddChild("Fade")->AddComponent<GroupFade>().group = &group;
  auto& anim = node->AddComponent<Animation>();
  anim.useUnscaledTime = true;
  auto in = std::make_shared<AnimationClip>("PopupIn", 0.22f);
  in->Alpha("Fade", {{0.0f, 0.0f, Ease::OutCubic}, {0.22f, 1.0f}});
  in->Scale("Panel", {{0.0f, {0.88f, 0.88f, 1}, Ease::OutBack}, {0.22f, {1, 1, 1}}});
  anim.AddClip(in);
  auto out = std::make_shared<AnimationClip>("PopupOut", 0.16f);
  out->Alpha("Fade", {{0.0f, 1.0f, Ease::InCubic}, {0.16f, 0.0f}});
  out->Scale("Panel", {{0.0f, {1, 1, 1}, Ease::InCubic}, {0.16f, {0.92f, 0.92f, 1}}});
  anim.AddClip(out);
  return anim;
}

}  // namespace tavlo::menu_look
