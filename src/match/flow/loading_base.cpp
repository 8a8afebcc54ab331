/*
 * Shows and hides a loading overlay and keeps the state its getters report; a scene slot that is
 * not set is skipped.
 */
#include "match/flow/loading_base.h"

#include "engine/core/node.h"
#include "match/flow/view_slots.h"

namespace tavlo {

void LoadingBase::Created() {
  SetCancel(false);
}

void LoadingBase::SetCancel(bool shown) {
  _showCancel = shown;
  if (_cancel) _cancel->SetActive(shown);
}

void LoadingBase::StartLoading(std::string message, bool showCancel) {
  _message = std::move(message);
  SetCancel(showCancel);
  _loading = true;
  if (messageText) messageText->text = _message;
  if (root) root->SetActive(true);
}

void LoadingBase::StopLoading() {
  _loading = false;
  _message.clear();
  if (messageText) messageText->text.clear();
  if (root) root->SetActive(false);
}

void LoadingBase::ShowError(std::string message) {
  _message = std::move(message);
  if (messageText) messageText->text = _message;
  // An error during a load leaves IsLoading true until StopLoading runs.
  SetCancel(true);
}

void LoadingBase::OnCancelClick() {
  // Listeners run first, while Message and IsLoading still describe the cancelled load.
  CancelClickEvent.Invoke();
  StopLoading();
}

}  // namespace tavlo
