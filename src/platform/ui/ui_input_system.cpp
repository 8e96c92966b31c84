/*
 * Routes a frame's pointer events and typing to the components that handle them. Each pointer
 * event is raycast to the topmost graphic, and a press goes to the nearest fitting object at or
 * above it, which is remembered in press_ until the release. Typing is handed out after the
 * pointer events, to the field in text_focus_. Handlers run in the middle of all this and may move
 * the focus or destroy objects, so shared state is kept in handles and read again after calls.
 */
#include "platform/ui/ui_input_system.h"

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_raycaster.h"

namespace Platform {
namespace {

template <typename Handler>
bool Handles(const GameObject& object) {
  if (!object.alive() || !object.activeInHierarchy()) return false;
  for (const auto& component : object.components())
    if (component->alive() && component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  return false;
}

// The object itself or its nearest ancestor that handles the event.
template <typename Handler>
GameObject* HandlerAbove(GameObject* object) {
  // Lets a press on a label inside a button reach the button.
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (Handles<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every handling component of the object, in order. A handler may deactivate or
// destroy the object, or add components; what is left when each turn comes is checked then.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
  if (!object) return;
  const Handle<GameObject> alive(object);
  // Taken before the first call, so a component added by a handler does not receive the event that
  // added it.
  const std::size_t count = object->components().size();
  for (std::size_t i = 0; i < count && alive && i < object->components().size(); ++i) {
    Component* component = object->components()[i].get();
    if (!component->alive() || !component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

}  // namespace

void UiInputSystem::DispatchPointer() {
  // Input a handler queues goes to the next frame's list, not this one.
  for (const PointerEvent& event : engine_.input().frameEvents()) Dispatch(event);
  // Comes after the pointer events so that a field clicked in this frame already receives this
  // frame's typing.
  DispatchTyping();
  InputState& input = engine_.input();
  // Read only now, since both clicks and typing can change which field holds the keyboard.
  TextField* field = text_focus_.get();
  input.textInputWanted = field != nullptr;
  if (field) {
    const Rect box = field->rectTransform().rect();
    input.textInputMin = field->rectTransform().LocalToScreen(box.min());
    input.textInputMax = field->rectTransform().LocalToScreen(box.max());
  }
}

void UiInputSystem::DispatchTyping() {
  for (const TextInputEvent& event : engine_.input().textEvents()) {
    // Looked up for each event: after a Tab, the rest of the frame's typing belongs to the next
    // field.
    TextField* field = text_focus_.get();
    if (event.kind == TextInputEvent::Kind::Edit && event.key == EditKey::Tab) {
      std::erase_if(text_fields_, [](const Handle<TextField>& f) { return !f; });
      // Stays 0 when no field has the keyboard, so Tab enters the first one. With three fields,
      // Tab in the first gives 1, and in the last gives 3, which is past the end: that field
      // commits and none takes over.
      std::size_t next = 0;
      for (std::size_t i = 0; field && i < text_fields_.size(); ++i)
        if (text_fields_[i].get() == field) next = i + 1;
      if (field) field->Blur(true);
      if (next < text_fields_.size() && text_fields_[next].get() != field) text_fields_[next]->Focus();
      continue;
    }
    if (field) field->Take(event);
  }
}

void UiInputSystem::SetTextFocus(TextField* field) {
  TextField* before = text_focus_.get();
  // Changed before the old field is blurred, so that its Blur no longer finds itself the holder
  // and leaves the new focus alone.
  text_focus_ = field;
  if (before && before != field) before->Blur(true);
}

void UiInputSystem::AddTextField(TextField* field) {
  // Keeps a field listed once; enabling it again moves it to the end of the Tab order.
  RemoveTextField(field);
  text_fields_.emplace_back(field);
}

void UiInputSystem::RemoveTextField(TextField* field) {
  std::erase_if(text_fields_, [field](const Handle<TextField>& f) { return !f || f.get() == field; });
}

void UiInputSystem::Dispatch(const PointerEvent& event) {
  Graphic* hit = UiRaycaster::RaycastTop(engine_, event.position);
  GameObject* over = hit ? &hit->gameObject() : nullptr;
  // Updated for every phase, and the only effect of a Move.
  hover_ = over;

  PointerEventData data;
  data.position = event.position;
  data.pointerCurrentRaycast = over;

  switch (event.phase) {
    case PointerPhase::Down: {
      // A second press without a release (a lost event): the first press ends without a click.
      if (GameObject* earlier = down_ ? press_.get() : nullptr) {
        PointerEventData release = data;
        release.pressPosition = press_position_;
        release.pointerPress = earlier;
        Send<PointerUpHandler>(earlier, [&](PointerUpHandler& h) { h.OnPointerUp(release); });
      }
      down_ = true;
      press_position_ = event.position;
      data.pressPosition = event.position;
      // A press handler anywhere above wins over a nearer object that handles only clicks; the
      // second search serves objects such as text fields when there is none.
      GameObject* target = HandlerAbove<PointerDownHandler>(over);
      if (!target) target = HandlerAbove<PointerClickHandler>(over);
      // A press away from the field holding the keyboard ends its typing.
      if (TextField* typing = text_focus_.get(); typing && &typing->gameObject() != target) typing->Blur(true);
      press_ = target;
      data.pointerPress = target;
      if (target && Handles<PointerDownHandler>(*target))
        Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case PointerPhase::Up: {
      // A release without a known press is ignored.
      if (!down_) break;
      down_ = false;
      data.pressPosition = press_position_;
      GameObject* pressed = press_.get();
      // Forgotten before the handlers run, so the finished press is not seen as still held.
      press_ = nullptr;
      if (!pressed) break;
      data.pointerPress = pressed;
      Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
      // A click needs the release to resolve to the pressed object, not to the same graphic:
      // pressing a button's label and releasing on its background still counts, while sliding off
      // the button does not.
      if (Handle<GameObject>(pressed) && HandlerAbove<PointerClickHandler>(over) == pressed)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
      break;
    }
    case PointerPhase::Move: break;
  }
}

}  // namespace Platform
