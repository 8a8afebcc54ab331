#pragma once
// Handles: the only way game code keeps a reference to a node or component across calls.
// A handle reads as none from the moment its object is destroyed, even though the memory
// is only released at the end of the frame.
#include <cassert>
#include <memory>

namespace tavlo {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a handle can be set to none
  Handle(T* obj) : ptr_(obj), life_(obj ? obj->Life() : nullptr) {}  // NOLINT
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Raw()), life_(other.LifeRef()) {}  // NOLINT

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "used a handle to a destroyed object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // For conversions between handle types; not for game code.
  T* Raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& LifeRef() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace tavlo
