/*
 * Turns authored tutorial data into node trees the scene can create by name.
 * RegisterTutorialTemplates stores one builder for each tutorial, and BuildTutorial runs when a
 * template is used: it makes a UI layer with a shared dimming box, one hidden panel for each
 * authored step, and a skip button. AddStep picks the step component from the authored kind, and
 * AddStepOf copies the fields that component has. The finished steps go to TutorialBeginner in
 * authored order.
 */
#include "scenes/tutorial_template.h"

#include <memory>
#include <string>

#include "content/content.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "match/flow/view_slots.h"
#include "scenes/match_view.h"
#include "tutorial/tutorial_beginner.h"
#include "tutorial/tutorial_hide_on_piece_select.h"
#include "tutorial/tutorial_steps.h"

namespace tavlo {
namespace {

constexpr Color kPanel{0.10f, 0.11f, 0.15f, 0.94f};
constexpr Color kInk{0.95f, 0.94f, 0.90f, 1.0f};
constexpr Color kGold{0.95f, 0.78f, 0.2f, 1.0f};

Node* Child(Node* parent, const std::string& name, Vec3 at, Vec2 size) {
  Node* n = parent->AddChild(name);
  n->localPosition = at;
  n->rect.size = size;
  return n;
}

// A button with its label.
ui::Button& LabelledButton(Node* parent, const char* name, Vec3 at, Vec2 size, Color fill,
                           const std::string& label) {
  Node* n = Child(parent, name, at, size);
  // The box takes the taps for the whole button; the label inside is 16 units narrower and 8 lower
  // than it.
  view::Box(n, fill, 18.0f).raycastTarget = true;
  TextSlot& text =
      view::Label(Child(n, "Label", {}, {size.x - 16, size.y - 8}), 26.0f, {0.08f, 0.08f, 0.1f, 1});
  text.text = label;
  return n->AddComponent<ui::Button>();
}

// Every step kind takes from the authored step the fields it has, and only those.
template <class Step>
TutorialStepBase& AddStepOf(Node* n, const TutorialStepData& d) {
  auto& s = n->AddComponent<Step>();
  // Each check is made at compile time for the step type, so a line whose field is absent is
  // dropped. The same holds after a rename: a step field that no longer has this name is skipped
  // without an error.
  if constexpr (requires { s._delay; }) s._delay = d._delay;
  if constexpr (requires { s.skip; }) s.skip = d.skip;
  // _x stands for all three fields: a step type that has _x must have _y and _pieceType too, or
  // this does not compile.
  if constexpr (requires { s._x; }) {
    s._x = d._x;
    s._y = d._y;
    s._pieceType = d._pieceType;
  }
  if constexpr (requires { s._pieceId; }) s._pieceId = d._pieceId;
  if constexpr (requires { s._pieces; }) s._pieces = d._pieces;
  if constexpr (requires { s._pieceToSelect; }) s._pieceToSelect = d._pieceToSelect;
  return s;
}

TutorialStepBase& AddStep(Node* n, const TutorialStepData& d) {
  switch (d.Kind) {
    case TutorialStepKind::DialogWithDelay:
      return AddStepOf<TutorialStepDialogWithDelay>(n, d);
    case TutorialStepKind::SpawnAndMove:
      return AddStepOf<TutorialStepSpawnAndMove>(n, d);
    case TutorialStepKind::WaitForPieceToMove:
      return AddStepOf<TutorialStepWaitForPieceToMove>(n, d);
    case TutorialStepKind::SpawnAndWaitForCapture:
      return AddStepOf<TutorialStepSpawnAndWaitForCapture>(n, d);
    case TutorialStepKind::WaitForCapture:
      return AddStepOf<TutorialStepWaitForCapture>(n, d);
    case TutorialStepKind::SpawnEnemyAndWaitSelection:
      return AddStepOf<TutorialStepSpawnEnemyAndWaitSelection>(n, d);
  }
  // Reached only when Kind holds a value outside the cases above; the step is then built as a
  // plain dialog. A new kind needs its own case, or it ends up here.
  return AddStepOf<TutorialStepDialogWithDelay>(n, d);
}

Node* BuildTutorial(Scene& s, Node* parent, const TutorialData& data) {
  Node* root = s.CreateNode(data.Name, parent);
  auto& tutorial = root->AddComponent<TutorialBeginner>();
  // The layer moves onto the match's canvas when the tutorial starts: 720 x 1280 units.
  Node* layer = Child(root, "TutorialUI", {}, {720, 1280});
  tutorial._uiLayer = layer;
  // One box serves all the steps, each of which gets a pointer to it below. It is added before the
  // panels so that they are drawn over it, and at 1600 units it is taller than the 1280-unit
  // layer.
  Node* blur = Child(layer, "Blur", {}, {720, 1600});
  view::Box(blur, {0, 0, 0, 0.55f}).raycastTarget = true;  // keeps taps off the board
  blur->SetActive(false);

  for (size_t i = 0; i < data._dialogs.size(); ++i) {
    const TutorialStepData& d = data._dialogs[i];
    // Above the board, where the top bars would be: the board stays in view.
    Node* panel = Child(layer, "Step" + std::to_string(i) + "_" + TutorialStepKindName(d.Kind),
                        {0, 450, 0}, {680, 230});
    view::Box(panel, kPanel, 22.0f);
    TextSlot& text = view::Label(Child(panel, "Text", {0, 20, 0}, {630, 170}), 28.0f, kInk);
    text.text = Localize(d.Text);
    TutorialStepBase& step = AddStep(panel, d);
    step._useBlur = d._useBlur;
    step._animInName = d._animInName;
    step._animOutName = d._animOutName;
    step._blurController = blur;
    auto& anim = panel->AddComponent<Animation>();
    // Each panel gets its own copy of every authored clip, since a step names the clips it plays
    // in and out. With a Length of 0.5, a FadeIn clip takes alpha from 0 to 1 over 0.5 s, and any
    // other clip from 1 to 0.
    for (const TutorialClipData& c : data.clips) {
      auto clip = std::make_shared<AnimationClip>(c.Name, c.Length, c.Loop);
      clip->Alpha("", {{0.0f, c.FadeIn ? 0.0f : 1.0f}, {c.Length, c.FadeIn ? 1.0f : 0.0f}});
      anim.AddClip(clip);
    }
    step._anim = &anim;
    if (d.Kind == TutorialStepKind::DialogWithDelay && !d.ContinueText.empty()) {
      // The cast is valid because AddStep makes this very type for the DialogWithDelay kind
      // checked above; keep the two in step.
      auto* dialog = static_cast<TutorialStepDialogWithDelay*>(&step);
      LabelledButton(panel, "Continue", {220, -80, 0}, {200, 64}, kGold, Localize(d.ContinueText))
          .OnClick.Add(*dialog, [dialog] { dialog->CompleteImmediate(); });
    }
    if (!d.Hint.empty()) {
      // A ring around the piece to use, until the player selects it.
      Node* hint = Child(panel, "Hint", {}, {104, 104});
      // The ring is a child of its own, so it can be shown and hidden while the node that carries
      // the component stays active.
      Node* ring = Child(hint, "Ring", {}, {104, 104});
      // The ring lies over the piece the player has to tap, so it must let taps through.
      view::Circle(ring, kGold, 8.0f).raycastTarget = false;
      ring->SetActive(false);
      auto& h = hint->AddComponent<TutorialHideOnPieceSelect>();
      h._pieceId = d.Hint;
      h._offset = {};
      h._visual = ring;
    }
    // Panels start hidden, so building the tutorial shows no step by itself.
    panel->SetActive(false);
    tutorial._dialogs.push_back(&step);
  }

  // Added after the panels, so it is drawn over them and the dimming box, and a tap can reach it
  // while the box is up.
  auto& skip = LabelledButton(layer, "Skip", {250, 590, 0}, {190, 64}, {0.85f, 0.85f, 0.88f, 1},
                              Localize(data.SkipText));
  skip.OnClick.Add(tutorial, [&tutorial] { tutorial.SkipTutorial(); });
  tutorial._skipButton = &skip.node();
  return root;
}

}  // namespace

void RegisterTutorialTemplates(Scene& scene, const Content& content) {
  for (const auto& t : content.tutorials) {
    // The builder keeps this bare pointer and reads the data each time it runs, so the content
    // must outlive the registered templates. The texts are localized at that time too, not at
    // registration.
    const TutorialData* data = t.get();
    scene.templates().Register(
        data->Name, [data](Scene& s, Node* parent) { return BuildTutorial(s, parent, *data); });
  }
}

}  // namespace tavlo
