/*
 * Holds the node trees, wakes their components and advances everything by one frame per Step. The
 * trees own nodes and components through unique pointers; components_ is a flat list of raw
 * pointers that sets the update order. Destroy only marks and queues an object, and
 * RunPendingDestroys later runs its end hooks and frees it, so raw pointers stay usable until
 * then. A scene load takes the same path for the old roots, then runs the builder inside a
 * BuildBatch.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace tavlo {

Scene::Scene() = default;

Scene::~Scene() {
  // End every routine before the components that own them go away, then tear the
  // trees down with their end hooks so services can clear their Instance pointers.
  routines_.StopAll();
  inFrame_ = true;
  for (auto& root : roots_) {
    root->MarkDestroyed();
  }
  for (auto& root : roots_) CallEndHooks(root.get());
  roots_.clear();
  components_.clear();
}

void Scene::RegisterScene(std::string sceneName, std::function<void(Scene&)> build) {
  sceneBuilders_[std::move(sceneName)] = std::move(build);
}

bool Scene::LoadScene(std::string sceneName) {
  if (!sceneBuilders_.count(sceneName)) {
    log_.Error("cannot load scene \"" + sceneName + "\": no such scene");
    return false;
  }
  // The first request stands until RunPendingLoad takes it; even a repeat of the same name is
  // refused.
  if (!pendingLoad_.empty()) {
    log_.Warning("scene \"" + sceneName + "\" was asked for while \"" + pendingLoad_ +
                 "\" is already loading; the second request is ignored");
    return false;
  }
  pendingLoad_ = std::move(sceneName);
  return true;
}

bool Scene::LoadSceneNow(const std::string& sceneName) {
  if (!sceneBuilders_.count(sceneName)) {
    log_.Error("cannot load scene \"" + sceneName + "\": no such scene");
    return false;
  }
  // Replaces a request that is still waiting, which is then not loaded.
  pendingLoad_ = sceneName;
  RunPendingLoad();
  return true;
}

Node* Scene::CreateNode(std::string nodeName, Node* parent) {
  auto node = std::make_unique<Node>(*this, std::move(nodeName));
  Node* raw = node.get();
  // A dead parent counts as none: the new node becomes a root instead of joining a tree that is
  // about to be freed.
  if (parent && parent->IsAlive()) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(node));
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(std::move(node));
  }
  return raw;
}

Node* Scene::Instantiate(std::string_view templateName, Node* parent) {
  const Templates::Builder* builder = templates_.Find(templateName);
  if (!builder) {
    log_.Error("no object template named \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  // Closes after the builder returns, so the caller receives a node whose components have been
  // woken, unless an outer batch is still open.
  BuildBatch batch(*this);
  return (*builder)(*this, parent);
}

void Scene::DontDestroyOnLoad(Node* node) {
  if (!node || !node->IsAlive()) return;
  // RunPendingLoad checks kept_ on roots only, so a child must leave its parent to survive a load.
  if (node->parent_) node->SetParent(nullptr, true);
  node->kept_ = true;
}

void Scene::RegisterComponent(Component* c) {
  components_.push_back(c);
  if (batchDepth_ > 0)
    pendingCreated_.push_back(c);
  else
    Awaken(c);
}

// A batch that closes inside a Created hook enters this function again, wakes the whole list and
// clears it. The outer loop then finds size 0 and stops, and the created_ check in Awaken skips
// components already woken.
void Scene::FlushCreated() {
  // Awaken may create more components; they are appended and handled in this loop.
  for (size_t i = 0; i < pendingCreated_.size(); ++i) Awaken(pendingCreated_[i]);
  pendingCreated_.clear();
}

void Scene::Awaken(Component* c) {
  if (!c->IsAlive() || c->created_) return;
  // Set before the hook, so a nested flush during Created cannot wake this component twice.
  c->created_ = true;
  c->Created();
  // A change of active state inside Created may already have led to Enabled through
  // OnActiveChanged; the flag keeps it to one call.
  if (c->IsActiveAndEnabled() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->Enabled();
  }
}

void Scene::OnActiveChanged(Component* c) {
  if (!c->created_ || !c->IsAlive()) return;
  const bool active = c->IsActiveAndEnabled();
  if (active && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->Enabled();
  } else if (!active && c->enabledCalled_) {
    c->enabledCalled_ = false;
    // Enabling the component again calls Enabled but does not bring these routines back.
    routines_.StopOwnedBy(c);
    c->Disabled();
  }
}

void Scene::Destroy(Node* node) {
  // A second Destroy of the same node stops here, so a node is queued once.
  if (!node || !node->IsAlive()) return;
  node->MarkDestroyed();
  pendingNodeDestroys_.push_back(node);
  componentsDirty_ = true;
}

void Scene::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  routines_.StopOwnedBy(c);
  calls_.CancelAll(c);
  c->MarkDead();
  pendingComponentDestroys_.push_back(c);
  componentsDirty_ = true;
}

void Scene::CallEndHooks(Component* c) {
  // A component destroyed before its batch closed never had Created, so it gets no end hooks
  // either.
  if (!c->created_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->Disabled();
  }
  c->Destroyed();
  c->created_ = false;  // each end hook runs once
}

void Scene::CallEndHooks(Node* node) {
  // A node's own components come before those of its children. Indexes are used because a hook may
  // add to these lists while they are walked.
  for (size_t i = 0; i < node->components_.size(); ++i) CallEndHooks(node->components_[i].get());
  for (size_t i = 0; i < node->children_.size(); ++i) CallEndHooks(node->children_[i].get());
}

std::unique_ptr<Node> Scene::TakeNode(Node* node) {
  auto& list = node->parent_ ? node->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == node) {
      // Ownership moves out before the erase, which would otherwise free the node.
      std::unique_ptr<Node> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::DestroyNow(Node* node) {
  // Hooks run while the node is still linked, so they can reach its parent and children.
  CallEndHooks(node);
  std::unique_ptr<Node> owned = TakeNode(node);
  // `owned` is freed here, with its subtree.
}

void Scene::RunPendingDestroys() {
  // End hooks may destroy more objects; keep going until nothing is pending.
  while (!pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Both lists are taken over first, so objects destroyed by a hook go into fresh lists and are
    // handled in the next round.
    auto comps = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    auto nodes = std::move(pendingNodeDestroys_);
    pendingNodeDestroys_.clear();

    for (Component* c : comps) CallEndHooks(c);
    // Drop the scene's list entries before any memory goes.
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(pendingCreated_, [](Component* c) { return !c->IsAlive(); });
    // A component whose node is also going is freed with the node.
    for (Component* c : comps) {
      Node* n = c->node_;
      if (!n->IsAlive()) continue;
      std::erase_if(n->components_,
                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Node* n : nodes) {
      // A node under another destroyed node in this batch may already be gone with it.
      bool underOther = false;
      for (Node* other : nodes)
        if (other != n && n->IsDescendantOf(other)) underOther = true;
      if (underOther) {
        // The memory goes with the other node. Running the hooks here clears created_, so the
        // other node's pass over its subtree does not run them again.
        CallEndHooks(n);
        continue;
      }
      DestroyNow(n);
    }
  }
  componentsDirty_ = false;
}

void Scene::RunPendingLoad() {
  if (pendingLoad_.empty()) return;
  const std::string target = std::move(pendingLoad_);
  // Emptied before any hook or builder runs, so a LoadScene made by one of them is accepted and
  // waits for the next load.
  pendingLoad_.clear();
  const bool wasInFrame = inFrame_;
  inFrame_ = true;
  for (auto& root : roots_)
    if (!root->kept_ && root->IsAlive()) Destroy(root.get());
  // The old scene's end hooks finish before the builder adds anything.
  RunPendingDestroys();
  inFrame_ = wasInFrame;
  name_ = target;
  auto it = sceneBuilders_.find(target);
  // Closes when this function returns, so Created hooks run after the builder has finished and can
  // find its nodes.
  BuildBatch batch(*this);
  it->second(*this);
}

Node* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

namespace {

void CollectTagged(const Node* n, std::string_view tag, std::vector<Node*>& out) {
  // An inactive node hides its whole subtree from the search.
  if (!n->IsAlive() || !n->activeInHierarchy()) return;
  if (n->tag == tag) out.push_back(const_cast<Node*>(n));
  for (auto& c : n->children()) CollectTagged(c.get(), tag, out);
}

const Node* FindNamed(const Node* n, std::string_view name) {
  if (!n->IsAlive() || !n->activeInHierarchy()) return nullptr;
  // A parent is tested before its children, so the first match in tree order wins.
  if (n->name == name) return n;
  for (auto& c : n->children())
    if (const Node* f = FindNamed(c.get(), name)) return f;
  return nullptr;
}

}  // namespace

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (auto& root : roots_) CollectTagged(root.get(), tag, out);
  return out;
}

Node* Scene::FindNode(std::string_view nodeName) const {
  for (auto& root : roots_)
    if (const Node* f = FindNamed(root.get(), nodeName)) return const_cast<Node*>(f);
  return nullptr;
}

void Scene::Step(double deltaSeconds) {
  if (deltaSeconds < 0.0) deltaSeconds = 0.0;
  inFrame_ = true;
  // Raised before routines are tested, because waits begun last frame need a count greater than
  // their own.
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(deltaSeconds);
  time_.deltaTime = static_cast<float>(deltaSeconds * time_.timeScale);
  time_.unscaledTime += deltaSeconds;
  // At timeScale 0.5 a step of 0.1 adds 0.05 here and 0.1 to unscaledTime. At 0 this clock stands
  // still, though Update still runs.
  time_.time += deltaSeconds * time_.timeScale;

  // 1. Input.
  auto events = std::move(pointerQueue_);
  // Events queued by a handler land in the emptied queue and go out next frame.
  pointerQueue_.clear();
  for (const PointerEvent& e : events) OnPointer.Invoke(e);

  // 2. Update, in creation order; components created during the pass wait a frame.
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->created_ || !c->IsActiveAndEnabled()) continue;
    // Start comes right before the first Update and may disable or destroy its component, hence
    // the second check.
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }

  // 3. Routines, 4. scheduled calls.
  routines_.ResumeDue();
  calls_.FireDue();

  // 5. Late update.
  const size_t m = components_.size();
  for (size_t i = 0; i < m && i < components_.size(); ++i) {
    Component* c = components_[i];
    // Components created during the update pass are in the list by now, but started_ keeps them
    // out until they have had Start.
    if (c->created_ && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
  }

  // 6. End-of-frame routines, 7. destroys, 8. a scene load.
  routines_.ResumeEndOfFrame();
  RunPendingDestroys();
  // Comes after the destroys and before the draw, so a newly built scene is drawn in this same
  // frame.
  RunPendingLoad();
  inFrame_ = false;

  // 9. Draw.
  if (drawEnabled) OnDraw.Invoke();
}

}  // namespace tavlo
