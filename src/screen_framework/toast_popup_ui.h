#pragma once
// A one-line message label. Showing a message only sets the text: when the toast's root
// appears is the scene's choice.
#include <string_view>

#include "core/mono_cache.h"
#include "platform/handle.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Client::Base::UI {

class ToastPopupUI : public MonoCache {
 public:
  inline static ToastPopupUI* instance = nullptr;

  void SetUp(Platform::GameObject* root, Platform::Text* message_text);
  void Show(std::string_view message);
  Platform::GameObject* rootObject() const { return root_object_.get(); }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Platform::Handle<Platform::GameObject> root_object_;
  Platform::Handle<Platform::Text> message_text_;
};

}  // namespace Client::Base::UI
