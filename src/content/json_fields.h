#pragma once
// Reading JSON records field by field, collecting every error with its file and pointer.
// Internal to the content loader: this is the only header that brings in the JSON library,
// and no header outside src/content/ includes it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/content_error.h"
#include "content/records.h"
#include "content/tutorial_data.h"

namespace tavlo::content_json {

using Json = nlohmann::json;

// Where a value sits: its file and JSON pointer.
struct Loc {
  const std::string* file = nullptr;
  std::string pointer;

  Loc Key(std::string_view key) const;
  Loc Index(size_t i) const;
};

// Errors, text keys and the references to resolve once every file is read.
struct LoadContext {
  std::vector<ContentError> errors;
  std::set<std::string> textKeys;
  std::vector<std::function<void(Content&)>> resolvers;

  void Error(const Loc& loc, std::string message);
};

std::string Describe(const Json& value);  // "a string", "an array", ...

// Scalar readers: each answers false (and reports) when the value has the wrong type.
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, int& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, float& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, bool& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, std::string& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, Color& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, PieceType& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, Skill& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TargetSelection& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TargetFaction& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, GameObjective& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, LevelModifier& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TrapActivationType& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, StatType& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TutorialStepKind& out);
bool Read(const Json& j, const Loc& loc, LoadContext& ctx, std::vector<std::string>& out);

// Reads the fields of one JSON object; the destructor reports the fields nobody asked for
// (typos), so a misspelt optional field never silently takes its default.
class ObjectReader {
 public:
  ObjectReader(const Json& value, Loc loc, LoadContext& ctx);
  ~ObjectReader();
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  bool ok() const { return object_ != nullptr; }
  const Loc& loc() const { return loc_; }
  LoadContext& ctx() { return ctx_; }

  template <class T>
  bool Required(std::string_view key, T& out) {
    const Json* v = Find(key, true);
    return v != nullptr && Read(*v, loc_.Key(key), ctx_, out);
  }
  template <class T>
  bool Optional(std::string_view key, T& out) {
    const Json* v = Find(key, false);
    return v != nullptr && Read(*v, loc_.Key(key), ctx_, out);
  }
  // A text key: a string that starts with "txt_"; an optional one may be empty.
  void Text(std::string_view key, std::string& out, bool required);
  void TextList(std::string_view key, std::vector<std::string>& out);
  // A list of objects, each handed to `each` with its own reader.
  void List(std::string_view key, bool required,
            const std::function<void(ObjectReader&, size_t)>& each);
  // The value of `key`, or null (reporting it when it is required).
  const Json* Find(std::string_view key, bool required);

 private:
  const Json* object_ = nullptr;
  Loc loc_;
  LoadContext& ctx_;
  // The keys asked for; callers pass names written in the code, which outlive the reader.
  std::vector<std::string_view> known_;
};

// A reference by name, resolved once every file is read. `find` answers the record or
// null; `assign` stores it. `what` names the kind of record in the error ("crown").
template <class T>
void Reference(LoadContext& ctx, const Loc& loc, std::string name, const char* what,
               std::function<const T*(const Content&, std::string_view)> find,
               std::function<void(Content&, const T*)> assign) {
  ctx.resolvers.push_back([&ctx, loc, name = std::move(name), what, find = std::move(find),
                           assign = std::move(assign)](Content& content) {
    const T* record = find(content, name);
    if (record == nullptr) {
      ctx.Error(loc, std::string("no ") + what + " named '" + name + "'");
      return;
    }
    assign(content, record);
  });
}

}  // namespace tavlo::content_json
