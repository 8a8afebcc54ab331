#pragma once
// The stored form of the profile: one JSON object without indentation, members in the
// order of the record's fields, then its readable derived values.
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "profile/user_profile.h"

namespace tavlo {

std::string SerializeProfile(UserProfile& profile);

// Builds a profile from stored text. Members are matched without regard to letter case
// and applied in the order of the text; unknown members and the derived values are
// ignored; the equipped crown and skin set are applied after every other member, so they
// are checked against the stored inventory wherever they stand. Text that is not a JSON
// object, or a known member of the wrong type, gives an error naming the member.
Result<UserProfile> DeserializeProfile(std::string_view text, Log* log);

}  // namespace tavlo
