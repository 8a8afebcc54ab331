#pragma once
// Node: one object of a scene tree: a name, a tag, an active flag, ordered children,
// a local transform and (for interface nodes) a rectangle. Nodes and their components
// are owned by the tree; game code keeps Handle<Node> rather than raw pointers.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavlo {

class Scene;

// Rectangle of an interface node, relative to its parent's rectangle. With equal
// anchors the node has a fixed `size`; otherwise it stretches between them.
struct RectLayout {
  Vec2 size{0.0f, 0.0f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

class Node : public Object {
 public:
  Node(Scene& scene, std::string name);
  ~Node() override;

  std::string name;
  std::string tag;
  Vec3 localPosition;
  Vec3 localScale{1.0f, 1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees, counter-clockwise
  RectLayout rect;

  Scene& scene() const { return *scene_; }
  Handle<Node> handle() { return Handle<Node>(this); }

  // Tree.
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* AddChild(std::string childName);
  // Moves this node under `newParent` (nullptr: a root) at `index` (-1: last). With
  // `keepWorldPosition` the local position is changed so the world position stays.
  void SetParent(Node* newParent, bool keepWorldPosition = false, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a path of names separated by '/'.
  Node* Find(std::string_view path) const;
  bool IsDescendantOf(const Node* other) const;

  // Active state.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return !IsAlive(); }

  // Transform.
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 WorldScale() const;

  // Components.
  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;

  void AttachComponent(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void MarkDestroyed();

  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool kept_ = false;  // survives scene loads
};

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  AttachComponent(std::move(c));
  return ref;
}

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components_)
    if (c->IsAlive())
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return out;
  for (auto& c : components_)
    if (c->IsAlive())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& child : children_) {
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (T* t = n->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace tavlo
