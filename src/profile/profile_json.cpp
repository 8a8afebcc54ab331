/*
 * Turns a UserProfile into compact JSON text and back. Writing sets the members one after another
 * on an ordered object. Reading goes over the parsed members twice: the first pass finds the flag
 * the profile's constructor needs, the second sends each member through a table from lower-case
 * name to a function, which has a Reader check the type and store the value. The first Reader
 * error ends the read and becomes the error of the result. The equipped crown and skin set wait
 * until the second pass is over.
 */
#include "profile/profile_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "profile/profile_limits.h"

namespace tavlo {
namespace {

using Json = nlohmann::ordered_json;
using namespace profile_limits;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// An empty text is stored as null. Reader::String turns null back into an empty text, so the two
// must change together.
Json StringOrNull(const std::string& s) {
  return s.empty() ? Json(nullptr) : Json(s);
}

// Checks and converts one JSON value, and puts the member's name into its messages. A method that
// returns an error leaves its output argument as it was; the list, map and object readers manage
// this by filling a local copy first.
class Reader {
 public:
  explicit Reader(std::string_view member, Log* log = nullptr) : member_(member), log_(log) {}

  // Reads an integer into [lo, hi]. A whole number outside the range (a hand-edited or
  // damaged value) is clamped and logged rather than refused: refusing would start the
  // player over for one bad number.
  Status Int(const Json& v, int& out, int lo = std::numeric_limits<int>::min(),
             int hi = std::numeric_limits<int>::max()) const {
    // The range check runs on a double, which holds each 32-bit integer exactly. A larger 64-bit
    // number may lose its last digits here, but it is still far outside the range and is clamped.
    double wide = 0;
    // The unsigned kind must be tested first: is_number_integer is also true for it, and a value
    // above the signed 64-bit maximum would turn negative when read as int64_t.
    if (v.is_number_unsigned()) {
      wide = static_cast<double>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
      wide = static_cast<double>(v.get<int64_t>());
    } else if (v.is_number_float()) {
      wide = v.get<double>();
      // A number written with a fraction part passes if it is whole: 5.0 reads as 5, 5.5 is an
      // error, and 1e300 goes on to be clamped.
      if (!std::isfinite(wide) || std::trunc(wide) != wide) return Bad("is not a whole number");
    } else {
      return Bad("should be an integer");
    }
    if (wide < lo || wide > hi) {
      // With the range 0 to 1000, a stored -5 becomes 0 and a stored 5000 becomes 1000; both count
      // as success.
      const int clamped = wide < lo ? lo : hi;
      if (log_) {
        log_->Warning("The stored profile's \"" + member_ + "\" is " + v.dump() + ", outside " +
                      std::to_string(lo) + " to " + std::to_string(hi) + "; it reads as " +
                      std::to_string(clamped));
      }
      out = clamped;
      return Status::Ok();
    }
    // Inside [lo, hi], so the integer kinds convert exactly.
    out = v.is_number_unsigned()  ? static_cast<int>(v.get<uint64_t>())
          : v.is_number_integer() ? static_cast<int>(v.get<int64_t>())
                                  : static_cast<int>(wide);
    return Status::Ok();
  }
  Status Bool(const Json& v, bool& out) const {
    if (!v.is_boolean()) return Bad("should be true or false");
    out = v.get<bool>();
    return Status::Ok();
  }
  Status Double(const Json& v, double& out) const {
    if (!v.is_number()) return Bad("should be a number");
    out = v.get<double>();
    return Status::Ok();
  }
  Status String(const Json& v, std::string& out) const {
    // Null is the stored form of an empty text, so it is not an error here.
    if (v.is_null()) {
      out.clear();
      return Status::Ok();
    }
    if (!v.is_string()) return Bad("should be a text or null");
    out = v.get<std::string>();
    return Status::Ok();
  }
  Status IntList(const Json& v, std::vector<int>& out) const {
    if (!v.is_array()) return Bad("should be an array of integers");
    std::vector<int> list;
    for (const Json& e : v) {
      int i = 0;
      // No range is passed, so an element is clamped only to what an int can hold: 3000000000
      // becomes 2147483647. An element of the wrong kind fails the whole list.
      if (Status s = Int(e, i); !s) return s;
      list.push_back(i);
    }
    out = std::move(list);
    return Status::Ok();
  }
  Status StringList(const Json& v, std::vector<std::string>& out) const {
    if (!v.is_array()) return Bad("should be an array of texts");
    std::vector<std::string> list;
    for (const Json& e : v) {
      // Unlike String, a null inside the list is refused.
      if (!e.is_string()) return Bad("should hold only texts");
      list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return Status::Ok();
  }
  // The keys are data, not member names, so they keep their letter case. The range applies to each
  // value, and one value of the wrong kind fails the whole map.
  Status IntMap(const Json& v, std::map<std::string, int>& out, int lo, int hi) const {
    if (!v.is_object()) return Bad("should be an object of integers");
    std::map<std::string, int> map;
    for (const auto& [k, e] : v.items()) {
      int i = 0;
      if (Status s = Int(e, i, lo, hi); !s) return s;
      map[k] = i;
    }
    out = std::move(map);
    return Status::Ok();
  }
  Status Public(const Json& v, PublicData& out) const {
    if (!v.is_object()) return Bad("should be an object");
    // Starts from a default PublicData, and the result replaces the old one as a whole, so a flag
    // missing from the text ends up at its default.
    PublicData p;
    for (const auto& [k, e] : v.items()) {
      std::string name = Lower(k);
      bool* field = name == "hascompletedbeginnertuto" ? &p.HasCompletedBeginnerTuto
                    : name == "hascompletedarmytuto"   ? &p.HasCompletedArmyTuto
                    : name == "firsttimeloginseen"     ? &p.FirstTimeLoginSeen
                                                       : nullptr;
      // Unknown members are passed over before their type is looked at, so they may hold anything.
      if (!field) continue;
      // A second Reader carries the longer name, so a wrong type is reported as, for example,
      // "Public.FirstTimeLoginSeen" should be true or false.
      if (Status s = Reader("Public." + k, log_).Bool(e, *field); !s) return s;
    }
    out = p;
    return Status::Ok();
  }

 private:
  Status Bad(const char* what) const { return Status::Error("\"" + member_ + "\" " + what); }
  std::string member_;
  // May be null; a clamped value then goes unreported.
  Log* log_;
};

using Apply = std::function<Status(const Reader&, const Json&, UserProfile&)>;

// The table is built once, on the first call, and is only read afterwards. Its keys are
// lower-case, because DeserializeProfile looks up the lower-cased member name.
const std::map<std::string, Apply>& Appliers() {
  static const std::map<std::string, Apply> kAppliers = [] {
    std::map<std::string, Apply> m;
    // The stored functions outlive this builder, so they copy the member pointer and the limits;
    // only the helpers that fill the map refer to it directly.
    auto intField = [&](const char* name, int UserProfile::*f,
                        int lo = std::numeric_limits<int>::min(),
                        int hi = std::numeric_limits<int>::max()) {
      m[Lower(name)] = [f, lo, hi](const Reader& r, const Json& v, UserProfile& p) {
        return r.Int(v, p.*f, lo, hi);
      };
    };
    auto boolField = [&](const char* name, bool UserProfile::*f) {
      m[Lower(name)] = [f](const Reader& r, const Json& v, UserProfile& p) {
        return r.Bool(v, p.*f);
      };
    };
    auto stringField = [&](const char* name, std::string UserProfile::*f) {
      m[Lower(name)] = [f](const Reader& r, const Json& v, UserProfile& p) {
        return r.String(v, p.*f);
      };
    };
    stringField("DisplayName", &UserProfile::DisplayName);
    stringField("Id", &UserProfile::Id);
    stringField("ExternalId", &UserProfile::ExternalId);
    intField("xp", &UserProfile::xp, 0, kMaxXp);
    intField("prevLevelXp", &UserProfile::prevLevelXp, 0, kMaxXp);
    // The lower limit is -1 because NextLevelXpForXp gives -1 past the last threshold; a limit of
    // 0 would change that marker on reading.
    intField("nextLevelXp", &UserProfile::nextLevelXp, -1, kMaxXp);
    intField("level", &UserProfile::level, 0, kMaxLevel);
    // No limits are given, so a negative rating is read back as it stands.
    intField("rating", &UserProfile::rating);
    boolField("IsAdmin", &UserProfile::IsAdmin);
    // Entries written straight into the map skip the Lower call of the helpers, so their keys must
    // be typed in lower case or they would not be found.
    m["ratinghistory"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.IntList(v, p.ratingHistory);
    };
    boolField("IsNewProfile", &UserProfile::IsNewProfile);
    m["videoadstimestamp"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.Double(v, p.videoAdsTimestamp);
    };
    intField("videoCredits", &UserProfile::videoCredits);
    intField("PawnSpeed", &UserProfile::PawnSpeed, 0, kMaxLevel);
    intField("TowerSpeed", &UserProfile::TowerSpeed, 0, kMaxLevel);
    intField("BishopSpeed", &UserProfile::BishopSpeed, 0, kMaxLevel);
    intField("KnightSpeed", &UserProfile::KnightSpeed, 0, kMaxLevel);
    intField("QueenSpeed", &UserProfile::QueenSpeed, 0, kMaxLevel);
    intField("KingSpeed", &UserProfile::KingSpeed, 0, kMaxLevel);
    intField("PawnCooldown", &UserProfile::PawnCooldown, 0, kMaxLevel);
    intField("TowerCooldown", &UserProfile::TowerCooldown, 0, kMaxLevel);
    intField("BishopCooldown", &UserProfile::BishopCooldown, 0, kMaxLevel);
    intField("KnightCooldown", &UserProfile::KnightCooldown, 0, kMaxLevel);
    intField("QueenCooldown", &UserProfile::QueenCooldown, 0, kMaxLevel);
    intField("KingCooldown", &UserProfile::KingCooldown, 0, kMaxLevel);
    m["inventory"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.StringList(v, p.Inventory);
    };
    boolField("HasSetupUserName", &UserProfile::HasSetupUserName);
    m["public"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.Public(v, p.Public);
    };
    intField("PawnCount", &UserProfile::PawnCount, 0, kMaxPawns);
    intField("CurrentStory", &UserProfile::CurrentStory, 0, kMaxStoryIndex);
    intField("CurrentLevel", &UserProfile::CurrentLevel, 0, kMaxStoryIndex);
    m["levelattempt"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.IntMap(v, p.LevelAttempt, 0, kMaxAttempts);
    };
    return m;
  }();
  return kAppliers;
}

}  // namespace

std::string SerializeProfile(UserProfile& p) {
  // The object is an ordered_json, so the order of these assignments is the order of the members
  // in the text.
  Json j;
  j["DisplayName"] = StringOrNull(p.DisplayName);
  j["Id"] = StringOrNull(p.Id);
  j["ExternalId"] = StringOrNull(p.ExternalId);
  j["xp"] = p.xp;
  j["prevLevelXp"] = p.prevLevelXp;
  j["nextLevelXp"] = p.nextLevelXp;
  j["level"] = p.level;
  j["rating"] = p.rating;
  j["IsAdmin"] = p.IsAdmin;
  j["ratingHistory"] = p.ratingHistory;
  j["IsNewProfile"] = p.IsNewProfile;
  // A value that is not finite would be written as null and could not be read back.
  j["videoAdsTimestamp"] = std::isfinite(p.videoAdsTimestamp) ? p.videoAdsTimestamp : 0.0;
  j["videoCredits"] = p.videoCredits;
  j["PawnSpeed"] = p.PawnSpeed;
  j["TowerSpeed"] = p.TowerSpeed;
  j["BishopSpeed"] = p.BishopSpeed;
  j["KnightSpeed"] = p.KnightSpeed;
  j["QueenSpeed"] = p.QueenSpeed;
  j["KingSpeed"] = p.KingSpeed;
  j["PawnCooldown"] = p.PawnCooldown;
  j["TowerCooldown"] = p.TowerCooldown;
  j["BishopCooldown"] = p.BishopCooldown;
  j["KnightCooldown"] = p.KnightCooldown;
  j["QueenCooldown"] = p.QueenCooldown;
  j["KingCooldown"] = p.KingCooldown;
  j["Inventory"] = p.Inventory;
  j["HasSetupUserName"] = p.HasSetupUserName;
  j["Public"] = Json{{"HasCompletedBeginnerTuto", p.Public.HasCompletedBeginnerTuto},
                     {"HasCompletedArmyTuto", p.Public.HasCompletedArmyTuto},
                     {"FirstTimeLoginSeen", p.Public.FirstTimeLoginSeen}};
  j["PawnCount"] = p.PawnCount;
  j["CurrentStory"] = p.CurrentStory;
  j["CurrentLevel"] = p.CurrentLevel;
  // Set to an empty object first, so that a profile without attempts writes {} and not a missing
  // member.
  j["LevelAttempt"] = Json::object();
  for (const auto& [name, count] : p.LevelAttempt) j["LevelAttempt"][name] = count;
  // This value and the next two have no entry in Appliers, so a read passes over them. The two
  // equipped ids after them are read back, by a separate branch in DeserializeProfile.
  j["VisualLevel"] = p.VisualLevel();
  j["AvailablePoint"] = p.AvailablePoint();
  j["IsRequestingFBPicture"] = p.IsRequestingFBPicture();
  j["KingEquippedCrown"] = p.KingEquippedCrown();
  j["EquippedSkinSet"] = p.EquippedSkinSet();
  // Names typed by the player may hold bytes that are not UTF-8; replace them rather
  // than fail the save.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<UserProfile> DeserializeProfile(std::string_view text, Log* log) {
  using R = Result<UserProfile>;
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return R::Error("the stored profile is not valid JSON");
  if (!j.is_object()) return R::Error("the stored profile is not a JSON object");

  // The constructor needs this flag, and the member can stand anywhere in the text, so it is
  // looked up before anything is applied. The second pass sets the field again through its
  // applier.
  bool isNew = false;
  for (const auto& [k, v] : j.items()) {
    if (Lower(k) != "isnewprofile") continue;
    if (Status s = Reader(k).Bool(v, isNew); !s) return R::Error(s.message());
  }
  UserProfile profile(isNew, log);
  std::optional<std::string> crown, skinSet;
  const auto& appliers = Appliers();
  for (const auto& [k, v] : j.items()) {
    std::string name = Lower(k);
    Reader reader(k, log);
    if (name == "kingequippedcrown" || name == "equippedskinset") {
      std::string id;
      if (Status s = reader.String(v, id); !s) return R::Error(s.message());
      (name == "kingequippedcrown" ? crown : skinSet) = id;
      continue;
    }
    // The lookup misses for unknown members and for the derived values, which are skipped without
    // a type check.
    auto it = appliers.find(name);
    if (it == appliers.end()) continue;
    // One member of the wrong type drops the whole half-filled profile; the caller gets only the
    // error.
    if (Status s = it->second(reader, v, profile); !s) return R::Error(s.message());
  }
  // An empty stored id means nothing was equipped; the read fills in the default.
  if (crown && !crown->empty()) profile.SetKingEquippedCrown(*crown);
  if (skinSet && !skinSet->empty()) profile.SetEquippedSkinSet(*skinSet);
  return profile;
}

}  // namespace tavlo
