/*
 * Plays a match without a window against the computer and prints its event log, optionally saving
 * a record. Options are parsed first, then the content is loaded, and then the run takes one of
 * two paths: a ranked set-up opened from its level data, or a level opened by name. Both step the
 * match for the whole time asked before printing a line of the log. Mistakes in the arguments
 * answer 2; broken content or a failed save answers 1.
 */
#include "app/play_command.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_args.h"
#include "app/ranked_setup.h"
#include "content/content_loader.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: tavlo_tool play [--level ID | --setup NAME|random] [--seed N] [--seconds S]\n"
      "                       [--record FILE] [--content DIR]\n"
      "  --setup NAME   a ranked board set-up by name, or random: picked by weight with the seed\n"
      "  --seed N       the game's random seed (default 1)\n");
  return 2;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
  MatchArgs match;
  std::string recordPath;
  double seconds = 30.0;
  for (size_t i = 0; i < args.size(); ++i) {
    auto taken = TakeMatchArg(args, i, match);
    if (!taken) {
      std::fprintf(stderr, "tavlo: %s\n", taken.error().c_str());
      return 2;
    }
    if (*taken) continue;
    // A copy of the name, since OptionValue moves i on before the name is compared again.
    const std::string option = args[i];
    // Only these two pass, so the else branch below can take the option to be --seconds.
    if (option != "--record" && option != "--seconds") {
      std::fprintf(stderr, "tavlo: unknown option for play: %s\n", option.c_str());
      return Usage();
    }
    auto value = OptionValue(args, i);
    if (!value) {
      std::fprintf(stderr, "tavlo: %s\n", value.error().c_str());
      return 2;
    }
    if (option == "--record") {
      recordPath = *value;
    } else {
      auto parsed = ParseSeconds(option, *value);
      if (!parsed) {
        std::fprintf(stderr, "tavlo: %s\n", parsed.error().c_str());
        return 2;
      }
      seconds = *parsed;
    }
  }
  // A fixed default makes runs without --seed start from the same seed each time.
  const uint64_t seed = match.seed.value_or(1);
  // Not const, unlike its neighbours: the training level's name is filled in here when no level
  // was given, and the later messages and the opening read it.
  std::string& level = match.level;
  const std::string& setupName = match.setupName;
  const std::string& contentDir = match.contentDir;
  const ContentLoad load = LoadContentDirectory(contentDir);
  if (!load.ok()) {
    for (const ContentError& e : load.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "tavlo: the content in %s has errors\n", contentDir.c_str());
    return 1;
  }
  if (!setupName.empty()) {
    if (!level.empty() || !recordPath.empty()) {
      std::fprintf(stderr,
                   "tavlo: --setup goes with neither --level nor --record (a record "
                   "rebuilds its level by name)\n");
      return 2;
    }
    // The game stream as the match will be seeded, so a seed repeats its pick.
    Random game(seed);
    // The match does not exist yet, so the pick uses a generator of its own. The match is then
    // given the seed and not this generator, so picking takes nothing from the match's own stream.
    auto chosen = ChooseRankedSetup(*load.content, setupName, game);
    if (!chosen) {
      std::fprintf(stderr, "tavlo: %s\n", chosen.error().c_str());
      return 2;
    }
    // Opened from the level data itself and not by name, because the set-up's level is not one to
    // be looked up in the content.
    auto opened = HeadlessMatch::OpenLevel(load.content, chosen->level, seed);
    if (!opened) {
      std::fprintf(stderr, "tavlo: %s\n", opened.error().c_str());
      return 2;
    }
    std::printf(
        "ranked set-up \"%s\" (seed %llu) runs headless for %.0f s; the computer "
        "opponent plays black, white stands still.\n",
        chosen->name.c_str(), static_cast<unsigned long long>(seed), seconds);
    HeadlessMatch& m = *opened.value();
    m.StepSeconds(seconds);
    for (const std::string& line : m.EventLog()) std::printf("%s\n", line.c_str());
    return 0;
  }
  if (level.empty()) {
    if (!load.content->trainingLevel) {
      std::fprintf(stderr, "tavlo: the content names no training level; pass --level ID\n");
      return 2;
    }
    level = load.content->trainingLevel->Name;
  }
  auto opened = HeadlessMatch::Open(load.content, level, seed);
  if (!opened) {
    std::fprintf(stderr, "tavlo: %s\n", opened.error().c_str());
    return 2;
  }
  HeadlessMatch& m = *opened.value();
  std::printf(
      "Tavlo has no window here: level %s runs headless for %.0f s; the computer opponent "
      "plays black, white stands still.\n",
      level.c_str(), seconds);
  m.StepSeconds(seconds);
  for (const std::string& line : m.EventLog()) std::printf("%s\n", line.c_str());
  if (!recordPath.empty()) {
    // Taken after the stepping, so the record covers the whole run. A failed save still answers 1
    // although the log has been printed, so a script can tell that no record was saved.
    if (Status s = SaveMatchRecord(m.Record(), recordPath); !s) {
      std::fprintf(stderr, "tavlo: %s\n", s.message().c_str());
      return 1;
    }
    std::printf("record written to %s\n", recordPath.c_str());
  }
  return 0;
}

}  // namespace tavlo
