#pragma once
// The game's content and text table for the web page, from the files built into it
// (there is no file system to read assets/ from).
#include <memory>

#include "content/content_loader.h"
#include "content/string_table.h"
#include "engine/core/log.h"

namespace tavlo {

struct WebContent {
  ContentLoad content;
  StringTable strings;
};

// Every error is logged with its file and field; the page then shows the game refusing
// its content rather than crashing on it later.
WebContent LoadWebContent(Log& log);

}  // namespace tavlo
