#pragma once
// WebOnlineSession: the page's online match, from the room to the board. Asked by the
// page's address (`?online=friend`, `?online=quick`, `?join=CODE`), it opens the room
// through the page's line to the game server, waits for the other player, then starts the
// match the server started (its level and seed) with this screen's side, and carries the
// orders both ways for the match's NetworkOrders. A page no game server served has no
// line: it says so and stays offline.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "match/sides/order_link.h"
#include "online/online_rooms.h"

namespace tavlo {

struct Content;
class GameParameter;
class TavloPhotonManager;

class WebOnlineSession : public Component, public OrderLink, public OnlineRooms {
 public:
  std::shared_ptr<const Content> content;
  GameParameter* parameter = nullptr;
  TavloPhotonManager* launcher = nullptr;

  // `mode`: "friend", "quick" or "join" (with the room's code).
  void Begin(const std::string& mode, const std::string& code);

  bool Reachable() const override;
  void Open(const std::string& mode, const std::string& code) override { Begin(mode, code); }
  bool Waiting() const override { return _begun && !_inMatch; }
  std::string RoomCode() const override { return _code; }
  std::string RoomLink() const override { return _link; }

  void Send(int seq, const std::vector<MoveOrder>& orders) override;
  std::vector<LinkEvent> Poll() override;

 protected:
  void Update() override;

 private:
  void OnLine(const std::string& line);
  void StartMatch(const std::string& level, uint64_t seed);
  void Done();
  bool _begun = false;
  std::string _code;
  std::string _link;
  bool _white = true;
  bool _inMatch = false;
  std::vector<LinkEvent> _events;
};

}  // namespace tavlo
