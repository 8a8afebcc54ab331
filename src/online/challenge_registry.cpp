/*
 * Keeps a plain list of ids in the order they were added; both methods search it linearly, and
 * because Add refuses duplicates, erasing one entry is enough to forget an id.
 */
#include "online/challenge_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tavlo {

bool ChallengeRegistry::Add(const std::string& id) {
  if (id.empty() || std::find(_ids.begin(), _ids.end(), id) != _ids.end()) return false;
  _ids.push_back(id);
  return true;
}

bool ChallengeRegistry::CancelChallengeById(const std::string& id) {
  auto it = std::find(_ids.begin(), _ids.end(), id);
  if (it == _ids.end()) {
    log().Warning("challenges: no challenge \"" + id + "\" to cancel");
    return false;
  }
  _ids.erase(it);
  log().Info("challenges: \"" + id + "\" cancelled on this device; nothing sent");
  return true;
}

}  // namespace tavlo
