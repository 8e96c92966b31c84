#pragma once
// Counts outstanding "please wait" requests and logs each change. It never shows or hides
// its root itself: the scene decides when the spinner under it appears.
#include "core/mono_cache.h"
#include "platform/handle.h"

namespace Client::Base::UI {

class WaitRequestUI : public MonoCache {
 public:
  inline static WaitRequestUI* Instance = nullptr;

  void SetRootObject(Platform::GameObject* root) { root_object_.Reset(root); }

  // The root is shown.
  bool IsShow() const;
  // Counts one request (true) or one answered request (false); the count never drops
  // below zero.
  void Show(bool show);

  int requestCount() const { return request_count_; }

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override;

 private:
  Platform::Handle<Platform::GameObject> root_object_;
  int request_count_ = 0;
};

}  // namespace Client::Base::UI
