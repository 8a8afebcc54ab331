#pragma once
// OnlineRooms: what a build with a line to the game server offers the menus, as a scene
// service: whether the server can be reached, opening a room, and the room's code while a
// friend is awaited. The web page's session provides it when the game server served the
// page; without it, every online screen shows its "needs a connection" notice.
#include <string>

namespace tavlo {

class OnlineRooms {
 public:
  virtual ~OnlineRooms() = default;
  virtual bool Reachable() const = 0;
  // `mode`: "friend" (a private room with a code to give), "quick" (any open room, or a
  // new one) or "join" (the friend's room, by its code).
  virtual void Open(const std::string& mode, const std::string& code) = 0;
  // While a room waits for its second player: its code (empty for a quick match) and the
  // link that opens it.
  virtual bool Waiting() const = 0;
  virtual std::string RoomCode() const = 0;
  virtual std::string RoomLink() const = 0;
};

}  // namespace tavlo
