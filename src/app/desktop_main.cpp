// tavlo_desktop: the game in a desktop window. It opens the menus, or with --level, a
// set-up or two players that match at once (back to the menus after it). The widget demo
// scene is there with --widgets.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/command_args.h"
#include "app/data_dir.h"
#include "app/native_text.h"
#include "app/ranked_setup.h"
#include "app/widget_demo.h"
#include "content/content_loader.h"
#include "content/game_data_manager.h"
#include "content/text_asset.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_maker.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/store/sqlite_store.h"
#include "engine/text/native_text_engine.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/record/match_recorder.h"
#include "match/view/view_settings.h"
#include "scenes/face_to_face.h"
#include "scenes/game_scene.h"
#include "scenes/persistent_objects.h"

namespace {

// Built from the same list that ParseOption checks against, so the help and the error text name
// exactly the keys that are accepted.
std::string OptionKeys() {
  std::string keys;
  for (const char* k : tavlo::view_settings::kAll)
    keys += (keys.empty() ? "" : ", ") + std::string(k);
  return keys;
}

// "KEY=0" or "KEY=1" for a known match option.
bool ParseOption(const std::string& text, std::pair<std::string, int>& out) {
  // Splits at the first '=', so "KEY=1=0" gives the value "1=0" and is refused. out is written
  // only on success.
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = text.substr(0, eq), value = text.substr(eq + 1);
  if (value != "0" && value != "1") return false;
  for (const char* k : tavlo::view_settings::kAll)
    if (key == k) {
      out = {key, value == "1" ? 1 : 0};
      return true;
    }
  return false;
}

// The stream decides the exit code: help asked for goes to stdout with 0, a mistake goes to stderr
// with 2.
int Usage(FILE* out) {
  std::fprintf(
      out,
      "usage: tavlo_desktop [--level ID | --setup NAME|random [--seed N]] [--content DIR]\n"
      "                     [--data DIR] [--size WxH] [--seconds S [--screenshot FILE]]\n"
      "                     [--widgets] [--two-players [--black-crown ID] [--black-skins ID]]\n"
      "  --level ID        play this level at once (default: open the menus)\n"
      "  --setup NAME      a ranked board set-up by name, or random: picked by weight\n"
      "  --seed N          the game's random seed (default: a fresh one each run)\n"
      "  --two-players     two players at one screen: black plays from the top edge\n"
      "                    (the training level unless --level names another)\n"
      "  --black-crown ID  with --two-players: the crown black's king wears\n"
      "  --black-skins ID  with --two-players: black's skin set\n"
      "  --content DIR     the content folder (default assets/content)\n"
      "  --widgets         show the widget demo scene instead\n"
      "  --size WxH        window size in screen points (default 720x1280)\n"
      "  --renderer KIND   software or accelerated (default: accelerated unless the only\n"
      "                    OpenGL is a software one)\n"
      "  --seconds S       close by itself after S seconds\n"
      "  --screenshot FILE with --seconds: write the last frame as PNG\n"
      "  --option KEY=0|1  sets a match option in the saved settings (repeatable): %s\n",
      OptionKeys().c_str());
  return out == stderr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before any other work, so the first-frame time reported at the end includes parsing,
  // loading and opening the window.
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // Must run before the option loop, which knows nothing of --data and would refuse it as unknown.
  const std::string dataDir = tavlo::TakeDataDir(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tavlo: %s\n", error.c_str());
    return 2;
  }
  tavlo::platform::WindowOptions options;
  tavlo::MatchArgs match;
  bool widgets = false, twoPlayers = false;
  std::string blackCrown, blackSkins;
  std::vector<std::pair<std::string, int>> matchOptions;
  for (size_t i = 0; i < args.size(); ++i) {
    // There are three outcomes: an error ends the program, true means that i already stands on the
    // used value, and false leaves args[i] for the tests below.
    auto taken = tavlo::TakeMatchArg(args, i, match);
    if (!taken) {
      std::fprintf(stderr, "tavlo: %s\n", taken.error().c_str());
      return 2;
    }
    if (*taken) continue;
    // The name is kept in a copy because OptionValue moves i onto the value before the name is
    // compared again.
    const std::string a = args[i];
    if (a == "--help" || a == "-h") return Usage(stdout);
    if (a == "--two-players") {
      twoPlayers = true;
      continue;
    }
    if (a == "--widgets") {
      widgets = true;
      continue;
    }
    // Each option that gets past this test takes a value, so flags without one must be handled
    // above it. The last else further down relies on this list too: it takes whatever is left to
    // be --screenshot. A new option therefore needs an entry here and a branch of its own there.
    if (a != "--size" && a != "--seconds" && a != "--screenshot" && a != "--black-crown" &&
        a != "--black-skins" && a != "--renderer" && a != "--option") {
      std::fprintf(stderr, "tavlo: unknown option %s\n", a.c_str());
      return Usage(stderr);
    }
    auto value = tavlo::OptionValue(args, i);
    if (!value) {
      std::fprintf(stderr, "tavlo: %s\n", value.error().c_str());
      return 2;
    }
    if (a == "--black-crown") {
      blackCrown = *value;
    } else if (a == "--black-skins") {
      blackSkins = *value;
    } else if (a == "--option") {
      std::pair<std::string, int> option;
      if (!ParseOption(*value, option)) {
        std::fprintf(stderr, "tavlo: --option %s: expected KEY=0 or KEY=1 with KEY one of %s\n",
                     value->c_str(), OptionKeys().c_str());
        return 2;
      }
      // Only collected here, because the settings store is not open yet. They are written in the
      // order given, so the last one wins for a repeated key.
      matchOptions.push_back(option);
    } else if (a == "--size") {
      int w = 0, h = 0;
      char tail = 0;
      // The extra %c catches trailing text: "720x1280" fills two fields and passes, while
      // "720x1280px" fills three and is refused. "720" fills only one.
      if (std::sscanf(value->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 90 || h < 160 ||
          w > 8192 || h > 8192) {
        std::fprintf(stderr,
                     "tavlo: --size wants WIDTHxHEIGHT between 90x160 and 8192x8192, not %s\n",
                     value->c_str());
        return 2;
      }
      options.width = w;
      options.height = h;
    } else if (a == "--renderer") {
      const std::string& kind = *value;
      if (kind == "software") {
        options.renderer = tavlo::platform::RendererChoice::Software;
      } else if (kind == "accelerated") {
        options.renderer = tavlo::platform::RendererChoice::Accelerated;
      } else {
        std::fprintf(stderr, "tavlo: --renderer wants software or accelerated, not %s\n",
                     kind.c_str());
        return 2;
      }
    } else if (a == "--seconds") {
      auto seconds = tavlo::ParseSeconds(a, *value);
      if (!seconds) {
        std::fprintf(stderr, "tavlo: %s\n", seconds.error().c_str());
        return 2;
      }
      options.quitAfterSeconds = *seconds;
    } else {
      options.screenshotPath = *value;
    }
  }
  const std::string& level = match.level;
  const std::string& setupName = match.setupName;
  const std::string& contentDir = match.contentDir;
  // A set-up brings its own level, so accepting both would leave one of them silently ignored.
  if (!setupName.empty() && !level.empty()) {
    std::fprintf(stderr, "tavlo: --setup and --level each choose the board; give one\n");
    return 2;
  }
  // ParseSeconds gives only values above 0, so 0 or less means that --seconds was not given.
  // Without it the run has no set end.
  if (!options.screenshotPath.empty() && options.quitAfterSeconds <= 0.0) {
    std::fprintf(stderr,
                 "tavlo: --screenshot needs --seconds (the frame written is the last one)\n");
    return 2;
  }

  // The store and the sound outlive the scene that uses them; the device goes before the
  // mixer it pulls from.
  std::unique_ptr<tavlo::SqliteStore> settings;
  // Locals are destroyed in reverse order, so the declaration order from here down to the scene
  // decides what outlives what. The scene is given plain pointers to recordOutput, sounds, mixer
  // and settings, which is why they stand above it.
  tavlo::MatchRecordOutput recordOutput;
  tavlo::Mixer mixer;
  tavlo::SoundBank sounds;
  std::unique_ptr<tavlo::SdlAudioDevice> audio;
  // A future from std::async waits for its task when it is destroyed. Standing below mixer, it
  // does that while the mixer the task refers to still exists, even when main returns early.
  std::future<tavlo::Result<std::unique_ptr<tavlo::SdlAudioDevice>>> opening;
  std::optional<tavlo::SoundMaker> soundMaker;
  tavlo::Scene scene;
  tavlo::StderrSink sink;
  scene.log().AddSink(&sink);
  auto window = tavlo::platform::SdlWindow::Open(scene, options);
  if (!window.ok()) {
    std::fprintf(
        stderr,
        "tavlo: %s.\n"
        "The game needs a graphical desktop. Without one you can:\n"
        "  - run it in a virtual display:  xvfb-run -s '-screen 0 720x1280x24' ./tavlo play\n"
        "  - render the demo to a picture: ./tavlo tool demo-shot --out demo.png\n"
        "  - run the headless demo:        ./tavlo tool demo\n",
        window.error().c_str());
    // Failures of the window, the content folder or the store end with 1, while a bad command line
    // ends with 2.
    return 1;
  }
  std::fprintf(stderr, "tavlo: the window shows frames through the %s\n",
               (*window)->rendererNote().c_str());
  // Kept in a local although it is not used again: the scene holds only a pointer to the engine,
  // and dropping the result would destroy it at once.
  const auto textEngine = tavlo::InstallNativeText(scene);
  // The demo leaves before the content, the store and the sound are set up, so it runs without a
  // content folder and writes no settings.
  if (widgets) {
    tavlo::RegisterWidgetDemo(scene);
    scene.LoadSceneNow("scn_widgets");
    return (*window)->Run();
  }

  // Loaded in full before the store is opened, so broken content ends the start without touching
  // the data folder.
  const tavlo::ContentLoad load = tavlo::LoadContentDirectory(contentDir);
  if (!load.ok()) {
    for (const auto& e : load.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "tavlo: the content in %s has errors; the game cannot start\n",
                 contentDir.c_str());
    return 1;
  }
  // Without a level, a set-up or two players the menus open; two players play the
  // training level unless another is named.
  const tavlo::LevelData* data = nullptr;
  // True when a match opens without the menus. With --setup, data stays null for now: the set-up
  // is drawn further down, once the random streams are seeded.
  const bool atOnce = !level.empty() || !setupName.empty() || twoPlayers;
  if (setupName.empty() && atOnce)
    data = level.empty() ? load.content->trainingLevel : load.content->FindLevel(level);
  // A null here has two causes, told apart by the message: no --level was given and the content
  // names no training level, or the level named does not exist.
  if (atOnce && !data && setupName.empty()) {
    std::fprintf(stderr, "tavlo: %s\n",
                 level.empty() ? "the content names no training level; pass --level ID"
                               : ("the content has no level named \"" + level + "\"").c_str());
    return 2;
  }
  if (const std::string why = twoPlayers ? tavlo::CheckTwoPlayerLevel(*data) : std::string();
      !why.empty()) {
    std::fprintf(stderr, "tavlo: %s; two players need another (--level ID)\n", why.c_str());
    return 2;
  }
  // Only a two-player match has a second person to choose for, so these options are refused
  // instead of being dropped without a word.
  if (!twoPlayers && (!blackCrown.empty() || !blackSkins.empty())) {
    std::fprintf(stderr, "tavlo: --black-crown and --black-skins go with --two-players\n");
    return 2;
  }
  if (std::string bad = tavlo::CheckBlackChoices(*load.content, blackCrown, blackSkins);
      !bad.empty()) {
    std::fprintf(stderr, "tavlo: %s\n", bad.c_str());
    return 2;
  }
  auto store = tavlo::SqliteStore::Open(dataDir + "/settings.sqlite", scene.log());
  if (!store.ok()) {
    std::fprintf(stderr, "tavlo: %s\n", store.error().c_str());
    return 1;
  }
  settings = std::move(store.value());
  scene.SetService<tavlo::SettingsStore>(settings.get());
  // These go into the same store that the scene reads its settings from, and before any match or
  // menu scene is loaded. As they land in the saved file, they stay in force on later runs without
  // the option.
  for (const auto& [key, value] : matchOptions)
    if (auto written = settings->SetInt(key, value); !written.ok()) {
      std::fprintf(stderr, "tavlo: --option %s: %s\n", key.c_str(), written.message().c_str());
      return 1;
    }
  // Neither the sounds nor the sound device hold up the first frame: the sounds are made
  // on a worker thread into the bank the game already uses, and the device (which can
  // take a tenth of a second to open) opens on another. Until each is there the game is
  // silent; a sound asked for before it exists is skipped.
  scene.SetService<tavlo::SoundBank>(&sounds);
  // The sounds are made at the mixer's own sample rate.
  soundMaker.emplace(sounds, mixer.sampleRate());
  opening = std::async(std::launch::async, [&mixer] { return tavlo::SdlAudioDevice::Open(mixer); });
  bool soundsChecked = false;
  scene.OnDraw.Add([&] {
    // A wait of zero seconds only asks whether the device has finished opening, so a frame never
    // waits for it. get() leaves the future invalid, which makes this branch run once and keeps
    // later draws from calling get() again.
    if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      auto device = opening.get();
      if (device.ok()) {
        audio = std::move(device.value());
        // The mixer becomes a service only when a device is there to pull from it. Until then, or
        // for good if opening fails, the scene finds none.
        scene.SetService<tavlo::Mixer>(&mixer);
      } else {
        scene.log().Warning("playing silent: " + device.error());
      }
    }
    // The flag makes this a single check, so a failure is logged once and not at each draw.
    if (!soundsChecked && soundMaker->Done()) {
      soundsChecked = true;
      if (const std::string e = soundMaker->error(); !e.empty())
        scene.log().Warning("no sounds: " + e);
    }
  });
  // The text table sits next to the content folder (assets/text/strings.tsv).
  const std::string tablePath = contentDir + "/../text/strings.tsv";
  auto table = tavlo::ReadTextAsset(tablePath);
  // A missing table is not fatal: a null goes to CreatePersistentObjects in its place and the game
  // still starts.
  if (!table) scene.log().Warning("texts show their keys: " + table.error());
  tavlo::PersistentObjects objects =
      tavlo::CreatePersistentObjects(scene, load.content, table ? &table.value() : nullptr);
  tavlo::RegisterMatchScenes(scene);
  // The seed is kept in recordOutput so that the record carries the number actually used, also
  // when it was picked here. A fresh seed is one random_device draw, an unsigned int widened to 64
  // bits; --seed can give the full range.
  recordOutput.seed = match.seed ? *match.seed : static_cast<uint64_t>(std::random_device{}());
  // One number seeds both streams. The xor with a constant other than zero means that the two
  // seeds are never equal, yet a given --seed fixes both.
  scene.random().Seed(recordOutput.seed, recordOutput.seed ^ 0x9e3779b97f4a7c15ull);
  if (!setupName.empty()) {
    // Drawn from the game stream, so a seed repeats its pick.
    auto chosen = tavlo::ChooseRankedSetup(*load.content, setupName, scene.random().game);
    if (!chosen) {
      std::fprintf(stderr, "tavlo: %s\n", chosen.error().c_str());
      return 2;
    }
    data = chosen->level;
    std::printf("ranked set-up \"%s\" (seed %llu)\n", chosen->name.c_str(),
                static_cast<unsigned long long>(recordOutput.seed));
  }
  // Every match is recorded, so `./tavlo replay` can play the last one again. A replay
  // rebuilds its level by name, which a set-up's rewritten template does not carry, so
  // set-up matches are not recorded rather than recorded wrong.
  if (setupName.empty()) {
    recordOutput.path = dataDir + "/last_match.record";
    scene.SetService<tavlo::MatchRecordOutput>(&recordOutput);
  } else {
    std::fprintf(stderr,
                 "tavlo: set-up matches are not recorded (a replay rebuilds its level "
                 "by name)\n");
  }
  // The match asked for opens at once and the menus come after it, as after any match
  // (opening the menus first would reset the match's parameters).
  if (!data) {
    // A null data means that no match was asked for, as a named level that was not found has
    // already ended the program.
    scene.LoadSceneNow("scn_menu");
  } else {
    // All parameters are set before the launcher starts, since the match that it opens is
    // described by them. Starting first would leave it with whatever they held before.
    objects.parameter->LevelData = data;
    objects.parameter->IsStoryMode = false;
    objects.parameter->TwoPlayers = twoPlayers;
    objects.parameter->BlackCrown = blackCrown;
    objects.parameter->BlackSkinSet = blackSkins;
    objects.launcher->StartOfflineMode();
  }
  // Blocks until the window closes. Its result becomes the exit code, so the timing report below
  // must not change it.
  const int code = (*window)->Run();
  // A scripted run (--seconds) says how long the first frame took to reach the window.
  if (options.quitAfterSeconds > 0.0 && (*window)->firstPresent()) {
    // The first present is absent when the window closed before showing a frame, hence the test
    // above. Both points come from the steady clock, so a change of the system time does not
    // distort the difference.
    const std::chrono::duration<double, std::milli> ms = *(*window)->firstPresent() - started;
    // Thread time leaves out the time spent waiting. With 120 ms elapsed and 80 ms of thread time,
    // the main thread was not running for 40 ms.
    const double cpu = (*window)->firstPresentThreadSeconds();
    std::fprintf(stderr, "tavlo: first frame after %.0f ms (%.0f ms of the main thread's time)\n",
                 ms.count(), cpu * 1000.0);
  }
  return code;
}
