#include "match/flow/loading_base.h"

#include "engine/core/node.h"
#include "match/flow/view_slots.h"

namespace tavlo {

Node& LoadingBase::Root() const {
  return root ? *root : node();
}

void LoadingBase::StartLoading(std::string message, bool showCancel) {
  _message = std::move(message);
  _showCancel = showCancel;
  _loading = true;
  if (messageText) messageText->text = _message;
  if (root) root->SetActive(true);
}

void LoadingBase::StopLoading() {
  _loading = false;
  if (root) root->SetActive(false);
}

}  // namespace tavlo
