#include "platform/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {
// The newest engine alive; each engine links to the one made before it.
Engine* current_engine = nullptr;
// The newest engine alive, whichever engine's Frame is running.
Engine* newest_engine = nullptr;
}  // namespace

Engine::Engine(std::uint64_t seed) : routines_(time_), scenes_(*this), random_(seed) {
  previous_ = newest_engine;
  newest_engine = this;
  current_engine = this;
  // The destroy lists trade places at every flush: both start with room for a busy frame.
  for (auto* list : {&destroy_objects_, &flushing_objects_}) list->reserve(kDestroyRoom);
  for (auto* list : {&destroy_components_, &flushing_components_}) list->reserve(kDestroyRoom);
  destroying_children_.reserve(kDestroyRoom);
}

Engine::~Engine() {
  tearing_down_ = true;
  scenes_.UnloadAllNow();
  // Whatever is left (objects made outside any scene).
  for (auto& object : objects_)
    if (object->alive() && !object->transform().parent()) DestroyNow(object.get());
  // Objects go before systems, so component destructors still run while the systems exist.
  objects_.clear();
  systems_.clear();
  // Engines may end in any order: this one leaves the chain wherever it is in it, and no
  // pointer to it stays behind.
  if (newest_engine == this) {
    newest_engine = previous_;
  } else {
    for (Engine* later = newest_engine; later; later = later->previous_)
      if (later->previous_ == this) {
        later->previous_ = previous_;
        break;
      }
  }
  if (current_engine == this) current_engine = newest_engine;
}

Engine& Engine::Current() {
  if (!current_engine) {
    std::fputs("volley: no engine is running (an engine must exist before anything is registered or built)\n",
               stderr);
    std::abort();
  }
  return *current_engine;
}

Engine* Engine::CurrentOrNull() { return current_engine; }

// The object is owned by the list before it is parented, and the returned reference survives
// growth of that list because each object has its own allocation. A scene under construction wins
// over the parent's scene.
GameObject& Engine::CreateGameObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  objects_.push_back(std::move(owned));
  if (SceneData* building = scenes_.Building())
    object.scene_ = building;
  else if (parent)
    object.scene_ = parent->scene_;
  else
    object.scene_ = scenes_.ActiveSceneData();
  if (parent) object.transform().SetParent(&parent->transform());
  return object;
}

// Builds nest: only the outermost one wakes the batch, so an inner builder's components wait as
// well. Every Awake in the batch runs before the first OnEnable, which lets OnEnable rely on its
// siblings being awake.
void Engine::Build(const std::function<void()>& builder) {
  ++build_depth_;
  builder();
  if (--build_depth_ > 0) return;
  std::vector<Component*> batch;
  // The list is emptied before any callback, so a Build started from an Awake collects its own
  // batch instead of growing the one being walked.
  batch.swap(pending_awake_);
  for (Component* c : batch)
    if (c->alive()) WakeUp(c);
  for (Component* c : batch)
    if (c->alive()) Enable(c);
}

void Engine::Register(Component* component) {
  component->registry_index_ = components_.size();
  components_.push_back(component);
  RefreshFrameWork(component);
  if (build_depth_ > 0) {
    pending_awake_.push_back(component);
    return;
  }
  WakeUp(component);
  Enable(component);
}

void Engine::WakeUp(Component* component) {
  if (component->awoken_) return;
  // Set before the call, so a nested wake-up cannot run Awake twice.
  component->awoken_ = true;
  component->Awake();
}

// The notified flag pairs the callbacks: OnEnable runs once per activation, and OnDisable only
// follows an OnEnable that happened. A component that is not yet awake is passed over here.
void Engine::Enable(Component* component) {
  if (!component->awoken_ || component->enabled_notified_ || !component->alive()) return;
  if (!component->enabled_ || !component->gameObject().activeInHierarchy()) return;
  component->enabled_notified_ = true;
  component->OnEnable();
}

void Engine::Disable(Component* component, bool stop_routines) {
  // Routines stop even when OnEnable was never delivered, as this comes ahead of the flag check.
  if (stop_routines) routines_.StopAll(component);
  if (!component->enabled_notified_) return;
  component->enabled_notified_ = false;
  component->OnDisable();
}

// Only queues the object: it stays alive and usable until the flush, and repeated requests are
// ignored.
void Engine::Destroy(GameObject* object) {
  if (!object || !object->alive() || object->destroy_requested_) return;
  object->destroy_requested_ = true;
  destroy_objects_.push_back(object);
}

