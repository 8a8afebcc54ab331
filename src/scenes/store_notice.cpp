/*
 * Builds the notice panel and keeps it in step with the profile service. StoreNoticeView polls the
 * service's current notice through Follow, from Start and on each Update, and touches the texts
 * and the panel only when the notice has changed. The close button dismisses the notice at the
 * service, and the panel follows from there, so the service holds the state and the view only
 * mirrors it.
 */
#include "scenes/store_notice.h"

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/view_slots.h"
#include "scenes/match_view.h"

namespace tavlo {

const char* StoreNoticeKey(StoreNotice notice) {
  switch (notice) {
    case StoreNotice::ProgressReset:
      return "txt_notice_progressreset";
    case StoreNotice::SaveFailed:
      return "txt_notice_savefailed";
    case StoreNotice::None:
      break;
  }
  return "";
}

void StoreNoticeView::Follow() {
  const UserDataManager* profiles = UserDataManager::Instance();
  // Without a profile service there is nothing to tell, so a panel that was showing is hidden.
  const StoreNotice now = profiles ? profiles->Notice() : StoreNotice::None;
  if (now == _shown) return;
  _shown = now;
  if (TextSlot* text = message.Get())
    text->text = now == StoreNotice::None ? "" : Localize(StoreNoticeKey(now));
  if (TextSlot* label = closeLabel.Get()) label->text = Localize("txt_notice_close");
  if (Node* p = panel.Get()) p->SetActive(now != StoreNotice::None);
}

void StoreNoticeView::Close() {
  if (UserDataManager* profiles = UserDataManager::Instance()) profiles->DismissNotice();
  // Following here updates the panel within the click instead of at the next Update.
  Follow();
}

StoreNoticeView& AddStoreNotice(Node* canvasRoot) {
  constexpr Color kPanel{0.16f, 0.09f, 0.08f, 0.96f};
  constexpr Color kEdge{0.95f, 0.55f, 0.3f, 1.0f};
  constexpr Color kInk{0.98f, 0.95f, 0.90f, 1.0f};
  Node* root = canvasRoot->AddChild("StoreNotice");
  // The view sits on the root, not on the panel it switches off, so hiding the panel leaves the
  // view's own node active to see the next notice.
  auto& view = root->AddComponent<StoreNoticeView>();

  Node* panel = root->AddChild("Panel");
  panel->localPosition = {0, 300, 0};
  panel->rect.size = {660, 300};
  view::Box(panel, kEdge, 26.0f).raycastTarget = true;  // taps on it stop here
  Node* inner = panel->AddChild("Inner");
  // 12 units less than the panel each way, which leaves a 6-unit edge in kEdge showing all round.
  inner->rect.size = {648, 288};
  view::Box(inner, kPanel, 22.0f);
  Node* text = inner->AddChild("Message");
  text->localPosition = {0, 40, 0};
  text->rect.size = {600, 190};
  view.message = &view::Label(text, 30.0f, kInk);
  if (auto* t = text->GetComponent<ui::Text>()) t->style.wrap = true;

  Node* close = inner->AddChild("Close");
  close->localPosition = {0, -95, 0};
  close->rect.size = {200, 72};
  view::Box(close, kEdge, 18.0f).raycastTarget = true;
  close->AddComponent<ui::Button>().OnClick.Add(view, [&view] { view.Close(); });
  Node* label = close->AddChild("Label");
  label->rect.size = {180, 60};
  view.closeLabel = &view::Label(label, 32.0f, {0.12f, 0.07f, 0.05f, 1.0f});
  view.closeLabel->text = Localize("txt_notice_close");

  view.panel = panel;
  // The panel must be hidden here: _shown starts as None, so Follow returns early while there is
  // no notice and would not hide it.
  panel->SetActive(false);
  return view;
}

}  // namespace tavlo
