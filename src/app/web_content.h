#pragma once
// The game's content and text table for the web page, from the files built into it
// (there is no file system to read assets/ from).
#include <optional>

#include "content/content_loader.h"
#include "content/text_asset.h"
#include "engine/core/log.h"

namespace tavlo {

struct WebContent {
  ContentLoad content;
  std::optional<TextAsset> strings;  // the text table, when the page carries one
};

// Every error is logged with its file and field; the page then refuses its content
// rather than crashing on it later.
WebContent LoadWebContent(Log& log);

}  // namespace tavlo
