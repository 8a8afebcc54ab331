#pragma once
// One problem found in the content: the file, the JSON pointer of the field and what is
// wrong, so a designer can go straight to it.
#include <string>

namespace tavlo {

struct ContentError {
  std::string file;
  std::string pointer;  // JSON pointer; empty for the whole file
  std::string message;

  std::string ToString() const {
    return file + (pointer.empty() ? std::string() : ": " + pointer) + ": " + message;
  }
};

}  // namespace tavlo
