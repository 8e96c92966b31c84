#pragma once
// The registry part shared by the page, popup and background managers: screens keyed by
// their Type, kept in registration order. A registry holds a handful of screens, so a
// short list searched from the front beats a tree, and it keeps the order for free.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/handle.h"
#include "platform/log.h"

namespace Client::Base::UI {

template <typename TYPE, typename SCREEN>
class ScreenMap {
 public:
  // Adds the screens of `list` in order. A second screen with a Type already present is a
  // configuration error: it is reported and registration stops there, keeping the screens
  // added so far. An empty entry (a screen that is gone) is reported and skipped.
  bool Register(const std::vector<Platform::Handle<SCREEN>>& list, std::string_view registry) {
    for (const auto& handle : list) {
      SCREEN* screen = handle.get();
      if (!screen) {
        Platform::Log::Error(Platform::Format("[UI] {0}: an empty entry in the screen list is skipped", registry));
        continue;
      }
      const TYPE type = screen->Type();
      if (Find(type)) {
        Platform::Log::Error(Platform::Format("[UI] {0}: two screens of type {1} ({2}, {3})", registry,
                                              static_cast<long long>(type), Find(type)->gameObject().name(),
                                              screen->gameObject().name()));
        return false;
      }
      entries_.emplace_back(type, handle);
    }
    return true;
  }

  SCREEN* Find(TYPE type) const {
    for (const auto& [key, handle] : entries_)
      if (key == type) return handle.get();
    return nullptr;
  }

  std::size_t size() const { return entries_.size(); }

  // Calls f(SCREEN&) for every registered screen that still exists, in registration order.
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& entry : entries_)
      if (SCREEN* screen = entry.second.get()) f(*screen);
  }

  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<TYPE, Platform::Handle<SCREEN>>> entries_;
};

}  // namespace Client::Base::UI
