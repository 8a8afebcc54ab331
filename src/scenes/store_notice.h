#pragma once
// The notice that tells the player about their saved progress: that it could not be read
// and a new profile was started, or that it could not be saved. It shows in the player's
// language over whichever screen is up, with what to do, until its button closes it; the
// log keeps the technical reason.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "profile/user_data_manager.h"

namespace tavlo {

class Node;
class TextSlot;

class StoreNoticeView : public Component {
 public:
  Handle<Node> panel;
  Handle<TextSlot> message;
  Handle<TextSlot> closeLabel;

  // The close button: the player has read it.
  void Close();
  StoreNotice Shown() const { return _shown; }

 protected:
  void Start() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
  StoreNotice _shown = StoreNotice::None;
};

// The text key of each notice.
const char* StoreNoticeKey(StoreNotice notice);

// Adds the notice, hidden, as the last child of a 720-unit-wide canvas, so it is drawn
// over everything else there and takes the taps that land on it.
StoreNoticeView& AddStoreNotice(Node* canvasRoot);

}  // namespace tavlo
