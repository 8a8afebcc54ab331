#pragma once
// The achievements hook: the ids are reported, and nothing in this game acts on them yet.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tavlo {

class AchievementsManager : public Component {
 public:
  static AchievementsManager* Instance() { return instance_; }
  void LoadAchievements() {}
  // Kept in order so tests and a later online service can see what was reported.
  void CompleteAchievement(const std::string& id) { reported_.push_back(id); }
  const std::vector<std::string>& reported() const { return reported_; }

 protected:
  void Created() override;
  void Destroyed() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline thread_local AchievementsManager* instance_ = nullptr;
  std::vector<std::string> reported_;
};

}  // namespace tavlo
