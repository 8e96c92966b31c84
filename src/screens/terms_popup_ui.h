#pragma once
// The consent panel shown inside the European Economic Area before the services start: the
// terms of use and the privacy policy, each a line that opens its document and a checkbox;
// the agree button works only once both boxes are ticked (a greyed-out stand-in shows until
// then); closing the panel declines.
#include <functional>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
class Toggle;
}  // namespace Platform

namespace Client::UI {

// One document row: its checkbox, and a tap on its line raises onClick.
class Terms_DocumentRowUI : public Base::MonoCache {
 public:
  Platform::Event<> onClick;

  void SetAgreeCheck(Platform::Toggle* toggle);
  Platform::Toggle* agreeCheck() const;
  void OnClick() { onClick.Raise(); }

 private:
  Platform::Handle<Platform::Toggle> agree_check_;
};

class Terms_TermsUI : public Terms_DocumentRowUI {};
class Terms_PrivacyUI : public Terms_DocumentRowUI {};

// The agree button and its greyed-out stand-in, following the two checkboxes.
class Terms_AgreeUI : public Base::MonoCache {
 public:
  void SetButtons(Platform::GameObject* agree_button, Platform::GameObject* disable_button);

  void OnCheckTermsToggle(bool toggle);
  void OnCheckPrivacyToggle(bool toggle);
  // The agree button shows exactly when both boxes are ticked, the stand-in otherwise.
  void Refresh();

  bool checkTerms() const { return check_terms_; }
  bool checkPrivacy() const { return check_privacy_; }

 private:
  Platform::Handle<Platform::GameObject> agree_button_;
  Platform::Handle<Platform::GameObject> disable_button_;
  bool check_terms_ = false;
  bool check_privacy_ = false;
};

class TermsPopupUI : public PopupUI {
 public:
  std::function<void()> onTerms;
  std::function<void()> onPrivacy;
  std::function<void()> onAgree;
  std::function<void()> onClose;

  // The panel wired as the game uses it, hidden until opened.
  static TermsPopupUI& Build(Platform::GameObject& parent);

  void SetParts(Terms_PrivacyUI* privacy, Terms_TermsUI* terms, Terms_AgreeUI* agree);

  PopupUIType Type() const override { return PopupUIType::Terms; }
  void Init() override { Deactive(); }
  // Shows the panel with both boxes unticked.
  void Active(const Base::Params& param) override;
  void Deactive() override { SetActive(false); }

  void OnTermsClick() { RunSlot(onTerms); }
  void OnPrivacyClick() { RunSlot(onPrivacy); }
  void OnAgreeClick() { RunSlot(onAgree); }
  void OnCloseClick() { RunSlot(onClose); }
  // Closing the terms quits the game: Esc asks first.
  void OnEscape() override;

  Terms_TermsUI* termsUI() const { return terms_ui_.get(); }
  Terms_PrivacyUI* privacyUI() const { return privacy_ui_.get(); }
  Terms_AgreeUI* agreeUI() const { return agree_ui_.get(); }

 private:
  Platform::Handle<Terms_PrivacyUI> privacy_ui_;
  Platform::Handle<Terms_TermsUI> terms_ui_;
  Platform::Handle<Terms_AgreeUI> agree_ui_;
};

}  // namespace Client::UI