void Engine::Destroy(Component* component) {
  // Once only: the flush frees the component, so a second entry would point at freed memory.
  if (!component || !component->alive() || component->destroy_requested_) return;
  component->destroy_requested_ = true;
  destroy_components_.push_back(component);
}

void Engine::DestroyComponentNow(Component* component) {
  if (!component->alive()) return;
  Disable(component, true);
  if (component->awoken_) component->OnDestroy();
  routines_.StopAll(component);
  component->MarkDead();
  component->gameObject().ForgetComponentLookups();
  RefreshFrameWork(component);
  if (component->registry_index_ < components_.size() && components_[component->registry_index_] == component) {
    components_[component->registry_index_] = nullptr;
    ++component_holes_;
  }
}

void Engine::DestroyNow(GameObject* object) {
  if (!object->alive()) return;
  object->destroy_requested_ = true;
  // The children as they stand now, on a stack shared by the nested calls: each call reads
  // its own stretch by index and gives it back.
  const std::size_t first = destroying_children_.size();
  const std::vector<Transform*>& children = object->transform().children();
  destroying_children_.insert(destroying_children_.end(), children.begin(), children.end());
  const std::size_t end = destroying_children_.size();
  for (std::size_t i = first; i < end; ++i) DestroyNow(&destroying_children_[i]->gameObject());
  destroying_children_.resize(first);
  for (size_t i = 0; i < object->components_.size(); ++i) DestroyComponentNow(object->components_[i].get());
  object->MarkDead();
  ++dead_objects_;
}

// The first pass takes the scene's roots with everything beneath them. The second takes objects of
// this scene still alive because they hang under another scene's object.
void Engine::DestroySceneObjects(SceneData* scene) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    if (object->alive() && object->scene_ == scene && !object->transform().parent()) DestroyNow(object);
  }
  // Children parented into another scene's objects go with that scene; the rest go now.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    if (object->alive() && object->scene_ == scene) DestroyNow(object);
  }
  // The dead are freed by the frame's own flush, not here: a scene can go while one of its
  // components is still running (an Update that loads a scene at once), and the loop may
  // be walking the component list.
}

void Engine::FlushDestroyed() {
  while (!destroy_objects_.empty() || !destroy_components_.empty()) {
    // Destroying may ask for more: those go to the emptied lists for the next round.
    flushing_objects_.clear();
    flushing_objects_.swap(destroy_objects_);
    flushing_components_.clear();
    flushing_components_.swap(destroy_components_);
    for (Component* c : flushing_components_)
      if (c->alive()) {
        DestroyComponentNow(c);
        auto& list = c->gameObject().components_;
        std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
      }
    for (GameObject* o : flushing_objects_)
      if (o->alive()) DestroyNow(o);
  }
  flushing_objects_.clear();
  flushing_components_.clear();
  // Detach and free the dead. Parents detach their dead children first. Most frames have
  // none, and then the objects are not visited at all.
  if (dead_objects_ > 0) {
    for (const auto& object : objects_)
      if (!object->alive()) {
        object->transform().DetachFromParent();
        for (Transform* child : object->transform().children()) {
          child->parent_ = nullptr;
          child->ForgetWorld();
        }
        object->transform().children_.clear();
      }
    std::erase_if(objects_, [](const auto& o) { return !o->alive(); });
    dead_objects_ = 0;
  }
  if (component_holes_ > 64 && component_holes_ * 2 > components_.size()) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registry_index_ = i;
    component_holes_ = 0;
  }
  if (frame_work_holes_ > 64 && frame_work_holes_ * 2 > frame_work_.size()) CompactFrameWork();
}

bool Engine::HasFrameWork(const Component& c) {
  if (!c.alive()) return false;
  const bool start = !c.started_ && (c.frame_hooks_ & Component::kStartHook);
  const bool update = (c.frame_hooks_ & Component::kUpdateHook) && !c.update_unwanted_;
  return start || update || (c.frame_hooks_ & Component::kLateUpdateHook);
}

