#pragma once
// TwoPlayerChoices: black's crown and skin set for a match of two players at one screen,
// each stepped through what the profile owns (no crown and the level's own pieces first).
// The options are read again each time the screen is entered, so what was bought since
// is offered; a choice still owned is kept.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "menus/screen_messages.h"

namespace tavlo {

struct Content;
namespace ui {
class Text;
}

class TwoPlayerChoices : public Component, public ScreenMessages {
 public:
  enum class Kind { Crown, Skins };

  const Content* content = nullptr;

  void SetLabel(Kind kind, ui::Text& label);
  // Moves the choice `by` options on, wrapping round.
  void Step(Kind kind, int by);
  // The chosen ids; empty: no crown, the level's own pieces.
  const std::string& Crown() const { return Chosen(Kind::Crown); }
  const std::string& SkinSet() const { return Chosen(Kind::Skins); }
  const std::vector<std::string>& Options(Kind kind) const;

  void OnEnterMenu() override { Refresh(); }

 protected:
  void Created() override { Refresh(); }

 private:
  struct Choice {
    std::vector<std::string> ids;
    size_t index = 0;
    Handle<ui::Text> label;
  };
  Choice& Of(Kind kind) { return kind == Kind::Crown ? crown_ : skins_; }
  const Choice& Of(Kind kind) const { return kind == Kind::Crown ? crown_ : skins_; }
  const std::string& Chosen(Kind kind) const;
  void Refresh();
  void Show(Kind kind);

  Choice crown_, skins_;
};

}  // namespace tavlo
