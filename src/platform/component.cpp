/*
 * Switches a component on and off and hands its coroutines to the engine's scheduler, filed under
 * the component that started them.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Platform {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes, as the component isn't active either way.
  if (!game_object_->activeInHierarchy()) return;
  if (enabled)
    engine().Enable(this);
  else
    engine().Disable(this, false);
}

void Component::SetUpdateWanted(bool wanted) {
  if (update_unwanted_ == !wanted) return;
  update_unwanted_ = !wanted;
  // Before the component is added there is no object to reach the engine through, so only the flag
  // is kept.
  if (game_object_ && alive()) engine().RefreshFrameWork(this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!alive()) return 0;
  if (!game_object_->activeInHierarchy()) {
    // An inactive object runs no routine; say so, or the caller waits for nothing.
    Log::Error(Format("Coroutine couldn't be started because the game object '{0}' is inactive",
                      game_object_->name()));
    return 0;
  }
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  // StartCoroutine returns 0 when nothing was started.
  if (id) engine().routines().Stop(id);
}

void Component::StopAllCoroutines() { engine().routines().StopAll(this); }

}  // namespace Platform
