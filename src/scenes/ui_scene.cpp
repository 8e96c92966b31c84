/*
 * Assembles the whole UI under a single canvas and returns pointers to its parts. Page builders
 * are collected per engine and run during the build, so one added afterwards misses that scene.
 * Layers are created bottom first, and that order decides what covers what. The managers are only
 * given their screens here; no Init is called on them. The UI manager comes last because its
 * set-up reads the pages, popups and canvas already stored in the result.
 */
#include "scenes/ui_scene.h"

#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/translation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screen_framework/fade_in_out_ui.h"
#include "screen_framework/toast_popup_ui.h"
#include "screen_framework/wait_request_ui.h"
#include "screens/ad_card_ui.h"
#include "screens/document_popup_ui.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/option_popup_ui.h"
#include "screens/pause_popup_ui.h"
#include "screens/reward_popup_ui.h"
#include "screens/terms_popup_ui.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace Client::Scenes {
namespace {

using namespace Client::UI;

// The pages added so far, kept by the engine they were added to.
struct UiPageList {
  std::vector<UiPageBuilder> builders;
};

// The list is looked up through an engine: AddUiPage and ClearUiPages use the current one,
// BuildUiScene the one it is given. Added pages appear only when both are the same engine.
std::vector<UiPageBuilder>& PageBuilders(Platform::Engine& engine) { return engine.Owned<UiPageList>().builders; }

// Above any canvas another scene may bring.
constexpr int kUiSortingOrder = 100;

GameBackgroundUI& BuildBackground(Platform::GameObject& parent) {
  auto& root = Kit::FullScreen(parent, "GameBackgroundUI");
  auto& tile = Kit::Picture(root.gameObject(), "Tile", Style::kBgTile, {0, 0}, {0, 0});
  // Fills the parent, which is why the picture was created with a size of zero.
  tile.rectTransform().Stretch();
  auto& background = root.gameObject().AddComponent<GameBackgroundUI>();
  // Nothing in the game shows a background: it would cover the play field.
  root.gameObject().SetActive(false);
  return background;
}

Base::UI::ToastPopupUI& BuildToast(Platform::GameObject& parent) {
  auto& holder = Kit::FullScreen(parent, "ToastPopupUI");
  auto& toast = holder.gameObject().AddComponent<Base::UI::ToastPopupUI>();
  // Room for two lines: a message may carry an address to type in.
  Platform::Image& pill = Kit::Sliced(holder.gameObject(), "Root", Style::kPill, Style::kPillBorder, {660, 110},
                                      {0, -440}, Style::kPanelHeader);
  constexpr Style::TextStyle kToastText{28, false, Style::kText};
  Platform::Text& text = Kit::Label(pill.gameObject(), "Message", "", kToastText, {600, 96});
  toast.SetUp(&pill.gameObject(), &text);
  // Only the pill is switched off. The holder carrying the component stays active, so the
  // component is still running when a message has to be shown.
  pill.gameObject().SetActive(false);
  return toast;
}

Base::UI::WaitRequestUI& BuildWaitRequest(Platform::GameObject& parent) {
  auto& holder = Kit::FullScreen(parent, "WaitRequestUI");
  auto& wait = holder.gameObject().AddComponent<Base::UI::WaitRequestUI>();
  auto& root = Kit::FullScreen(holder.gameObject(), "Root");
  Kit::Dim(root.gameObject());
  Kit::Label(root.gameObject(), "Message", Platform::Tr("PLEASE WAIT"), Style::kHeading, {600, 80});
  // The component sits on the holder and is given this inner root to switch, so hiding the dimmed
  // layer does not switch off the component itself.
  wait.SetRootObject(&root.gameObject());
  root.gameObject().SetActive(false);
  return wait;
}

Base::UI::FadeInOutUI& BuildFader(Platform::GameObject& parent) {
  auto& holder = Kit::FullScreen(parent, "FadeInOutUI");
  // Starts in the background colour with alpha 0. A fade-in activates the cover a frame before it
  // first sets the alpha, so an opaque start would flash a full cover on the first fade.
  Platform::Image& cover = Kit::Picture(holder.gameObject(), "Cover", Style::kWhitePixel, {0, 0}, {0, 0},
                                        Platform::Color{Style::kBackground.r, Style::kBackground.g, Style::kBackground.b, 0});
  cover.rectTransform().Stretch();
  // While covered, nothing under the cover can be pressed.
  cover.SetRaycastTarget(true);
  cover.gameObject().SetActive(false);
  return holder.gameObject().AddComponentWith<Base::UI::FadeInOutUI>(
      [&cover](Base::UI::FadeInOutUI& fader) { fader.SetImage(&cover); });
}

}  // namespace

