#include "app/web_content.h"

#include <string>
#include <vector>

#include "app/embedded_files.h"

namespace tavlo {

WebContent LoadWebContent(Log& log) {
  WebContent out;
  std::vector<ContentFile> files;
  bool haveStrings = false;
  for (const EmbeddedFile& f : EmbeddedFiles()) {
    if (f.path.starts_with("content/") && f.path.ends_with(".json")) {
      files.push_back({"assets/" + std::string(f.path), std::string(f.data)});
    } else if (f.path == "text/strings.tsv") {
      out.strings = ParseStringTable(f.data, "assets/text/strings.tsv", log);
      haveStrings = true;
    }
  }
  out.content = LoadContent(files, "assets/content");
  for (const ContentError& e : out.content.errors) log.Error("content: " + e.ToString());
  if (!haveStrings) log.Error("content: the page was built without assets/text/strings.tsv");
  if (out.content.ok())
    log.Info("content: " + std::to_string(files.size()) + " files checked, " +
             std::to_string(out.strings.entries.size()) + " texts");
  return out;
}

}  // namespace tavlo
