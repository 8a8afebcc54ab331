#pragma once
// Links out of the game: a web page opened through the device (never through a shell),
// the escaping of a mail address's parts, and the achievements page, which offline does
// nothing.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace tavlo {

class OpenURL : public Component {
 public:
  std::string url;
  // Only secure web pages leave the game; anything else is logged and refused.
  void Open();
  static bool IsAllowed(std::string_view url);
};

class MailTo : public Component {
 public:
  std::string _to, _subject, _msg;
  bool _addVersion = false, _addUserId = false;
  // Standard URI escaping: every byte but letters, digits and "-._~" as %XX.
  static std::string EscapeURL(std::string_view s);
};

class OpenNativeAchievement : public Component {
 public:
  void Open() {}
};

}  // namespace tavlo
