#pragma once
// The friend challenges this device knows of. Without a server no challenge arrives, and
// cancelling one only forgets its id: nothing is sent.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tavlo {

class ChallengeRegistry : public Component {
 public:
  // Remembers a challenge id (once); an empty id is refused.
  bool Add(const std::string& id);
  // Forgets the id; false (and logged) when it is not known.
  bool CancelChallengeById(const std::string& id);
  const std::vector<std::string>& Ids() const { return _ids; }

 private:
  std::vector<std::string> _ids;
};

}  // namespace tavlo
