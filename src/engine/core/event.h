#pragma once
// Event<Args...>: a list of listeners called in the order they were added.
// Listeners may be added or removed while the event dispatches: one added during a
// dispatch is first called by the next dispatch, and one removed is not called again,
// not even later in the same dispatch.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace tavlo {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  ListenerId Add(std::function<void(Args...)> fn) { return AddImpl(std::move(fn), nullptr); }

  // A listener tied to an object: it is skipped and dropped once that object is destroyed.
  ListenerId Add(const Object& owner, std::function<void(Args...)> fn) {
    return AddImpl(std::move(fn), owner.Life());
  }

  bool Remove(ListenerId id) {
    for (auto& l : listeners_) {
      if (l->id == id && !l->removed) {
        l->removed = true;
        if (depth_ == 0) Compact();
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (auto& l : listeners_) l->removed = true;
    if (depth_ == 0) listeners_.clear();
  }

  bool Contains(ListenerId id) const {
    for (auto& l : listeners_)
      if (l->id == id && !l->removed) return true;
    return false;
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& l : listeners_)
      if (!l->removed && (!l->owner || l->owner->alive)) ++n;
    return n;
  }

  void Invoke(Args... args) {
    const size_t n = listeners_.size();
    ++depth_;
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      std::shared_ptr<Listener> l = listeners_[i];  // keeps it alive if the vector grows
      if (l->removed) continue;
      if (l->owner && !l->owner->alive) {
        l->removed = true;
        continue;
      }
      l->fn(args...);
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
    std::shared_ptr<const Liveness> owner;
    bool removed = false;
  };

  ListenerId AddImpl(std::function<void(Args...)> fn, std::shared_ptr<const Liveness> owner) {
    const ListenerId id = ++nextId_;
    listeners_.push_back(
        std::make_shared<Listener>(Listener{id, std::move(fn), std::move(owner), false}));
    return id;
  }

  void Compact() {
    std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) {
      return l->removed || (l->owner && !l->owner->alive);
    });
  }

  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace tavlo
