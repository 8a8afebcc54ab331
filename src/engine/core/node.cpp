/*
 * Moves, finds, switches and destroys nodes of the scene tree, and computes their world
 * transforms. A node is owned by its parent's child list or by the scene's root list, so a move
 * carries the owning pointer from one list to another. Active state is cached and pushed down the
 * tree, while world transforms are worked out from the parents on each call.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace tavlo {

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), scene_(&scene) {}

Node::~Node() {
  // Children first, then components, so a component's destructor never sees a
  // half-destroyed child.
  children_.clear();
  components_.clear();
}

Node* Node::AddChild(std::string childName) {
  return scene_->CreateNode(std::move(childName), this);
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
  c->node_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->RegisterComponent(raw);
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  if (from < 0) return;
  auto self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The limit is taken after the removal, so index is the final position: in A, B, C, moving A to
  // 1 gives B, A, C.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool Node::IsDescendantOf(const Node* other) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == other) return true;
  return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition, int index) {
  // A node placed under itself or its own descendant would form an ownership cycle cut off from
  // the roots.
  if (newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
  // Read before the move, because the result depends on the old parent chain.
  const Vec3 world = WorldPosition();
  std::unique_ptr<Node> self = scene_->TakeNode(this);
  if (!self) return;
  parent_ = newParent;
  auto& list = newParent ? newParent->children_ : scene_->roots_;
  const int at =
      index < 0 ? static_cast<int>(list.size()) : std::min(index, static_cast<int>(list.size()));
  list.insert(list.begin() + at, std::move(self));
  if (keepWorldPosition) SetWorldPosition(world);
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// An empty path returns this node. The first live child with a matching name is followed without
// backtracking, so a later sibling of the same name is not tried.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->IsAlive() && c->name == part) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged state ends the walk, since the states below depend on it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // The flag is stored before the scene is told, so IsActiveAndEnabled already gives the new
  // answer. Reading the size on each pass allows for components added during the calls.
  for (size_t i = 0; i < components_.size(); ++i) scene_->OnActiveChanged(components_[i].get());
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

// Ends routines and delayed calls, then marks the components, the node and its subtree dead, so
// handles read as none; nothing is freed here. A second call does nothing.
void Node::MarkDestroyed() {
  if (!IsAlive()) return;
  for (auto& c : components_) {
    if (!c->IsAlive()) continue;
    scene_->routines_.StopOwnedBy(c.get());
    scene_->calls_.CancelAll(c.get());
    c->MarkDead();
  }
  MarkDead();
  for (auto& child : children_) child->MarkDestroyed();
}

namespace {

struct Affine {  // world = origin + R * (scale * local)
  Vec3 origin;
  float cosR = 1.0f, sinR = 0.0f;
  Vec3 scale{1, 1, 1};
  // With origin (10, 0), a 90 degree turn and scale 2, the point (1, 0) scales to (2, 0), turns to
  // (0, 2) and lands at (10, 2).
  Vec3 Apply(Vec3 p) const {
    const float sx = p.x * scale.x, sy = p.y * scale.y;
    return {origin.x + cosR * sx - sinR * sy, origin.y + sinR * sx + cosR * sy,
            origin.z + p.z * scale.z};
  }
};

Affine WorldOf(const Node* n) {
  if (!n) return {};
  const Affine parent = WorldOf(n->parent());
  Affine a;
  a.origin = parent.Apply(n->localPosition);
  const float rad = n->localRotation * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  a.cosR = parent.cosR * c - parent.sinR * s;
  a.sinR = parent.sinR * c + parent.cosR * s;
  a.scale = {parent.scale.x * n->localScale.x, parent.scale.y * n->localScale.y,
             parent.scale.z * n->localScale.z};
  return a;
}

}  // namespace

Vec3 Node::WorldPosition() const {
  return parent_ ? WorldOf(parent_).Apply(localPosition) : localPosition;
}

Vec3 Node::WorldScale() const {
  return WorldOf(this).scale;
}

void Node::SetWorldPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  // Reverses Affine::Apply: in its example, world (10, 2) gives d = (0, 2), which turns back to
  // (2, 0) and is divided by 2 to give (1, 0).
  const Affine p = WorldOf(parent_);
  const Vec3 d = world - p.origin;
  // Inverse rotation, then inverse scale (a zero scale keeps the axis at 0).
  const float rx = p.cosR * d.x + p.sinR * d.y;
  const float ry = -p.sinR * d.x + p.cosR * d.y;
  localPosition = {p.scale.x != 0 ? rx / p.scale.x : 0.0f, p.scale.y != 0 ? ry / p.scale.y : 0.0f,
                   p.scale.z != 0 ? d.z / p.scale.z : 0.0f};
}

}  // namespace tavlo
