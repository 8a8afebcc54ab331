#include "profile/profile_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace tavlo {
namespace {

using Json = nlohmann::ordered_json;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

Json StringOrNull(const std::string& s) {
  return s.empty() ? Json(nullptr) : Json(s);
}

class Reader {
 public:
  explicit Reader(std::string_view member) : member_(member) {}

  Status Int(const Json& v, int& out) const {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
          return Bad("is out of range");
        out = static_cast<int>(u);
        return Status::Ok();
      }
      auto i = v.get<int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Bad("is out of range");
      out = static_cast<int>(i);
      return Status::Ok();
    }
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
          d > std::numeric_limits<int>::max())
        return Bad("is not a whole number in range");
      out = static_cast<int>(d);
      return Status::Ok();
    }
    return Bad("should be an integer");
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
      if (!e.is_string()) return Bad("should hold only texts");
      list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return Status::Ok();
  }
  Status IntMap(const Json& v, std::map<std::string, int>& out) const {
    if (!v.is_object()) return Bad("should be an object of integers");
    std::map<std::string, int> map;
    for (const auto& [k, e] : v.items()) {
      int i = 0;
      if (Status s = Int(e, i); !s) return s;
      map[k] = i;
    }
    out = std::move(map);
    return Status::Ok();
  }
  Status Public(const Json& v, PublicData& out) const {
    if (!v.is_object()) return Bad("should be an object");
    PublicData p;
    for (const auto& [k, e] : v.items()) {
      std::string name = Lower(k);
      bool* field = name == "hascompletedbeginnertuto" ? &p.HasCompletedBeginnerTuto
                    : name == "hascompletedarmytuto"   ? &p.HasCompletedArmyTuto
                    : name == "firsttimeloginseen"     ? &p.FirstTimeLoginSeen
                                                       : nullptr;
      if (!field) continue;
      if (Status s = Reader("Public." + k).Bool(e, *field); !s) return s;
    }
    out = p;
    return Status::Ok();
  }

 private:
  Status Bad(const char* what) const { return Status::Error("\"" + member_ + "\" " + what); }
  std::string member_;
};

using Apply = std::function<Status(const Reader&, const Json&, UserProfile&)>;

const std::map<std::string, Apply>& Appliers() {
  static const std::map<std::string, Apply> kAppliers = [] {
    std::map<std::string, Apply> m;
    auto intField = [&](const char* name, int UserProfile::*f) {
      m[Lower(name)] = [f](const Reader& r, const Json& v, UserProfile& p) {
        return r.Int(v, p.*f);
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
    intField("xp", &UserProfile::xp);
    intField("prevLevelXp", &UserProfile::prevLevelXp);
    intField("nextLevelXp", &UserProfile::nextLevelXp);
    intField("level", &UserProfile::level);
    intField("rating", &UserProfile::rating);
    boolField("IsAdmin", &UserProfile::IsAdmin);
    m["ratinghistory"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.IntList(v, p.ratingHistory);
    };
    boolField("IsNewProfile", &UserProfile::IsNewProfile);
    m["videoadstimestamp"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.Double(v, p.videoAdsTimestamp);
    };
    intField("videoCredits", &UserProfile::videoCredits);
    intField("PawnSpeed", &UserProfile::PawnSpeed);
    intField("TowerSpeed", &UserProfile::TowerSpeed);
    intField("BishopSpeed", &UserProfile::BishopSpeed);
    intField("KnightSpeed", &UserProfile::KnightSpeed);
    intField("QueenSpeed", &UserProfile::QueenSpeed);
    intField("KingSpeed", &UserProfile::KingSpeed);
    intField("PawnCooldown", &UserProfile::PawnCooldown);
    intField("TowerCooldown", &UserProfile::TowerCooldown);
    intField("BishopCooldown", &UserProfile::BishopCooldown);
    intField("KnightCooldown", &UserProfile::KnightCooldown);
    intField("QueenCooldown", &UserProfile::QueenCooldown);
    intField("KingCooldown", &UserProfile::KingCooldown);
    m["inventory"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.StringList(v, p.Inventory);
    };
    boolField("HasSetupUserName", &UserProfile::HasSetupUserName);
    m["public"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.Public(v, p.Public);
    };
    intField("PawnCount", &UserProfile::PawnCount);
    intField("CurrentStory", &UserProfile::CurrentStory);
    intField("CurrentLevel", &UserProfile::CurrentLevel);
    m["levelattempt"] = [](const Reader& r, const Json& v, UserProfile& p) {
      return r.IntMap(v, p.LevelAttempt);
    };
    return m;
  }();
  return kAppliers;
}

}  // namespace

std::string SerializeProfile(UserProfile& p) {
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
  j["LevelAttempt"] = Json::object();
  for (const auto& [name, count] : p.LevelAttempt) j["LevelAttempt"][name] = count;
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
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return R::Error("the stored profile is not valid JSON");
  if (!j.is_object()) return R::Error("the stored profile is not a JSON object");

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
    Reader reader(k);
    if (name == "kingequippedcrown" || name == "equippedskinset") {
      std::string id;
      if (Status s = reader.String(v, id); !s) return R::Error(s.message());
      (name == "kingequippedcrown" ? crown : skinSet) = id;
      continue;
    }
    auto it = appliers.find(name);
    if (it == appliers.end()) continue;
    if (Status s = it->second(reader, v, profile); !s) return R::Error(s.message());
  }
  // An empty stored id means nothing was equipped; the read fills in the default.
  if (crown && !crown->empty()) profile.SetKingEquippedCrown(*crown);
  if (skinSet && !skinSet->empty()) profile.SetEquippedSkinSet(*skinSet);
  return profile;
}

}  // namespace tavlo
