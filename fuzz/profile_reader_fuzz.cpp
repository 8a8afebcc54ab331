// Feeds arbitrary bytes to the stored-profile reader, with a small catalogue in place so
// the equip checks run against real default ids. Whatever the reader accepts must write
// back to text that reads again to the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "content/content.h"
#include "content/game_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "profile/profile_json.h"

namespace {

tavlo::Scene& CatalogueScene() {
  static tavlo::Scene* scene = [] {
    auto* s = new tavlo::Scene();
    auto content = std::make_shared<tavlo::Content>();
    for (const char* id : {"crown_plain", "crown_swift"}) {
      auto crown = std::make_unique<tavlo::Item>();
      crown->Id = id;
      content->crowns.push_back(std::move(crown));
    }
    auto set = std::make_unique<tavlo::SkinSet>();
    set->Id = "set_classic";
    content->skinSets.push_back(std::move(set));
    content->defaultCrown = content->crowns[0].get();
    content->defaultSkinSet = content->skinSets[0].get();
    tavlo::Scene::BuildBatch batch(*s);
    s->CreateNode("catalogue")->AddComponent<tavlo::GameDataManager>().SetContent(content);
    return s;
  }();
  return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavlo::Log& log = CatalogueScene().log();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto profile = tavlo::DeserializeProfile(text, &log);
  if (!profile) return 0;
  std::string written = tavlo::SerializeProfile(profile.value());
  auto again = tavlo::DeserializeProfile(written, &log);
  if (!again) std::abort();
  if (tavlo::SerializeProfile(again.value()) != written) std::abort();
  return 0;
}
