#pragma once
// Screens that write every call the registries make into one shared journal, so a test
// reads the exact order of calls across several screens.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "screen_framework/background_ui_base.h"
#include "screen_framework/page_ui_base.h"
#include "screen_framework/popup_ui_base.h"

namespace ScreenTest {

// Three distinct keys, enough to register several screens of one sort side by side.
enum class Kind { A = 0, B = 1, C = 2 };

using Journal = std::vector<std::string>;

template <typename Base>
class Recording : public Base {
 public:
  // Must run before the first recorded call, since Note writes through the journal pointer without
  // a check. The journal is borrowed and has to outlive the screen.
  void Setup(Kind kind, std::string name, Journal* journal) {
    kind_ = kind;
    name_ = std::move(name);
    journal_ = journal;
  }
  Kind Type() const override { return kind_; }
  void Init() override { Note("Init"); }
  void UnInit() override { Note("UnInit"); }
  void Deactive() override { Note("Deactive"); }
  void MoveFrame() override { Note("MoveFrame"); }
  void Refresh() override { Note("Refresh"); }

 protected:
  // A screen named "a" that receives Init adds the entry "a.Init".
  void Note(const std::string& call) { journal_->push_back(name_ + "." + call); }

 private:
  Kind kind_ = Kind::A;
  std::string name_;
  Journal* journal_ = nullptr;
};

class RecordingPage : public Recording<Client::Base::UI::PageUI<Kind>> {
 public:
  void Active(Client::Base::UI::PageEventListener* listener) override {
    last_listener = listener;
    Note("Active");
  }
  Client::Base::UI::PageEventListener* last_listener = nullptr;
};

class RecordingPopup : public Recording<Client::Base::UI::PopupUI<Kind>> {
 public:
  void Active(const Client::Base::Params& param) override {
    // The fallback of -1 lets a test tell a missing "coin_count" from a count of 0.
    last_coin_count = param.Get<int>("coin_count", -1);
    Note("Active");
  }
  int last_coin_count = -1;
};

class RecordingBackground : public Recording<Client::Base::UI::BackgroundUI<Kind>> {
 public:
  void Active() override { Note("Active"); }
  void ChangedOrientation(Platform::ScreenOrientation orientation) override {
    last_orientation = orientation;
    Note("ChangedOrientation");
  }
  Platform::ScreenOrientation last_orientation = Platform::ScreenOrientation::Portrait;
};

template <typename Screen>
Screen& MakeScreen(Platform::Engine& engine, Kind kind, const std::string& name, Journal* journal) {
  auto& screen = engine.CreateGameObject(name).AddComponent<Screen>();
  screen.Setup(kind, name, journal);
  return screen;
}

}  // namespace ScreenTest
