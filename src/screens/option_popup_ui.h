#pragma once
// The options panel: the player's name on the ranking (a text field and a line that says
// where the name stands: saved, sent, refused and why), sound effects, music, vibration and
// reduce motion, each an on/off row, a line on what vibration does on a computer, and a
// close button.
// The rows show the option record when the panel opens; a switch reports its new value to
// the panel, which passes it to the opener's slot (the opener changes the record). A name
// committed in the field goes to the opener's slot the same way; the opener keeps it and
// tells the panel what came of it.
#include <functional>
#include <string>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/translation.h"
#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
class Image;
class Text;
class TextField;
class Toggle;
}  // namespace Platform

namespace Client::UI {

// One on/off row. The scene connects its switch to OnOptionToggle and the ready and toggle
// lists to whatever shows the switch position.
class Option_MenuItemUI : public Base::MonoCache {
 public:
  Platform::Event<> onReadyOn;
  Platform::Event<> onReadyOff;
  Platform::Event<> onToggleOn;
  Platform::Event<> onToggleOff;
  Platform::Event<bool> onChangeToggle;

  // Shows the stored value without reporting a change.
  void Init(bool on_off);
  void UnInit() {}
  void MoveFrame() {}
  // The switch was flipped by the player.
  void OnOptionToggle(bool toggle);
};

// The name: the field, its box (outlined while it holds the keyboard) and the line under it.
// While no refusal is shown, the line follows the ranking client (sending, sent, not sent).
class Option_NameUI : public Base::MonoCache {
 public:
  static constexpr const char* kCaption = Platform::TrMark("Your name on the ranking");
  static constexpr const char* kPlaceholder = Platform::TrMark("Type a name");
  static constexpr const char* kHint = Platform::TrMark("1 to 16 characters; no name is shown until you give one");
  static constexpr const char* kSavedHere = Platform::TrMark("Saved on this computer (no ranking server is set)");
  static constexpr const char* kWaiting = Platform::TrMark("Saved; it goes to the ranking server once it is reached");
  static constexpr const char* kSending = Platform::TrMark("Saved; sending it to the ranking server...");
  static constexpr const char* kSent = Platform::TrMark("Saved and shown on the ranking");
  static constexpr const char* kNotSent = Platform::TrMark("Saved, not sent yet: ");       // + why
  static constexpr const char* kServerRefused = Platform::TrMark("The server refused it: ");  // + its reason
  static constexpr const char* kNotSaved = Platform::TrMark("Not saved: ");                // + why

  void SetParts(Platform::TextField* field, Platform::Image* outline, Platform::Text* status);
  // Shows the stored name and where it stands; the caret blinks unless motion is reduced.
  void Init(bool reduce_motion);
  void SetReduceMotion(bool reduce_motion);
  // What came of a committed name: kept (error empty) or refused with why.
  void ShowResult(const std::string& kept, const std::string& error);
  void Update() override;

  Platform::TextField* field() const { return field_.get(); }
  Platform::Text* status() const { return status_.get(); }

 private:
  void ShowStatus(const std::string& text, bool bad);

  Platform::Handle<Platform::TextField> field_;
  Platform::Handle<Platform::Image> outline_;
  Platform::Handle<Platform::Text> status_;
  bool refused_ = false;  // a refusal stays on the line until the next name or Escape
};

class Option_MenuUI : public Base::MonoCache {
 public:
  void SetRows(Option_MenuItemUI* sound, Option_MenuItemUI* vibration, Option_MenuItemUI* music = nullptr,
               Option_MenuItemUI* reduce_motion = nullptr);
  // The sound row from the effects option, the vibration row from the vibration option.
  void Init();
  void UnInit() {}
  void MoveFrmae() {}

  Option_MenuItemUI* soundUI() const { return sound_ui_.get(); }
  Option_MenuItemUI* vibrationUI() const { return vibration_ui_.get(); }
  Option_MenuItemUI* musicUI() const { return music_ui_.get(); }

 private:
  Platform::Handle<Option_MenuItemUI> sound_ui_;
  Platform::Handle<Option_MenuItemUI> vibration_ui_;
  Platform::Handle<Option_MenuItemUI> music_ui_;
  Platform::Handle<Option_MenuItemUI> reduce_motion_ui_;
};

class OptionPopupUI : public PopupUI {
 public:
  std::function<void(bool)> onSoundOnOff;
  std::function<void(bool)> onVibrationOnOff;
  // The music row (the record's bgm option).
  std::function<void(bool)> onMusicOnOff;
  // The reduce motion row: on turns the field's flash, shake and particles off.
  std::function<void(bool)> onReduceMotionOnOff;
  // A name committed in the field (Enter, or a press elsewhere): the opener keeps it and
  // answers with ShowNameResult.
  std::function<void(const std::string&)> onNameSubmit;
  std::function<void()> onClose;

  // The panel wired as the game uses it, hidden until opened.
  static OptionPopupUI& Build(Platform::GameObject& parent);

  void SetMenu(Option_MenuUI* menu) { menu_ui_.Reset(menu); }
  Option_MenuUI* menuUI() const { return menu_ui_.get(); }
  void SetName(Option_NameUI* name) { name_ui_.Reset(name); }
  Option_NameUI* nameUI() const { return name_ui_.get(); }
  void ShowNameResult(const std::string& kept, const std::string& error);

  PopupUIType Type() const override { return PopupUIType::Option; }
  void Init() override { Deactive(); }
  void Active(const Base::Params& param) override;
  void Deactive() override;

  void OnSoundOnOff(bool on_off) { RunSlot(onSoundOnOff, on_off); }
  void OnVibrationOnOff(bool on_off) { RunSlot(onVibrationOnOff, on_off); }
  void OnMusicOnOff(bool on_off) { RunSlot(onMusicOnOff, on_off); }
  void OnReduceMotionOnOff(bool on_off);
  void OnNameSubmit(const std::string& name) { RunSlot<const std::string&>(onNameSubmit, name); }

  static constexpr const char* kVibrationNote =
      Platform::TrMark("Vibration: a short shake of the window, or a controller's rumble.");
  void OnCloseClick() { RunSlot(onClose); }
  void OnEscape() override { OnCloseClick(); }
  void OnEnter() override { OnCloseClick(); }

 private:
  Platform::Handle<Option_MenuUI> menu_ui_;
  Platform::Handle<Option_NameUI> name_ui_;
};

}  // namespace Client::UI
