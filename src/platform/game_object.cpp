/*
 * Passes changes on one scene object on to its components and descendants. An object counts as
 * active in the hierarchy when its own flag is set and its parent, if it has one, is active there
 * too. SetActive and a change of parent both go through RefreshActiveInHierarchy, which stores
 * that result and walks further down only where it changed.
 */
#include "platform/game_object.h"

#include "platform/component.h"
#include "platform/engine.h"

namespace Platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (const auto& c : components_)
    if (c->alive()) c->OnLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frame_hooks) {
  Component* raw = component.get();
  raw->game_object_ = this;
  raw->frame_hooks_ = frame_hooks;
  components_.push_back(std::move(component));
  // Must come before Register: a remembered "none" for this type would hide the new component from
  // lookups made while it is registered.
  ForgetComponentLookups();
  engine_.Register(raw);
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActiveInHierarchy(true);
}

void GameObject::OnParentChanged() {
  const Transform* parent = transform_.parent();
  if (parent) {
    // An object taken off its parent skips this and keeps the scene it was in.
    SceneData* scene = parent->gameObject().scene_;
    // Children move with their parent into its scene.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = scene;
      for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
    }
  }
  RefreshActiveInHierarchy(true);
}

void GameObject::RefreshActiveInHierarchy(bool notify) {
  const Transform* parent = transform_.parent();
  const bool now = active_self_ && (!parent || parent->gameObject().active_in_hierarchy_);
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (notify && !destroy_requested_) {
    // By index, with the size read anew each round, because a hook may add a component and move
    // the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->alive()) continue;
      if (now)
        engine_.Enable(c);
      else
        engine_.Disable(c);
    }
  }
  // Over a copy, since an OnEnable may reparent. The copy lives in the engine's scratch
  // list, which nested calls extend and give back: no frame allocates for it.
  const std::vector<Transform*>& children = transform_.children();
  if (children.empty()) return;
  std::vector<Transform*>& scratch = engine_.child_scratch_;
  // With 2 entries already there and 3 children, this call reads entries 2 to 4, then cuts the
  // list back to 2.
  const std::size_t begin = scratch.size();
  scratch.insert(scratch.end(), children.begin(), children.end());
  const std::size_t end = scratch.size();
  for (std::size_t i = begin; i < end; ++i) scratch[i]->gameObject().RefreshActiveInHierarchy(notify);
  scratch.resize(begin);
}

}  // namespace Platform
