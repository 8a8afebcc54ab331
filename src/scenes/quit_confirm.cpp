#include "scenes/quit_confirm.h"

#include "engine/core/node.h"
#include "match/flow/flow_controller.h"

namespace tavlo {

void QuitConfirm::Open() {
  FlowController* f = flow.Get();
  if (_open || !f || !f->IsInit() || f->GamePaused()) return;
  _open = true;
  f->Pause(true);
  if (Node* p = popup.Get()) p->SetActive(true);
}

void QuitConfirm::Close() {
  _open = false;
  if (Node* p = popup.Get()) p->SetActive(false);
  if (FlowController* f = flow.Get()) f->Pause(false);
}

void QuitConfirm::Leave() {
  if (!_open) return;
  Close();
  // Play resumes for the instant the loss is recorded: abandoning needs a round in play.
  if (FlowController* f = flow.Get()) f->AbandonGame();
}

void QuitConfirm::Stay() {
  if (_open) Close();
}

}  // namespace tavlo
