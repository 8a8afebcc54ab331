#pragma once
// A match straight in the desktop window (`tavlo_desktop --level NAME`): the content from
// a folder, a fresh profile held in memory, the game scene opened on the level, sound
// through the desktop's device. While the match screens' cards have no looks, it answers
// them by itself, and it closes the window when the match is over.
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/core/scene.h"

namespace tavlo {

struct DesktopMatch;

// Keeps what the match needs alive; destroy it after the scene.
struct DesktopMatchHolder {
  DesktopMatchHolder();
  ~DesktopMatchHolder();
  std::unique_ptr<DesktopMatch> parts;
};

Status OpenDesktopMatch(Scene& scene, const std::string& level, const std::string& contentDir,
                        DesktopMatchHolder& holder);

}  // namespace tavlo
