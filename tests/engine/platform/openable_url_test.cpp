/*
 * Checks which addresses may be handed to the system to open: http and https ones with something
 * after the slashes and no spaces or control characters.
 */
#include "engine/platform/openable_url.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(OpenableUrlTest, OnlyWebAddressesWithoutControlCharacters) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme matches in either letter case, but must come first: a leading space fails.
  const Case cases[] = {
      {"https://example.org/help", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=c#d", true},
      {"javascript:alert(1)", false},
      {"JavaScript://%0aalert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"file:///etc/passwd", false},
      {"example.org", false},
      {"https://", false},
      {"", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https://example.org/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

}  // namespace
}  // namespace tavlo
