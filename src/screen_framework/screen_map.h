#pragma once
// The parts shared by the page, popup and background managers: screens keyed by their
// Type, kept in registration order, and the one shown. A registry holds a handful of
// screens, so a short list searched from the front beats a tree, and it keeps the order.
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

// A manager's screens: the list its scene hands it, then the registry made from that list.
template <typename TYPE, typename SCREEN>
class ScreenRegistry : public ScreenMap<TYPE, SCREEN> {
 public:
  void SetTempList(std::vector<SCREEN*> screens) {
    temp_list_.clear();
    for (SCREEN* screen : screens) AddTemp(screen);
  }
  void AddTemp(SCREEN* screen) { temp_list_.emplace_back(screen); }

  // Registers the listed screens, then initialises each in registration order. False
  // (logged) when two screens share a Type; then none is initialised.
  bool Init(std::string_view registry) {
    if (!this->Register(temp_list_, registry)) return false;
    this->ForEach([](SCREEN& screen) { screen.Init(); });
    return true;
  }
  // Tears every registered screen down; `forget` empties the registry as well.
  void UnInit(bool forget) {
    this->ForEach([](SCREEN& screen) { screen.UnInit(); });
    if (forget) this->Clear();
  }

 private:
  std::vector<Platform::Handle<SCREEN>> temp_list_;
};

// The one screen of a registry shown at a time (pages, backgrounds), and the one before it.
template <typename TYPE, typename SCREEN>
class ShownScreen {
 public:
  void MoveFrame() {
    if (SCREEN* screen = curr_.get()) screen->MoveFrame();
  }
  bool IsShown(TYPE type) const {
    const SCREEN* screen = curr_.get();
    return screen && screen->Type() == type;
  }
  // Deactivates the current screen, which becomes the previous one, and activates `next`
  // with activate(next); showing the current screen again re-activates it. With no `next`
  // no screen is shown.
  template <typename Activate>
  SCREEN* Show(SCREEN* next, Activate&& activate) {
    SCREEN* previous = curr_.get();
    if (previous) previous->Deactive();
    prev_.Reset(previous);
    curr_.Reset(next);
    if (next) activate(*next);
    return curr_.get();
  }
  // Deactivates the current screen but keeps it as the current one (its MoveFrame still
  // runs, and the next Show deactivates it again); forgets the previous one.
  void Hide() {
    if (SCREEN* screen = curr_.get()) screen->Deactive();
    prev_.Reset();
  }
  SCREEN* prev() const { return prev_.get(); }
  SCREEN* curr() const { return curr_.get(); }

 private:
  Platform::Handle<SCREEN> prev_;
  Platform::Handle<SCREEN> curr_;
};

}  // namespace Client::Base::UI