void Engine::RefreshFrameWork(Component* component) {
  const bool listed = component->frame_index_ != Component::kNotInFrame;
  if (HasFrameWork(*component) == listed) return;
  if (listed) {
    frame_work_[component->frame_index_] = nullptr;
    component->frame_index_ = Component::kNotInFrame;
    ++frame_work_holes_;
    return;
  }
  // In creation order. A new component goes at the end; only one whose Update is wanted
  // again can land further in.
  std::size_t at = frame_work_.size();
  while (at > 0 && (!frame_work_[at - 1] || frame_work_[at - 1]->registry_index_ > component->registry_index_)) --at;
  frame_work_.insert(frame_work_.begin() + static_cast<std::ptrdiff_t>(at), component);
  for (std::size_t i = at; i < frame_work_.size(); ++i)
    if (frame_work_[i]) frame_work_[i]->frame_index_ = i;
  // A pass that has gone by the place does not come back to it, as in a pass over every
  // component; one that has not reached it visits it.
  if (frame_cursor_ != kNoPass && at <= frame_cursor_) ++frame_cursor_;
}

void Engine::CompactFrameWork() {
  std::erase(frame_work_, nullptr);
  for (std::size_t i = 0; i < frame_work_.size(); ++i) frame_work_[i]->frame_index_ = i;
  frame_work_holes_ = 0;
}

template <typename Visit>
void Engine::VisitFrameWork(std::size_t registered, Visit&& visit) {
  // By index: a visit may add components (they wait for the next pass) or take some out.
  for (frame_cursor_ = 0; frame_cursor_ < frame_work_.size(); ++frame_cursor_) {
    Component* c = frame_work_[frame_cursor_];
    if (!c) continue;
    if (c->registry_index_ >= registered) break;
    visit(c);
  }
  frame_cursor_ = kNoPass;
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachGameObjectWithTag(tag, [&](GameObject* o) { out.push_back(o); });
  return out;
}

// Time short of a full step carries over: with a step of 0.02, a frame of 0.05 runs two steps and
// keeps 0.01.
void Engine::StepPhysics() {
  time_.physicsAccumulator += time_.deltaTime;
  // A small tolerance keeps a frame of exactly one step from rounding down to none.
  while (time_.physicsAccumulator + 1e-7 >= time_.fixedDeltaTime) {
    time_.physicsAccumulator -= time_.fixedDeltaTime;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    ++time_.physicsStepCount;
    routines_.ResumePhysicsStep();
    onPhysicsStep.Raise();
  }
}

void Engine::RunStartAndUpdate() {
  // Components made during this step wait for the next frame, Start and Update alike.
  const size_t registered = components_.size();
  VisitFrameWork(registered, [this](Component* c) {
    if (!c->started_ && c->awoken_ && c->alive() && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
      RefreshFrameWork(c);  // one with nothing but a Start leaves the list
    }
  });
  VisitFrameWork(registered, [](Component* c) {
    if ((c->frame_hooks_ & Component::kUpdateHook) && !c->update_unwanted_ && c->started_ && c->alive() &&
        c->isActiveAndEnabled())
      c->Update();
  });
}

void Engine::RunLateUpdate() {
  VisitFrameWork(components_.size(), [](Component* c) {
    if ((c->frame_hooks_ & Component::kLateUpdateHook) && c->started_ && c->alive() && c->isActiveAndEnabled())
      c->LateUpdate();
  });
}

void Engine::Frame(float real_seconds) {
  // Restored at the end, so one engine's frame can run inside another's.
  Engine* const outer = current_engine;
  current_engine = this;
  ++time_.frameCount;
  time_.unscaledDeltaTime = real_seconds;
  time_.unscaledTime += real_seconds;
  // The cap applies before the scale: 0.5 real seconds with a cap of 0.1 and a scale of 2 give
  // 0.2, while unscaled time advances the full 0.5.
  time_.deltaTime = std::min(real_seconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  input_.BeginFrame();
  scenes_.ProcessRequests();
  StepPhysics();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->DispatchPointer();
  RunStartAndUpdate();
  routines_.ResumeFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
  RunLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeDestroy();
  FlushDestroyed();
  current_engine = outer;
}

void Engine::Redraw() {
  Engine* const outer = current_engine;
  current_engine = this;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();
  current_engine = outer;
}

void Engine::NotifyPause(bool paused) {
  if (pauseNotificationsMuted) return;
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Being awake is enough here, so a component can hear of a pause before its Start.
    if (c && c->alive() && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

void Engine::NotifyQuit() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->alive() && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
  }
}

// ---- static facades

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Negative scales become zero. The new scale shows from the next frame, as this frame's delta is
// already computed.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace Platform
