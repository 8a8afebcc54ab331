#pragma once
// What the start-up asks of the menu navigator, which lives in a layer above the profile.
// The navigator implements this; the start-up finds it in the scene.
namespace tavlo {

class MenuFlowHooks {
 public:
  virtual ~MenuFlowHooks() = default;
  // The profile is loaded: choose the first screen.
  virtual void OnLoginOver() = 0;
  // Stop the loading overlay and show the login screen.
  virtual void ShowLoginScreen() {}
};

}  // namespace tavlo
