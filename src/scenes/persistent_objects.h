#pragma once
// The objects that outlive every scene change: the content catalogue and the profile
// service (with the pause and save when the application is suspended), the result record, and the
// match launcher with the match parameters. The application's start-up makes them once; the scene
// tests and tools make them the same way, so a match always finds what it looks for.
#include <memory>

#include "engine/core/scene.h"

namespace tavlo {

struct Content;
struct TextAsset;
class GameDataManager;
class GameParameter;
class ResultHolder;
class SuspendHandler;
class TavloPhotonManager;
class UserDataManager;

struct PersistentObjects {
  GameDataManager* catalogue = nullptr;
  UserDataManager* profiles = nullptr;
  SuspendHandler* suspend = nullptr;
  ResultHolder* result = nullptr;
  GameParameter* parameter = nullptr;
  TavloPhotonManager* launcher = nullptr;
};

// The scene must already have its settings store service. Loads (or creates) the profile.
// With a text table the texts are shown in the player's language; without one every text
// shows its key.
PersistentObjects CreatePersistentObjects(Scene& scene, std::shared_ptr<const Content> content,
                                          const TextAsset* textTable = nullptr);

}  // namespace tavlo
