#pragma once
// A minimal menu scene "scn_menu": where the launcher takes the player after a match,
// until the menus are built. It shows the last result and can start the next match.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace tavlo {

class TextSlot;

class MenuStub : public Component {
 public:
  const std::string& Message() const { return _message; }
  Handle<TextSlot> label;
  // The same level again, through the launcher.
  void PlayAgain();

 protected:
  void Start() override;

 private:
  std::string _message;
};

void RegisterMenuScene(Scene& scene);

}  // namespace tavlo
