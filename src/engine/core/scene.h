#pragma once
// Scene: the world the game runs in. It owns the node trees, runs the frame in a fixed
// order, and loads named scenes at the end of a frame, keeping the nodes marked to
// survive. Nothing here reads the wall clock: the caller passes each frame's time.
//
// The frame: pointer events are dispatched; Update of every enabled component (creation
// order); routines resume (start order); scheduled calls that are due; LateUpdate;
// end-of-frame routines; pending destroys; a pending scene load; draw.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/pointer_event.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scheduled_calls.h"
#include "engine/core/templates.h"

namespace tavlo {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Log& log() { return log_; }
  RandomStreams& random() { return random_; }
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  Templates& templates() { return templates_; }
  RoutineScheduler& routines() { return routines_; }
  ScheduledCalls& calls() { return calls_; }

  // Named scenes. A load asked for during a frame happens at that frame's end; a second
  // request in the same frame is refused with a warning, so one frame never loads twice.
  void RegisterScene(std::string sceneName, std::function<void(Scene&)> build);
  bool LoadScene(std::string sceneName);
  // Loads at once; for start-up and tests, never from inside a frame.
  bool LoadSceneNow(const std::string& sceneName);
  const std::string& name() const { return name_; }
  const std::string& pendingLoad() const { return pendingLoad_; }

  // Nodes.
  Node* CreateNode(std::string nodeName, Node* parent = nullptr);
  Node* Instantiate(std::string_view templateName, Node* parent = nullptr);
  // The object is dead at once (handles read none, lookups skip it, its routines and
  // calls end); its end hooks run and its memory goes at the end of the frame.
  void Destroy(Node* node);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Node* node);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

  // Lookups skip destroyed objects, and inactive ones unless asked.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  Node* FindNode(std::string_view nodeName) const;

  // Frame.
  void Step(double deltaSeconds);
  void QueuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }
  Event<const PointerEvent&> OnPointer;
  Event<> OnDraw;
  bool drawEnabled = true;

  // Services the platform provides (store, language, audio, ...), found by type.
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // While a batch is open, new components get Created/Enabled only when the outermost
  // batch closes, so builders can set their fields first (as an editor would).
  class BuildBatch {
   public:
    explicit BuildBatch(Scene& s) : s_(s) { ++s_.batchDepth_; }
    ~BuildBatch() {
      if (--s_.batchDepth_ == 0) s_.FlushCreated();
    }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Scene& s_;
  };

  size_t ComponentCount() const { return components_.size(); }

 private:
  friend class Node;
  friend class Component;

  void RegisterComponent(Component* c);
  void FlushCreated();
  void Awaken(Component* c);
  void OnActiveChanged(Component* c);
  void RunPendingDestroys();
  void RunPendingLoad();
  void DestroyNow(Node* node);
  void CallEndHooks(Node* node);
  void CallEndHooks(Component* c);
  std::unique_ptr<Node> TakeNode(Node* node);

  Log log_;
  RandomStreams random_;
  FrameTime time_;
  Templates templates_;
  RoutineScheduler routines_{time_};
  ScheduledCalls calls_{time_};

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> pendingCreated_;
  std::vector<Node*> pendingNodeDestroys_;
  std::vector<Component*> pendingComponentDestroys_;
  bool componentsDirty_ = false;
  int batchDepth_ = 0;
  bool inFrame_ = false;

  std::unordered_map<std::string, std::function<void(Scene&)>> sceneBuilders_;
  std::string name_;
  std::string pendingLoad_;
  std::vector<PointerEvent> pointerQueue_;
  std::unordered_map<std::type_index, void*> services_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c->IsAlive() || (!includeInactive && !c->node().activeInHierarchy())) continue;
    if (T* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c->IsAlive() || (!includeInactive && !c->node().activeInHierarchy())) continue;
    if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace tavlo
