/*
 * Turns the two requests into calls on the scene's OnlineRooms service and rebuilds the waiting
 * display from that service on every update; without the service both requests do nothing.
 */
#include "online/online_lobby.h"

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "online/online_rooms.h"

namespace tavlo {

void OnlineLobby::PlayFriend() {
  if (OnlineRooms* rooms = scene().Service<OnlineRooms>()) rooms->Open("friend", "");
}

void OnlineLobby::QuickMatch() {
  if (OnlineRooms* rooms = scene().Service<OnlineRooms>()) rooms->Open("quick", "");
}

void OnlineLobby::Update() {
  const OnlineRooms* rooms = scene().Service<OnlineRooms>();
  const bool waiting = rooms && rooms->Waiting();
  if (Node* b = _buttons.Get()) b->SetActive(!waiting);
  ui::Text* status = _status.Get();
  if (!status) return;
  // Stays empty when no room waits, which clears the status left by an earlier wait.
  std::string text;
  if (waiting) {
    const std::string code = rooms->RoomCode();
    // A quick match has no code, so it shows only the waiting text.
    if (!code.empty()) text = Localize("txt_online_code", {code}) + "\n" + rooms->RoomLink() + "\n";
    text += Localize("txt_online_waiting");
  }
  if (status->text != text) status->text = text;
}

}  // namespace tavlo
