#pragma once
// Who moves a side. Whatever the source, its orders reach the board through the one move
// order with their start time, so a match records and replays the same way whoever played
// it; this says only where a side's orders come from, so that the input knows which sides
// obey fingers and the match knows whether to seat the computer.
namespace tavlo {

enum class SideControl {
  LocalInput,  // fingers or the mouse on this screen (two such sides share the screen)
  Computer,    // the computer opponent
  Network,     // a player elsewhere, whose orders come stamped by the server
  Record,      // a match record played back
};

}  // namespace tavlo
