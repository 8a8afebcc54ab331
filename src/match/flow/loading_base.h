#pragma once
// LoadingBase: the full-screen loading overlay with a message. The menus give it its
// look and its cancel button; the match only shows and hides it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class TextSlot;

class LoadingBase : public Component {
 public:
  Handle<Node> root;             // shown while loading (editor)
  Handle<TextSlot> messageText;  // shows the message (editor); none shows nothing

  void StartLoading(std::string message, bool showCancel);
  void StopLoading();
  bool IsLoading() const { return _loading; }
  const std::string& Message() const { return _message; }
  bool ShowsCancel() const { return _showCancel; }

 private:
  Node& Root() const;
  bool _loading = false;
  bool _showCancel = false;
  std::string _message;
};

}  // namespace tavlo
