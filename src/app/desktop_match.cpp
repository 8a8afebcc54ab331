/*
 * Opens one level as a match without menus and sees it through to the end. OpenDesktopMatch loads
 * the content, builds the store and sound parts inside the holder, lends them to the scene as
 * services, seeds the random streams and starts the match. From then on CardAnswerer works once
 * per update: it dismisses what the match waits on and quits when the game scene is left. The
 * scene has only plain pointers to the parts, so the holder must outlive it.
 */
#include "app/desktop_match.h"

#include <chrono>
#include <cstdio>

#include "content/content.h"
#include "content/content_loader.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/node.h"
#include "engine/platform/device_services.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/store/memory_store.h"
#include "match/flow_controller.h"
#include "match/game_parameter.h"
#include "match/in_game_intro.h"
#include "match/in_game_objective_controller.h"
#include "match/tavlo_photon_manager.h"
#include "scenes/game_scene.h"
#include "scenes/persistent_objects.h"

namespace tavlo {

// Members are destroyed in reverse order, so the audio device goes before the mixer it was opened
// on.
struct DesktopMatch {
  MemoryStore store;
  Mixer mixer;
  SoundBank bank;
  std::unique_ptr<SdlAudioDevice> audio;
};

// Defined here because DesktopMatch is complete here; a unique_ptr cannot delete the type that the
// header only declares.
DesktopMatchHolder::DesktopMatchHolder() = default;
DesktopMatchHolder::~DesktopMatchHolder() = default;

namespace {

// Dismisses the cards and the outro (they wait for a tap on looks that do not exist
// yet), and closes the window once the match has left its scene, telling the score.
class CardAnswerer : public Component {
 protected:
  void Update() override {
    if (done_) return;
    // Another scene's name has two meanings: before the game scene was seen, the match has not
    // opened yet; afterwards, it is over. seenGame_ tells them apart, and done_ keeps the report
    // and Quit to one time.
    if (scene().name() != "scn_game") {
      if (!seenGame_) return;
      done_ = true;
      std::fprintf(stderr, "tavlo: match over: white won %d round(s), black %d\n", white_, black_);
      if (DeviceServices* device = scene().Service<DeviceServices>()) device->Quit();
      return;
    }
    seenGame_ = true;
    FlowController* flow = FlowController::Instance();
    if (!flow) return;
    // Copied at each update because the score is printed after the game scene has been left, when
    // the flow controller may no longer be there to ask.
    white_ = flow->WhiteWinCount();
    black_ = flow->BlackWinCount();
    if (!flow->GamePaused()) return;
    auto* objectives = scene().FindObjectOfType<InGameObjectiveController>(true);
    if (!objectives) return;
    if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
    if (objectives->IsOutroWaiting()) objectives->OnQuitOutro();
  }

 private:
  bool seenGame_ = false, done_ = false;
  int white_ = 0, black_ = 0;
};

}  // namespace

Status OpenDesktopMatch(Scene& scene, const std::string& level, const std::string& contentDir,
                        DesktopMatchHolder& holder) {
  const ContentLoad load = LoadContentDirectory(contentDir);
  if (!load.ok()) {
    std::string message = "the content in " + contentDir + " has errors:";
    for (const ContentError& e : load.errors) message += "\n  " + e.ToString();
    return Status::Error(message);
  }
  const LevelData* data = load.content->FindLevel(level);
  if (!data)
    return Status::Error("the content in " + contentDir + " has no level \"" + level + "\"");

  holder.parts = std::make_unique<DesktopMatch>();
  DesktopMatch& m = *holder.parts;
  scene.SetService<SettingsStore>(&m.store);
  // Sound is optional: if the bank or the device fails, the reason is printed and the match opens
  // without that service.
  if (auto bank = SoundBank::MakeBuiltIn(m.mixer.sampleRate()); bank.ok()) {
    m.bank = std::move(bank.value());
    scene.SetService<SoundBank>(&m.bank);
  } else {
    std::fprintf(stderr, "tavlo: no sounds: %s\n", bank.error().c_str());
  }
  if (auto audio = SdlAudioDevice::Open(m.mixer); audio.ok()) {
    m.audio = std::move(audio.value());
    scene.SetService<Mixer>(&m.mixer);
  } else {
    std::fprintf(stderr, "tavlo: playing silent: %s\n", audio.error().c_str());
  }
  const auto seed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The clock varies the seed between runs, and the xor gives the second stream a different seed
  // from the first.
  scene.random().Seed(seed, seed ^ 0x9e3779b97f4a7c15ull);
  PersistentObjects objects = CreatePersistentObjects(scene, load.content);
  RegisterMatchScenes(scene);
  objects.parameter->LevelData = data;
  objects.parameter->IsStoryMode = false;
  objects.launcher->StartOfflineMode();
  Node* answerer = scene.CreateNode("CardAnswerer");
  answerer->AddComponent<CardAnswerer>();
  // Without this the node would go with its scene at the next load, and no one would answer the
  // cards or close the window.
  scene.DontDestroyOnLoad(answerer);
  return Status::Ok();
}

}  // namespace tavlo
