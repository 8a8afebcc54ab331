/*
 * Looks a key up in the string table, formats the result when arguments are given, and applies
 * this to the text components on a node, whose current text serves as the key.
 */
#include "content/localize.h"

#include "content/string_database.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/text_target.h"

namespace tavlo {

std::string Localize(std::string_view key, const std::vector<FormatArg>& args) {
  StringDatabase* db = StringDatabase::Instance();
  std::string text = db ? db->GetString(key) : std::string(key);
  // Without arguments the text skips the formatter, so any braces stay as written.
  if (args.empty()) return text;
  auto formatted = FormatComposite(text, args);
  if (formatted) return std::move(formatted.value());
  if (db) {
    db->log().Warning("Localize: cannot format '" + std::string(key) + "' in " +
                      LanguageName(db->GetLanguage()) + ": " + formatted.error());
  }
  return text;
}

void LocalizeText::Created() {
  for (const auto& c : node().components())
    if (c->IsAlive() && dynamic_cast<TextTarget*>(c.get())) _texts.emplace_back(c.get());
}

void LocalizeText::Localize() {
  for (const auto& h : _texts) {
    Component* c = h.Get();
    if (!c) continue;
    auto* target = dynamic_cast<TextTarget*>(c);
    // Overwrites the key, so a second run would look up the translated text.
    target->SetText(tavlo::Localize(target->GetText()));
  }
}

}  // namespace tavlo
