#pragma once
// Reads and checks a content folder once. Every problem is reported, not only the first,
// and a bad folder never yields a catalogue: the game refuses it with the list instead of
// crashing on it later.
//
// Format: every *.json file under the folder (searched recursively, read in path order) is
// an object whose keys are sections: "pieces", "crowns", "skins", "skinSets", "ranks",
// "opponents", "traps", "cards", "levels", "chapters", "stories" (arrays of records) and
// "catalogue" and "ranked" (the ranked board set-ups; each one object in the whole folder).
// Records name each other by Id or Name.
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/content_error.h"

namespace tavlo {

struct ContentFile {
  std::string name;  // shown in errors
  std::string text;
};

// Either a checked catalogue or the list of every error found.
struct ContentLoad {
  std::shared_ptr<const Content> content;  // null when there are errors
  std::vector<ContentError> errors;
  bool ok() const { return content != nullptr && errors.empty(); }
};

// `folder` names the whole set in errors about what none of the files holds.
ContentLoad LoadContent(const std::vector<ContentFile>& files,
                        const std::string& folder = "content");
// Reads every *.json file under `dir`; a missing or unreadable folder is an error.
ContentLoad LoadContentDirectory(const std::string& dir);

}  // namespace tavlo
