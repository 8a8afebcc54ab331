/*
 * Turns parsed JSON values into typed fields and gathers problems in a shared LoadContext instead
 * of stopping at the first. An ObjectReader wraps one object; its field methods look a key up
 * through Find, which notes the key as known, then pass the value to the Read overload for the
 * target type. A Read that fails reports the location and returns false. Destroying the reader
 * reports the object's keys that were never looked up, so each lookup has to happen during its
 * lifetime.
 */
#include "content/json_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavlo::content_json {

namespace {

// A JSON pointer token escapes '~' and '/'.
std::string EscapePointerToken(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    // One pass handles both characters, so the '~' that an escape adds is not escaped again:
    // "a/b~" becomes "a~1b~0".
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// Keys and names from a file are quoted in messages; keep them short and printable.
std::string Quote(std::string_view text) {
  std::string out = "'";
  for (char c : text.substr(0, 60)) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would compare as
    // negative, fall below 0x20 and turn into '?'.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 60) out += "...";
  return out + "'";
}

// A name's position in `names` becomes the enumerator's value, so each table must list its names
// in the order of the enumeration, starting at 0. On failure `out` keeps its old value.
template <class E, size_t N>
bool ReadEnum(const Json& j, const Loc& loc, LoadContext& ctx, const char* typeName,
              const std::array<const char*, N>& names, E& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i) {
      if (s == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
    }
  } else if (j.is_number_integer()) {
    // Numbers are accepted too: they are the stored values of the enumeration.
    if (j.is_number_unsigned() ? j.get<uint64_t>() < N
                               : (j.get<int64_t>() >= 0 && j.get<int64_t>() < int64_t{N})) {
      // The range test compares in the signedness the number is stored with, so a huge unsigned
      // value cannot wrap to a negative one and slip through. With six names, 0 to 5 pass, while 6
      // and -1 fall through to the error.
      out = static_cast<E>(j.get<int64_t>());
      return true;
    }
  }
  std::string expected;
  for (size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
  ctx.Error(loc, std::string("must be a ") + typeName + " (" + expected + "), not " +
                     (j.is_string() ? Quote(j.get_ref<const std::string&>()) : Describe(j)));
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The child shares the pointer to the file name rather than copying the name, so that string must
// outlive each Loc derived from it, including those held by deferred resolvers.
Loc Loc::Key(std::string_view key) const {
  // Built for every field read, so one allocation at most.
  Loc out{file, {}};
  out.pointer.reserve(pointer.size() + 1 + key.size());
  out.pointer.append(pointer).push_back('/');
  if (key.find_first_of("~/") == std::string_view::npos) {
    out.pointer.append(key);
  } else {
    out.pointer.append(EscapePointerToken(key));
  }
  return out;
}

// Digits need no escaping: Index(3) under "/pieces" gives "/pieces/3".
Loc Loc::Index(size_t i) const {
  Loc out{file, {}};
  out.pointer.reserve(pointer.size() + 8);
  out.pointer.append(pointer).push_back('/');
  out.pointer.append(std::to_string(i));
  return out;
}

void LoadContext::Error(const Loc& loc, std::string message) {
  // The file name is copied here, so a stored error no longer depends on the string behind the
  // Loc.
  errors.push_back(
      ContentError{loc.file ? *loc.file : std::string(), loc.pointer, std::move(message)});
}

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::null:
      return "null";
    // Both integer storage kinds read the same to an author; 3.0 is stored as a float and is
    // described as "a number".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unexpected value";
  }
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, int& out) {
  // The stored kind decides, not the value: 2.0 is refused although it is whole.
  if (!j.is_number_integer()) {
    ctx.Error(loc, "must be a whole number, not " + Describe(j));
    return false;
  }
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  // An unsigned value is compared before any conversion to int64_t, where a very large one would
  // turn negative. 2147483647 passes and 2147483648 is refused.
  if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(kMax)
                             : (j.get<int64_t>() < kMin || j.get<int64_t>() > kMax)) {
    ctx.Error(loc, "is out of range for a whole number");
    return false;
  }
  out = static_cast<int>(j.get<int64_t>());
  return true;
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, float& out) {
  if (!j.is_number()) {
    ctx.Error(loc, "must be a number, not " + Describe(j));
    return false;
  }
  const double v = j.get<double>();
  // Checked while still a double, because narrowing a value outside float's range is undefined
  // behaviour; 1e39 stops here. Whole numbers are accepted as well.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    ctx.Error(loc, "is out of range for a number");
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, bool& out) {
  if (!j.is_boolean()) {
    ctx.Error(loc, "must be true or false, not " + Describe(j));
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, std::string& out) {
  if (!j.is_string()) {
    ctx.Error(loc, "must be a string, not " + Describe(j));
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, Color& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts opaque because the seven-character form never writes it. The loop runs three
      // or four times: "#FF8000" gives 255, 128, 0 and leaves 255.
      std::array<int, 4> c = {0, 0, 0, 255};
      bool good = true;
      for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const int hi = HexDigit(s[1 + 2 * i]);
        const int lo = HexDigit(s[2 + 2 * i]);
        good = good && hi >= 0 && lo >= 0;
        // A bad digit makes this number meaningless, but `good` stays false from then on, so the
        // colour is never built from it.
        c[i] = hi * 16 + lo;
      }
      if (good) {
        out = Color::FromRgba8(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                               static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3]));
        return true;
      }
    }
  }
  ctx.Error(loc, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " +
                     (j.is_string() ? Quote(j.get_ref<const std::string&>()) : Describe(j)));
  return false;
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, PieceType& out) {
  static constexpr std::array<const char*, 6> kNames = {"Pawn",   "Tower", "Knight",
                                                        "Bishop", "King",  "Queen"};
  return ReadEnum(j, loc, ctx, "piece kind", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, Skill& out) {
  static constexpr std::array<const char*, 6> kNames = {
      "None", "CancelCooldown", "ForceCooldown", "Commander", "Horseman", "Mad"};
  return ReadEnum(j, loc, ctx, "skill", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TargetSelection& out) {
  static constexpr std::array<const char*, 3> kNames = {"Passive", "EachPiece", "OnePiece"};
  return ReadEnum(j, loc, ctx, "target selection", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TargetFaction& out) {
  // The strings are matched exactly, so content files must spell the last one "Ennemy", as it
  // stands here.
  static constexpr std::array<const char*, 3> kNames = {"All", "Ally", "Ennemy"};
  return ReadEnum(j, loc, ctx, "target faction", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, GameObjective& out) {
  static constexpr std::array<const char*, 4> kNames = {"TakeKing", "Survival", "Destruction",
                                                        "Tutorial"};
  return ReadEnum(j, loc, ctx, "objective", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TutorialStepKind& out) {
  static constexpr std::array<const char*, 6> kNames = {
      "DialogWithDelay",        "SpawnAndMove",   "WaitForPieceToMove",
      "SpawnAndWaitForCapture", "WaitForCapture", "SpawnEnemyAndWaitSelection"};
  return ReadEnum(j, loc, ctx, "tutorial step kind", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, LevelModifier& out) {
  static constexpr std::array<const char*, 2> kNames = {"None", "Tutorial"};
  return ReadEnum(j, loc, ctx, "level modifier", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, TrapActivationType& out) {
  static constexpr std::array<const char*, 4> kNames = {"DestroyPiece", "ModifyCooldown",
                                                        "ModifySpeed", "PlayAnimation"};
  return ReadEnum(j, loc, ctx, "trap effect", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, StatType& out) {
  static constexpr std::array<const char*, 2> kNames = {"CooldownReduction", "SpeedIncrease"};
  return ReadEnum(j, loc, ctx, "step type", kNames, out);
}

bool Read(const Json& j, const Loc& loc, LoadContext& ctx, std::vector<std::string>& out) {
  if (!j.is_array()) {
    ctx.Error(loc, "must be an array of strings, not " + Describe(j));
    return false;
  }
  // Cleared only once the value is known to be an array; any other value leaves the old list in
  // place.
  out.clear();
  bool good = true;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string s;
    if (Read(j[i], loc.Index(i), ctx, s)) {
      out.push_back(std::move(s));
    } else {
      // The loop goes on after a bad element so that each one is reported in a single load. `out`
      // then holds only the good strings, and their positions may differ from those in the file.
      good = false;
    }
  }
  return good;
}

ObjectReader::ObjectReader(const Json& value, Loc loc, LoadContext& ctx)
    : loc_(std::move(loc)), ctx_(ctx) {
  if (value.is_object()) {
    // Points into the caller's JSON, which must therefore outlive this reader.
    object_ = &value;
    known_.reserve(value.size() + 4);
  } else {
    // Reported once here; Find then answers null without a message, so a wrong type does not also
    // produce an error for each required field.
    ctx_.Error(loc_, "must be an object, not " + Describe(value));
  }
}

// Writes to the context, which must still exist at this point. A key counts as known once it was
// asked for, even if its value failed to read, so a bad value is not reported a second time as an
// unknown field.
ObjectReader::~ObjectReader() {
  if (object_ == nullptr) return;
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) == known_.end()) {
      ctx_.Error(loc_.Key(it.key()), "unknown field " + Quote(it.key()));
    }
  }
}

const Json* ObjectReader::Find(std::string_view key, bool required) {
  // Recorded before any early return, whether or not the key is present. The view is stored
  // without a copy, so the key's characters must last until the destructor has run.
  known_.emplace_back(key);
  if (object_ == nullptr) return nullptr;
  auto it = object_->find(key);
  if (it == object_->end()) {
    if (required) ctx_.Error(loc_.Key(key), "missing required field " + Quote(key));
    return nullptr;
  }
  // A field that is present with the value null is returned like any other and not treated as
  // missing; the type check of the reader it goes to decides.
  return &*it;
}

namespace {

void CheckTextKey(LoadContext& ctx, const Loc& loc, const std::string& key, bool required) {
  if (key.empty()) {
    // An empty optional key passes silently and is not collected.
    if (required) ctx.Error(loc, "must not be empty: it is a text key (\"txt_...\")");
    return;
  }
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (key.rfind("txt_", 0) != 0) {
    ctx.Error(loc, "text key " + Quote(key) + " must start with \"txt_\"");
    return;
  }
  ctx.textKeys.insert(key);
}

}  // namespace

void ObjectReader::Text(std::string_view key, std::string& out, bool required) {
  const Json* v = Find(key, required);
  if (v == nullptr) return;
  const Loc at = loc_.Key(key);
  // The string is stored before its key is checked, so `out` also holds a key that was reported.
  if (Read(*v, at, ctx_, out)) CheckTextKey(ctx_, at, out, required);
}

void ObjectReader::TextList(std::string_view key, std::vector<std::string>& out) {
  const Json* v = Find(key, false);
  if (v == nullptr) return;
  const Loc at = loc_.Key(key);
  // Stops unless every element was a string: after a dropped element, index i in `out` would no
  // longer be index i in the file and errors would point at the wrong place.
  if (!Read(*v, at, ctx_, out)) return;
  for (size_t i = 0; i < out.size(); ++i) CheckTextKey(ctx_, at.Index(i), out[i], true);
}

void ObjectReader::List(std::string_view key, bool required,
                        const std::function<void(ObjectReader&, size_t)>& each) {
  const Json* v = Find(key, required);
  if (v == nullptr) return;
  const Loc at = loc_.Key(key);
  if (!v->is_array()) {
    ctx_.Error(at, "must be an array, not " + Describe(*v));
    return;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    // Each element's reader dies at the end of its iteration, which reports that element's unknown
    // fields before the next one starts; `each` must not keep the reference. Elements that are not
    // objects are skipped, and `i` remains the position in the file.
    ObjectReader element((*v)[i], at.Index(i), ctx_);
    if (element.ok()) each(element, i);
  }
}

}  // namespace tavlo::content_json
