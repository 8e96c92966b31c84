#pragma once
// The "UI" sub scene: one canvas (720x1280 design area) holding every screen of the game,
// the UI manager and the page, popup and background registries, the popups, the message
// box, the advertisement card, the toast and wait layers, and the screen fader on top of everything.
//
// Pages are added by their own builders through AddUiPage, so that a new page needs no
// change here:
//
//   // in the page's own registration code, before the scene loads:
//   Client::Scenes::AddUiPage([](Platform::GameObject& pages_root) -> Client::UI::PageUI* {
//     return &Client::UI::TitlePageUI::Build(pages_root);
//   });
//
// Pages are registered with the page registry in the order their builders were added and
// drawn in that order, under the popups.
#include <functional>
#include <string_view>
#include <vector>

namespace Platform {
class Canvas;
class Engine;
class GameObject;
}  // namespace Platform

namespace Client::Base::UI {
class FadeInOutUI;
class ToastPopupUI;
class WaitRequestUI;
}  // namespace Client::Base::UI

namespace Client::UI {
class AdCardUI;
class BackgroundUIManager;
class GameBackgroundUI;
class MessageBoxUI;
class OptionPopupUI;
class PageUI;
class PageUIManager;
class PausePopupUI;
class PopupUIManager;
class RewardPopupUI;
class TermsPopupUI;
class DocumentPopupUI;
class UIManager;
}  // namespace Client::UI

namespace Client::Scenes {

inline constexpr std::string_view kUiSceneName = "UI";

// Builds one page under `pages_root` and returns it (none: the builder failed and has
// reported why). The page starts hidden once the registry initialises it.
using UiPageBuilder = std::function<Client::UI::PageUI*(Platform::GameObject& pages_root)>;

// Adds a page to every "UI" scene the current engine builds from now on (the pages go with
// that engine).
void AddUiPage(UiPageBuilder builder);
// Forgets the current engine's added pages (tests that build the scene with pages of their own).
void ClearUiPages();

// What the builder made.
struct UiScene {
  Platform::Canvas* canvas = nullptr;
  Client::UI::UIManager* uiManager = nullptr;
  Client::UI::PageUIManager* pages = nullptr;
  Client::UI::PopupUIManager* popups = nullptr;
  Client::UI::BackgroundUIManager* backgrounds = nullptr;
  Client::UI::GameBackgroundUI* background = nullptr;
  Client::UI::PausePopupUI* pausePopup = nullptr;
  Client::UI::OptionPopupUI* optionPopup = nullptr;
  Client::UI::RewardPopupUI* rewardPopup = nullptr;
  Client::UI::TermsPopupUI* termsPopup = nullptr;
  Client::UI::DocumentPopupUI* documentPopup = nullptr;
  Client::UI::MessageBoxUI* messageBox = nullptr;
  Client::UI::AdCardUI* adCard = nullptr;
  Client::Base::UI::ToastPopupUI* toast = nullptr;
  Client::Base::UI::WaitRequestUI* waitRequest = nullptr;
  Client::Base::UI::FadeInOutUI* fader = nullptr;
};

// Builds the scene's objects into the engine (as the "UI" scene builder does). A picture or
// font it needs that is missing stops start-up with a message naming the file.
UiScene BuildUiScene(Platform::Engine& engine);

// Registers BuildUiScene as the scene "UI".
void RegisterUiScene();

// Every picture the scene's own screens draw with (the pages preload their own).
std::vector<std::string_view> UiScenePictures();

}  // namespace Client::Scenes
