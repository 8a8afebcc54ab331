/*
 * Turns pointer presses into a stored count of taps, with a sound for each. Start restores the
 * count and hooks the suspend, resume and pointer events; OnPointer recognises taps, and Save
 * writes the count after each one and on suspend. The services it uses are optional, and a missing
 * one only skips its own part.
 */
#include "app/web_session.h"

#include <cmath>
#include <string>

#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"

namespace tavlo {
namespace {
constexpr float kTapSlop = 10.0f;  // pixels a press may move and still be a tap
}

void WebSession::Start() {
  if (auto* device = scene().Service<DeviceServices>()) {
    device->SetTargetFrameRate(30);
    device->SetMultiTouch(false);
    log().Info("session: language " + device->SystemLanguage());
  }
  if (auto* store = scene().Service<SettingsStore>()) {
    taps_ = store->GetInt(kTapCountKey, 0);
    if (taps_ > 0) log().Info("session: restored " + std::to_string(taps_) + " taps");
  }
  if (auto* life = scene().Service<AppLifecycle>()) {
    // The match's own pause and the profile's save are the suspend handler's; the page
    // keeps what is its own.
    life->OnSuspend.Add(*this, [this] {
      Save();
      log().Info("session: paused and saved");
    });
    life->OnResume.Add(*this, [this] { log().Info("session: resumed"); });
  }
  scene().OnPointer.Add(*this, [this](const PointerEvent& e) { OnPointer(e); });
  log().Info("session: ready");
}

void WebSession::OnPointer(const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Down:
      pressed_ = true;
      pressAt_ = e.position;
      break;
    case PointerEvent::Type::Move:
      break;
    case PointerEvent::Type::Cancel:
      if (pressed_) log().Info("session: press cancelled");
      pressed_ = false;
      break;
    case PointerEvent::Type::Up:
      // A cancel clears the flag, so a release that follows it is not a tap.
      if (!pressed_) break;
      pressed_ = false;
      // Only the distance between press and release counts, not the path. A shift of (6, 8) is
      // exactly 10 and still a tap; (8, 8), about 11.3, is not.
      if ((e.position - pressAt_).Length() > kTapSlop) break;
      ++taps_;
      log().Info("session: tap " + std::to_string(taps_) + " at " +
                 std::to_string(static_cast<int>(std::lround(e.position.x))) + "," +
                 std::to_string(static_cast<int>(std::lround(e.position.y))));
      // The function is tested as well as the mixer, since calling an empty std::function throws.
      if (auto* mixer = scene().Service<Mixer>(); mixer && sounds)
        mixer->Play(sounds(sounds::kSelect), AudioBus::Effects);
      Save();
      break;
  }
}

void WebSession::Save() {
  auto* store = scene().Service<SettingsStore>();
  if (!store) return;
  if (Status s = store->SetInt(kTapCountKey, taps_); !s) log().Warning("session: " + s.message());
}

}  // namespace tavlo
