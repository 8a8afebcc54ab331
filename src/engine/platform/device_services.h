#pragma once
// What the game asks of the device. Each platform backend provides one; tests use the
// headless one, whose answers are settings.
#include <string>
#include <vector>

namespace tavlo {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // The system language as a tag such as "en-US", "pt-BR", "hi", "ar".
  virtual std::string SystemLanguage() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual void SetMultiTouch(bool enabled) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Quit() = 0;
  // A short vibration where the device has a motor; nothing elsewhere.
  virtual void Vibrate(int milliseconds) { (void)milliseconds; }
  // Keeps the screen from dimming and locking while on (a match in play).
  virtual void KeepScreenOn(bool on) { (void)on; }
};

// Headless answers: the language is whatever the test or tool sets; the rest is recorded.
class HeadlessDeviceServices : public DeviceServices {
 public:
  std::string systemLanguage = "en-US";
  int targetFrameRate = 0;
  bool multiTouch = true;
  std::string lastUrl;
  bool quitRequested = false;

  std::string SystemLanguage() const override { return systemLanguage; }
  void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
  void SetMultiTouch(bool enabled) override { multiTouch = enabled; }
  void OpenUrl(const std::string& url) override { lastUrl = url; }
  void Quit() override { quitRequested = true; }
  std::vector<int> vibrations;  // milliseconds of each call
  bool screenKeptOn = false;
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void KeepScreenOn(bool on) override { screenKeptOn = on; }
};

}  // namespace tavlo
