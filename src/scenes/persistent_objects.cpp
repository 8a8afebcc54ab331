/*
 * Creates three nodes marked to survive scene changes, for services, results and the match
 * launcher, and returns plain pointers to their components. The components belong to their nodes,
 * so the caller must not delete them.
 */
#include "scenes/persistent_objects.h"

#include "content/content.h"
#include "content/game_data_manager.h"
#include "content/string_database.h"
#include "content/text_asset.h"
#include "engine/core/node.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "scenes/suspend_handler.h"

namespace tavlo {

PersistentObjects CreatePersistentObjects(Scene& scene, std::shared_ptr<const Content> content,
                                          const TextAsset* textTable) {
  PersistentObjects out;
  {
    // The inner block closes this batch before the profile is loaded.
    Scene::BuildBatch batch(scene);
    Node* services = scene.CreateNode("Services");
    scene.DontDestroyOnLoad(services);
    out.catalogue = &services->AddComponent<GameDataManager>();
    out.catalogue->SetContent(std::move(content));
    out.profiles = &services->AddComponent<UserDataManager>();
    if (textTable) services->AddComponent<StringDatabase>()._stringsFile = *textTable;
    out.suspend = &services->AddComponent<SuspendHandler>();

    Node* results = scene.CreateNode("Results");
    scene.DontDestroyOnLoad(results);
    out.result = &results->AddComponent<ResultHolder>();

    Node* launcher = scene.CreateNode("Launcher");
    scene.DontDestroyOnLoad(launcher);
    out.parameter = &launcher->AddComponent<GameParameter>();
    out.launcher = &launcher->AddComponent<TavloPhotonManager>();
  }
  // Runs last, when the content is set and the text table, if given, is in place.
  out.profiles->LoadLocalProfile();
  return out;
}

}  // namespace tavlo
