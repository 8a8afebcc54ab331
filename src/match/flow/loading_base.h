#pragma once
// LoadingBase: the full-screen loading overlay with a message and an optional cancel
// control. The scene gives it its look; the match and the menus show and hide it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class TextSlot;

class LoadingBase : public Component {
 public:
  Handle<Node> root;             // shown while loading (editor)
  Handle<TextSlot> messageText;  // shows the message (editor); none shows nothing
  Handle<Node> _cancel;          // the cancel control, hidden when created
  Event<> CancelClickEvent;

  void StartLoading(std::string message, bool showCancel);
  void StopLoading();
  // Sets the message and offers the cancel control; the overlay stays as it is.
  void ShowError(std::string message);
  // The cancel control: tells the listeners, then stops loading.
  void OnCancelClick();
  bool IsLoading() const { return _loading; }
  const std::string& Message() const { return _message; }
  bool ShowsCancel() const { return _showCancel; }

 protected:
  void Created() override;

 private:
  void SetCancel(bool shown);
  bool _loading = false;
  bool _showCancel = false;
  std::string _message;
};

}  // namespace tavlo
