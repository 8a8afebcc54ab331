/*
 * Checks the rule for player names on the rename popup and the way a confirmed name reaches the
 * profile and the store. The popup is driven by its own methods, without taps.
 */
#include <gtest/gtest.h>

#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile_world.h"

namespace tavlo::testing {
namespace {

TEST(UserName, ConfirmAllowsFourToFourteenCharactersNotBytes) {
  struct Case {
    const char* name;
    bool ok;
  };
  // The literal with \xff is split in two because a hex escape would otherwise swallow the c and d
  // that follow it.
  const Case cases[] = {
      {"abc", false},
      {"abcd", true},
      {"abcdefghijklmn", true},    // 14
      {"abcdefghijklmno", false},  // 15
      {"", false},
      {"Лёва", true},              // 4 characters, 8 bytes
      {"山田太郎さん", true},      // 6 characters, 18 bytes
      {"ÉéÉéÉéÉéÉéÉéÉé", true},    // 14 characters, 28 bytes
      {"ÉéÉéÉéÉéÉéÉéÉéÉ", false},  // 15 characters
      {"ab\xff"
       "cd",
       false},            // not UTF-8
      {"ab\ncd", false},  // control character
  };
  ProfileWorld world;
  world.StartApp();
  ChangeUserName* popup = world.popup();
  for (const Case& c : cases) {
    // One popup serves the whole list, so confirm must also switch off again when a bad name
    // follows a good one.
    popup->SetNewUserName(c.name);
    EXPECT_EQ(popup->ConfirmEnabled(), c.ok) << c.name;
  }
}

TEST(UserName, ConfirmStoresTheNameAndSaves) {
  ProfileWorld world;
  world.StartApp();
  world.runner.Step(10);
  ChangeUserName* popup = world.popup();
  popup->node().SetActive(true);
  auto* input = popup->inputField.Get();
  static_cast<FakeLabel*>(input)->text = "Ханна";
  // The text was written straight into the label, so the change has to be announced by hand.
  popup->OnNameValueChanged();
  EXPECT_TRUE(popup->ConfirmEnabled());
  popup->ConfirmSetNewName();
  EXPECT_EQ(world.profile().DisplayName, "Ханна");
  auto stored =
      DeserializeProfile(*world.store.GetString(ProfileKeys::kSerializedProfile), nullptr);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->DisplayName, "Ханна");
  EXPECT_FALSE(popup->ConfirmEnabled()) << "controls are off while the name is set";
  EXPECT_FALSE(popup->InputEnabled());
  world.runner.StepSeconds(3.2);
  EXPECT_FALSE(popup->node().activeSelf());
  EXPECT_TRUE(popup->InputEnabled());

  // A name outside the rule is never stored, however confirm is reached.
  static_cast<FakeLabel*>(input)->text = "Al";
  // Called directly, past the button and without OnNameValueChanged, so the method itself must
  // turn down a name of two characters.
  popup->ConfirmSetNewName();
  EXPECT_EQ(world.profile().DisplayName, "Ханна");
}

}  // namespace
}  // namespace tavlo::testing
