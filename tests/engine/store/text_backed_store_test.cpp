/*
 * Checks a settings store that keeps numbers and texts inside a storage able to hold only UTF-8
 * text. An in-memory map stands behind the store; the tests write through the store and then look
 * at the map directly, or fill the map by hand and read back through the store. The map outlives
 * the stores built on it, so making a second store over the same map acts as a page reload. A last
 * test checks the UTF-8 validator by itself, which the map also uses to police what it is given.
 */
#include "engine/store/text_backed_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavlo {
namespace {

// A text storage in memory that, like the browser's, only takes valid UTF-8 and can fill up.
class MapStorage : public TextStorage {
 public:
  // The transparent comparator lets find() take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> items;
  bool full = false;

  std::optional<std::string> Get(std::string_view key) const override {
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  Status Set(std::string_view key, std::string_view value) override {
    // Refuses before touching the map, so a failed write leaves the old value in place.
    if (full) return Status::Error("the storage is full");
    // A store that passed raw bytes through would fail the running test from inside this call.
    EXPECT_TRUE(IsValidUtf8(key) && IsValidUtf8(value)) << "a text storage holds only UTF-8";
    items.insert_or_assign(std::string(key), std::string(value));
    return Status::Ok();
  }
  Status Remove(std::string_view key) override {
    // Removing an absent key counts as success, which DeleteKey("never-set") relies on below.
    if (auto it = items.find(key); it != items.end()) items.erase(it);
    return Status::Ok();
  }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> out;
    for (auto& [k, v] : items) out.push_back(k);
    return out;
  }
};

TEST(TextBackedStoreTest, KeepsBothKindsAndEveryByteOfAText) {
  MapStorage storage;
  const std::string withNul("a\0b", 3);
  // Eight bytes: two that UTF-8 does not allow, five of plain text, and a lead byte with nothing
  // after it.
  const std::string notUtf8("\xff\xfe raw \xc3", 8);
  {
    TextBackedStore store(storage);
    EXPECT_TRUE(store.SetInt("language", 12));
    // This is -(2^53 + 1). A trip through a double would round it to -9007199254740992.
    EXPECT_TRUE(store.SetInt("language", -9007199254740993));  // past a double's precision
    EXPECT_TRUE(store.SetString("SerializedProfile", "{\"name\":\"Zoë 🐉\"}"));
    EXPECT_TRUE(store.SetString("nul", withNul));
    EXPECT_TRUE(store.SetString("raw", notUtf8));
    EXPECT_TRUE(store.SetString("empty", ""));
  }
  TextBackedStore store(storage);  // a reload reads what the storage kept
  EXPECT_EQ(store.GetInt("language", 0), -9007199254740993);
  EXPECT_EQ(store.GetString("SerializedProfile", ""), "{\"name\":\"Zoë 🐉\"}");
  EXPECT_EQ(store.GetString("nul", ""), withNul);
  EXPECT_EQ(store.GetString("raw", ""), notUtf8);
  // An empty text is a stored value, so the fallback must not replace it.
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_FALSE(store.GetString("language")) << "a number is not a text";
  EXPECT_FALSE(store.GetInt("SerializedProfile")) << "a text is not a number";
  EXPECT_TRUE(store.SetString("language", "fr"));
  EXPECT_FALSE(store.GetInt("language")) << "the last write decides the kind";
  EXPECT_EQ(storage.items.at("tavlo:language"), "s:fr") << "readable in the browser's tools";
  EXPECT_TRUE(store.DeleteKey("language"));
  EXPECT_FALSE(store.HasKey("language"));
  EXPECT_TRUE(store.DeleteKey("never-set"));
}

TEST(TextBackedStoreTest, LeavesOtherPagesKeysAlone) {
  MapStorage storage;
  // Near misses for the "tavlo:" prefix: one key has no colon, the other has an extra letter
  // before it. A looser prefix test would claim them.
  storage.items = {{"theme", "dark"}, {"tavlo", "not ours"}, {"tavlox:a", "1"}};
  TextBackedStore store(storage);
  EXPECT_TRUE(store.SetInt("theme", 1));
  auto keys = store.Keys();
  // The map now holds four entries, but the store lists just its own, with the prefix taken off.
  EXPECT_EQ(keys, std::vector<std::string>{"theme"});
  EXPECT_TRUE(store.DeleteKey("theme"));
  EXPECT_EQ(storage.items.size(), 3u);
  EXPECT_EQ(storage.items.at("theme"), "dark");
}

TEST(TextBackedStoreTest, ReportsAFullStorageAndReadsDamagedValuesAsNone) {
  MapStorage storage;
  TextBackedStore store(storage);
  ASSERT_TRUE(store.SetInt("coins", 5));
  storage.full = true;
  Status s = store.SetInt("coins", 6);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("\"coins\""), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("full"), std::string::npos) << s.message();
  EXPECT_EQ(store.GetInt("coins", 0), 5) << "a failed write keeps the old value";
  EXPECT_FALSE(store.SetString(std::string("\xff", 1), "v")) << "a key must be text";

  // Values edited by hand in the browser's tools.
  storage.items = {{"tavlo:a", "i:12x"}, {"tavlo:b", "12"},
                   {"tavlo:c", "x:zz"},  {"tavlo:d", "i:"},
                   {"tavlo:e", "x:abc"}, {"tavlo:f", "i:99999999999999999999"}};
  // Among these are trailing letters after digits, a value with no kind mark, a number mark with
  // no digits, and a number beyond the signed 64-bit limit of 9223372036854775807. Each reads as
  // no value of either kind, yet HasKey still says yes, so callers cannot take HasKey as a promise
  // that a read succeeds.
  for (const char* key : {"a", "b", "c", "d", "e", "f"}) {
    EXPECT_FALSE(store.GetInt(key)) << key;
    EXPECT_FALSE(store.GetString(key)) << key;
    EXPECT_TRUE(store.HasKey(key)) << key;
  }
}

TEST(TextBackedStoreTest, Utf8Validation) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The refused forms include values that decode by arithmetic alone: C0 AF gives U+002F, which
  // fits in one byte, ED A0 80 gives U+D800, and F4 90 80 80 gives U+110000, one past the last
  // code point.
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xc3\xa9", true},               // é
      {"\xe2\x82\xac", true},           // €
      {"\xf0\x9f\x90\x89", true},       // a four-byte character
      {std::string("\0", 1), true},     // NUL is a character
      {"\xc3", false},                  // cut short
      {"\xe2\x82", false},              // cut short
      {"\xc0\xaf", false},              // overlong
      {"\xed\xa0\x80", false},          // a surrogate
      {"\xf4\x90\x80\x80", false},      // past U+10FFFF
      {"\x80", false},                  // a lone continuation byte
      {"\xf8\x88\x80\x80\x80", false},  // five-byte form
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace tavlo