// Duplicates are not checked: a builder added twice makes two pages. Building a scene does not
// empty the list, so the next scene on this engine gets the same pages.
void AddUiPage(UiPageBuilder builder) { PageBuilders(Platform::Engine::Current()).push_back(std::move(builder)); }

void ClearUiPages() { PageBuilders(Platform::Engine::Current()).clear(); }

std::vector<std::string_view> UiScenePictures() {
  // KitPictures is called twice, so both calls must refer to the same storage for the two
  // iterators to form a range.
  std::vector<std::string_view> pictures(Kit::KitPictures().begin(), Kit::KitPictures().end());
  // A picture used by the screens built here must be in this list or in the kit's, or the preload
  // at start-up does not check it. The views do not own their text, so the names must outlive the
  // returned list.
  for (const std::string_view picture :
       {Style::kBgTile, Style::kCoinIcon, Style::kRewardRays, Style::kIconPlay, Style::kIconClose, Style::kIconCheck,
        Style::kIconRestart, Style::kIconHome, Style::kIconSoundOn, Style::kIconSoundOff, Style::kIconVibration,
        Style::kIconMusicOn, Style::kIconMusicOff, Style::kIconVibrationOff,
        Style::kIconMotion, Style::kIconMotionCalm})
    pictures.push_back(picture);
  return pictures;
}

UiScene BuildUiScene(Platform::Engine& engine) {
  UiScene scene;
  // A missing picture or font stops start-up now, naming the file, rather than showing
  // blank screens later.
  Kit::PreloadOrFailStartup(UiScenePictures());

  Platform::GameObject& root = engine.CreateGameObject("UICanvas");
  scene.canvas = &root.AddComponentWith<Platform::Canvas>([](Platform::Canvas& canvas) {
    canvas.SetReferenceResolution(Platform::Canvas::kDesignResolution);
    canvas.SetScaleMode(Platform::CanvasScaleMode::Expand);
    canvas.SetSortingOrder(kUiSortingOrder);
  });

  // Drawing order, bottom first: background, pages, popups, message box, toast, wait, fader.
  Platform::GameObject& backgrounds = Kit::FullScreen(root, "Backgrounds").gameObject();
  scene.background = &BuildBackground(backgrounds);
  scene.backgrounds = &backgrounds.AddComponent<BackgroundUIManager>();
  // Listed only. The registry takes up its list when the manager's Init runs.
  scene.backgrounds->AddTempBackgroundUI(scene.background);

  Platform::GameObject& pages = Kit::FullScreen(root, "Pages").gameObject();
  scene.pages = &pages.AddComponent<PageUIManager>();
  // A builder that returns null is skipped and the rest still run. Builders must not call
  // AddUiPage or ClearUiPages, since changing the vector during this loop would invalidate its
  // iterators.
  for (const UiPageBuilder& builder : PageBuilders(engine))
    if (PageUI* page = builder(pages)) scene.pages->AddTempPageUI(page);

  Platform::GameObject& popups = Kit::FullScreen(root, "Popups").gameObject();
  scene.popups = &popups.AddComponent<PopupUIManager>();
  scene.pausePopup = &PausePopupUI::Build(popups);
  scene.optionPopup = &OptionPopupUI::Build(popups);
  scene.rewardPopup = &RewardPopupUI::Build(popups);
  scene.termsPopup = &TermsPopupUI::Build(popups);
  // Above the others: the terms panel opens it.
  scene.documentPopup = &DocumentPopupUI::Build(popups);
  // Building a popup does not register it. A new one needs its Build call, its field in UiScene
  // and an entry here.
  scene.popups->SetTempPopupUIList(
      {scene.pausePopup, scene.optionPopup, scene.rewardPopup, scene.termsPopup, scene.documentPopup});

  // From here on the layers hang directly on the canvas and belong to none of the registries.
  // Created after the popups, they are drawn over them.
  scene.messageBox = &MessageBoxUI::Build(root);
  scene.adCard = &AdCardUI::Build(root);
  scene.toast = &BuildToast(root);
  scene.waitRequest = &BuildWaitRequest(root);
  scene.fader = &BuildFader(root);

  // The game camera lives in another scene: the manager takes the main camera at Init.
  scene.uiManager = &root.AddComponentWith<UIManager>(
      [&scene](UIManager& ui) { ui.SetUp(scene.pages, scene.popups, nullptr, scene.canvas); });
  // The struct owns nothing: its pointers refer to objects created in the engine and are good only
  // while those exist.
  return scene;
}

void RegisterUiScene() {
  // The returned struct is dropped, which leaves the objects in the engine. Code that needs them
  // later must find them another way, such as FadeInOutUI::instance.
  Platform::SceneRegistry::Register(std::string(kUiSceneName), [](Platform::Engine& engine) { BuildUiScene(engine); });
}

}  // namespace Client::Scenes
