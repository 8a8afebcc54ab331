// The menus' small pieces on their own: the once-per-version notice across restarts, links
// out of the game, and the width that follows the screen's shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/memory_store.h"
#include "engine/ui/screen.h"
#include "menus/fit_size_to_screen.h"
#include "menus/links.h"
#include "menus/popop_notification.h"

namespace tavlo::testing {
namespace {

// One start of the game as far as the notice sees it: a fresh scene over the stored
// settings, the notice enabled, then asked to open.
bool NoticeShownAtStart(MemoryStore& store, const std::string& version) {
  Scene scene;
  scene.SetService<SettingsStore>(&store);
  Runner runner{scene};
  Node* popup = scene.CreateNode("Notice");
  popup->SetActive(false);
  PopopNotification* notice = nullptr;
  {
    Scene::BuildBatch batch(scene);  // the fields are set before it is enabled
    notice = &scene.CreateNode("Notifier")->AddComponent<PopopNotification>();
    notice->notificationPopup = popup;
    notice->currentVersion = version;
  }
  runner.Step();
  notice->OpenNotificationEvent();
  return popup->activeSelf();
}

TEST(VersionNotice, ShowsOncePerVersionAcrossRestarts) {
  MemoryStore store;
  EXPECT_TRUE(NoticeShownAtStart(store, "1.2"));
  EXPECT_EQ(store.GetInt(kNotificationCompleteKey), 1);
  EXPECT_FALSE(NoticeShownAtStart(store, "1.2"));  // a restart: seen already
  EXPECT_FALSE(NoticeShownAtStart(store, "1.2"));
  EXPECT_TRUE(NoticeShownAtStart(store, "1.3"));  // a new version is news again
  EXPECT_EQ(store.GetString(kNotificationLastVersionKey), "1.3");
  EXPECT_FALSE(NoticeShownAtStart(store, "1.3"));
}

TEST(OpenURLLink, OnlySecureWebPagesReachTheDevice) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://tavlo.example/privacy", true},
      {"HTTPS://tavlo.example/terms?lang=ar", true},
      {"http://tavlo.example/privacy", false},  // readable and changeable on the way
      {"https://", false},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"tavlo.example/privacy", false},
      {" https://tavlo.example/", false},
      {"https://tavlo.example/a b", false},
      {"https://tavlo.example/\n--new-window", false},
      {"https://tavlo.example/\r\nHost: other", false},
      {std::string("https://tavlo.example/\0x", 24), false},
      {"https://tavlo.example/;rm -rf ~", false},
      {"https://tavlo.example/$(reboot)", true},  // handed over as one argument, never parsed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Scene scene;
    HeadlessDeviceServices device;
    scene.SetService<DeviceServices>(&device);
    auto& link = scene.CreateNode("Link")->AddComponent<OpenURL>();
    link.url = c.url;
    link.Open();
    EXPECT_EQ(device.lastUrl, c.opened ? c.url : std::string());
  }
}

TEST(FitSizeToScreenWidth, FollowsTheScreenAndKeepsItsWidthWithoutOne) {
  Scene scene;
  ui::Screen screen{720, 1280};
  scene.SetService<ui::Screen>(&screen);
  Runner runner{scene};
  Node* node = scene.CreateNode("Fitted");
  node->rect.size = {10, 1280};
  node->AddComponent<FitSizeToScreen>();  // fitted at once: 720 x 1280 gives 720
  struct Case {
    int w, h;
    float width;  // expected afterwards
  };
  const Case cases[] = {
      {720, 1280, 720},  {1080, 1920, 720}, {1920, 1080, 2275},     {1280, 1280, 1280},
      {0, 0, 1280},      {0, 1280, 1280},   {1920, 0, 1280},        {-5, 100, 1280},
      {1440, 2960, 622}, {1, 100000, 0},    {100000, 1, 128000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    screen = {c.w, c.h};
    runner.Step();
    EXPECT_EQ(node->rect.size.x, c.width);
  }
}

}  // namespace
}  // namespace tavlo::testing
