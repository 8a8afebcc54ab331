/*
 * Checks the reading of the tab-separated text table and the filling of {n} items in a pattern.
 * The table tests build rows with Line, parse them through Parsed and then look at both the texts
 * and the log, because the parser reports a bad row there and reads on. The format tests need no
 * log: a malformed pattern comes back as a result whose ok() is false.
 */
#include <gtest/gtest.h>

#include "content/composite_format.h"
#include "content/string_table.h"
#include "engine/core/log.h"

namespace tavlo {
namespace {

// Each text after the first carries its column number, so a shifted column shows up in a
// comparison. Line("k", "hi", 3) gives k, hi, hi#1 and hi#2 with tabs between; the caller adds the
// line feed.
std::string Line(const std::string& key, const std::string& en, int texts = kLanguageCount) {
  std::string line = key;
  for (int i = 0; i < texts; ++i) line += "\t" + (i == 0 ? en : en + "#" + std::to_string(i));
  return line;
}

// The sink is declared before the log that holds its address, so it is destroyed after it. It must
// be added before parsing, or the parser's messages would be missed.
struct Parsed {
  CapturingSink sink;
  Log log;
  StringTable table;
  explicit Parsed(const std::string& text) {
    log.AddSink(&sink);
    table = ParseStringTable(text, "strings.tsv", log);
  }
  // An unknown key and a language the row has no text for both come back empty.
  std::optional<std::string> Text(const std::string& key, Language lang) const {
    auto it = table.entries.find(key);
    if (it == table.entries.end()) return std::nullopt;
    return it->second[static_cast<size_t>(lang)];
  }
};

TEST(StringTable, ReadsKeysAndUnescapesLineBreaksOnly) {
  // The C++ literal "\\n" puts a backslash and an n into the table; the parser makes a line feed
  // of them but leaves "\\t" as two characters.
  Parsed p("key\ten\n" + Line("txt_two", "first\\nsecond") + "\n" + Line("txt_tab", "a\\tb") +
           "\n");
  EXPECT_EQ(p.Text("txt_two", Language::en_US), "first\nsecond");
  EXPECT_EQ(p.Text("txt_two", Language::fr_FR), "first\nsecond#1");
  EXPECT_EQ(p.Text("txt_two", Language::id), "first\nsecond#14");
  EXPECT_EQ(p.Text("txt_tab", Language::en_US), "a\\tb");
  EXPECT_FALSE(p.Text("key", Language::en_US)) << "the header line is not a key";
  EXPECT_EQ(p.sink.Count(LogLevel::Warning) + p.sink.Count(LogLevel::Error), 0)
      << "a final line feed is not a short line";
}

TEST(StringTable, DuplicateKeyKeepsFirstLineAndLogsOneError) {
  Parsed p("h\n" + Line("txt_a", "one") + "\n" + Line("txt_a", "two") + "\n");
  EXPECT_EQ(p.Text("txt_a", Language::en_US), "one");
  EXPECT_EQ(p.sink.Count(LogLevel::Error), 1);
  EXPECT_TRUE(p.sink.Contains(LogLevel::Error, "String database key already exists: txt_a"));
}

TEST(StringTable, ShortLineKeepsItsTextsWarnsWithLineAndReadingGoesOn) {
  Parsed p("h\n" + Line("txt_short", "hi", 3) + "\n" + Line("txt_after", "later") + "\n");
  EXPECT_EQ(p.Text("txt_short", Language::en_US), "hi");
  EXPECT_EQ(p.Text("txt_short", Language::it_IT), "hi#2");
  EXPECT_FALSE(p.Text("txt_short", Language::de_DE));
  EXPECT_EQ(p.Text("txt_after", Language::id), "later#14") << "lines after a short one are read";
  EXPECT_TRUE(p.sink.Contains(LogLevel::Warning, "strings.tsv line 2"));
  EXPECT_TRUE(p.sink.Contains(LogLevel::Warning, "txt_short"));
}

TEST(StringTable, ExtraFieldsIgnoredAndCarriageReturnKeptWithWarning) {
  Parsed p("h\r\n" + Line("txt_more", "x") + "\textra\n" + Line("txt_cr", "y") + "\r\n");
  EXPECT_EQ(p.Text("txt_more", Language::id), "x#14");
  // Rows end at the line feed alone, so a carriage return stays on the last field, here the text
  // for id.
  EXPECT_EQ(p.Text("txt_cr", Language::id), "y#14\r");
  EXPECT_TRUE(p.sink.Contains(LogLevel::Warning, "carriage return"));
}

TEST(CompositeFormat, FormatsItemsAndRejectsMalformedPatterns) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;  // nullptr: an error
  };
  // A width pads on the left when positive and on the right when negative: "ab" in {0,4} becomes
  // two spaces and ab. Doubled braces stand for one literal brace. An argument left over is
  // accepted, but an item without its argument, a format after a colon or a number too large for
  // an int is an error.
  const Case cases[] = {
      {"Level {0}", {7}, "Level 7"},
      {"{1} then {0} and {1}", {"a", "b"}, "b then a and b"},
      {"{{0}} is literal, {0} is not", {"x"}, "{0} is literal, x is not"},
      {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
      {"no items", {"unused"}, "no items"},
      {"{1}", {"only one"}, nullptr},
      {"stray { brace", {"a"}, nullptr},
      {"stray } brace", {"a"}, nullptr},
      {"{0", {"a"}, nullptr},
      {"{x}", {"a"}, nullptr},
      {"{0:N0}", {1}, nullptr},
      {"{99999999999}", {"a"}, nullptr},
  };
  for (const Case& c : cases) {
    auto r = FormatComposite(c.pattern, c.args);
    if (c.expected) {
      ASSERT_TRUE(r.ok()) << c.pattern << ": " << r.error();
      EXPECT_EQ(r.value(), c.expected) << c.pattern;
    } else {
      // The streamed text is evaluated only if the check fails, that is when r does hold a value.
      EXPECT_FALSE(r.ok()) << c.pattern << " gave " << r.value();
    }
  }
}

TEST(CompositeFormat, ListsItemsOfAPattern) {
  // The repeated {1} is listed once, and {{2}} is literal text, so 2 is not an item.
  EXPECT_EQ(CompositeItems("{1} a {0} {1} {{2}}").value(), (std::set<int>{0, 1}));
  EXPECT_FALSE(CompositeItems("{0").ok());
}

}  // namespace
}  // namespace tavlo
