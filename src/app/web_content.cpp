/*
 * Sorts the embedded files into content JSON and the text table, then parses the content and logs
 * the outcome; content errors come back in the result instead of stopping here.
 */
#include "app/web_content.h"

#include <string>
#include <vector>

#include "app/embedded_files.h"

namespace tavlo {

WebContent LoadWebContent(Log& log) {
  WebContent out;
  std::vector<ContentFile> files;
  for (const EmbeddedFile& f : EmbeddedFiles()) {
    if (f.path.starts_with("content/") && f.path.ends_with(".json")) {
      // The embedded paths lack the assets/ prefix; with it, content/a.json becomes
      // assets/content/a.json, under the root given to LoadContent.
      files.push_back({"assets/" + std::string(f.path), std::string(f.data)});
    } else if (f.path == "text/strings.tsv") {
      out.strings = TextAsset{"assets/text/strings.tsv", std::string(f.data)};
    }
  }
  out.content = LoadContent(files, "assets/content");
  for (const ContentError& e : out.content.errors) log.Error("content: " + e.ToString());
  if (!out.strings)
    log.Warning("texts show their keys: the page carries no assets/text/strings.tsv");
  if (out.content.ok()) log.Info("content: " + std::to_string(files.size()) + " files checked");
  return out;
}

}  // namespace tavlo
