#pragma once
#include <string>

namespace tavlo {

// Anything that shows a text (interface labels, texts placed in the world): localisation
// and display bindings set their text through this, without knowing the concrete widget.
class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(std::string text) = 0;
};

}  // namespace tavlo
