#include "platform/component.h"

#include "platform/engine.h"

namespace Platform {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!game_object_->activeInHierarchy()) return;
  if (enabled)
    engine().Enable(this);
  else
    engine().Disable(this, false);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!game_object_->activeInHierarchy() || !alive()) return 0;  // an inactive object runs no routine
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (id) engine().routines().Stop(id);
}

void Component::StopAllCoroutines() { engine().routines().StopAll(this); }

}  // namespace Platform
