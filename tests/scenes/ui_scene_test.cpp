/*
 * Checks how pages get into the UI scene and what preloading reports when an asset is missing. The
 * page tests add a builder first, then build the scene, either by name through the scene loader or
 * directly, then call the UI manager's Init and show a page. Added builders are kept outside the
 * engine, so the fixture clears them after each test. The preload test works on a copy of the
 * asset folder and has to put back the resource root and texture cache that it swaps.
 */
#include "scenes/ui_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/sprite.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "screen_framework/fade_in_out_ui.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace {

using Client::Scenes::AddUiPage;
using Client::Scenes::ClearUiPages;
using Client::UI::PageUIType;

// A page as a page builder adds one.
class TitleLikePage : public Client::UI::PageUIOf<Client::UI::TitlePageEventListener> {
 public:
  PageUIType Type() const override { return type_; }
  // Called after AddComponent, which makes the page with its default type; this lets one class
  // stand for both Title and Result.
  void SetType(PageUIType type) { type_ = type; }
  // Hides the page, so a page stays out of sight after the manager's Init until it is shown.
  void Init() override { Deactive(); }
  void Active(Client::Base::UI::PageEventListener* listener) override {
    // The base class keeps the listener only if it is of the page's own kind; otherwise listener()
    // is null.
    PageUIOf::Active(listener);
    SetActive(true);
  }
  void Deactive() override {
    PageUIOf::Deactive();
    SetActive(false);
  }

 private:
  PageUIType type_ = PageUIType::Title;
};

struct Listener : Client::UI::TitlePageEventListener {
  void OnPlay() override {}
  void OnSelectBall() override {}
  void OnRate() override {}
  void OnOption() override {}
  void OnRanking() override {}
};

struct UiSceneTest : ::testing::Test {
  void TearDown() override { ClearUiPages(); }
  Platform::Engine engine{1};
};

TEST_F(UiSceneTest, AddedPagesAreRegisteredInOrderAndDrawnUnderThePopups) {
  // A builder runs when the scene is built, after this loop has ended, so each one holds its own
  // copy of type.
  for (const PageUIType type : {PageUIType::Title, PageUIType::Result})
    AddUiPage([type](Platform::GameObject& pages_root) -> Client::UI::PageUI* {
      auto& page = Client::UI::Kit::FullScreen(pages_root, "Page").gameObject().AddComponent<TitleLikePage>();
      page.SetType(type);
      return &page;
    });
  Client::Scenes::RegisterUiScene();
  ASSERT_TRUE(engine.scenes().LoadSceneNow("UI", Platform::LoadSceneMode::Single));
  auto* ui = Client::UI::UIManager::instance;
  ASSERT_NE(ui, nullptr);
  ui->Init();
  auto* pages = ui->pageUIManager();
  ASSERT_EQ(pages->GetCountOfPageUI(), 2);
  // Both pages have the same class, so only the type passed here tells them apart.
  auto* result = pages->GetPageUIByType<TitleLikePage>(PageUIType::Result);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->activeSelf());

  Listener listener;
  EXPECT_EQ(pages->ShowPage(PageUIType::Result, &listener), result);
  EXPECT_TRUE(result->activeSelf());
  EXPECT_EQ(result->listener(), &listener);

  // The canvas draws children in order: pages before popups, the fader last.
  const auto& layers = ui->rootCanvas()->transform().children();
  std::vector<std::string> names;
  for (const Platform::Transform* layer : layers) names.push_back(layer->gameObject().name());
  // The whole list is compared, so a layer that is added, removed or moved fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"Backgrounds", "Pages", "Popups", "MessageBoxUI", "AdCardUI",
                                             "ToastPopupUI", "WaitRequestUI", "FadeInOutUI"}));
  EXPECT_NE(Client::Base::UI::FadeInOutUI::instance, nullptr);
  EXPECT_NE(Client::UI::MessageBoxUI::instance, nullptr);
}

TEST_F(UiSceneTest, APageOfTheWrongListenerKindGetsNone) {
  AddUiPage([](Platform::GameObject& pages_root) -> Client::UI::PageUI* {
    return &Client::UI::Kit::FullScreen(pages_root, "Page").gameObject().AddComponent<TitleLikePage>();
  });
  const auto scene = Client::Scenes::BuildUiScene(engine);
  scene.uiManager->Init();
  struct OtherListener : Client::UI::GamePlayPageEventListener {
    void OnPause() override {}
  } other;
  // The listener is a valid one, but for another page. The page is still shown and returned, only
  // without a listener.
  auto* page = scene.pages->ShowPage<TitleLikePage>(PageUIType::Title, &other);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->listener(), nullptr);
}

TEST_F(UiSceneTest, AMissingPictureIsNamedBeforeAnythingIsBuilt) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // copies.
  const auto root = std::filesystem::temp_directory_path() / ("volley_ui_assets_" + std::to_string(getpid()));
  // A leftover folder would make the copy fail, since its options do not allow existing files.
  std::filesystem::remove_all(root);
  std::filesystem::copy(VOLLEY_SOURCE_ASSETS, root, std::filesystem::copy_options::recursive);
  std::filesystem::remove(root / "Sprites/UI/checkbox_on.png");
  const auto old_root = Platform::Resources::Root();
  Platform::Resources::SetRoot(root);
  // Without this, a picture loaded earlier from the real folder could be found in memory and hide
  // the missing file.
  Platform::Textures::Clear();
  std::string error;
  EXPECT_FALSE(Client::UI::Kit::Preload(Client::Scenes::UiScenePictures(), &error));
  EXPECT_NE(error.find("Sprites/UI/checkbox_on"), std::string::npos) << error;

  // The picture is still missing as well, yet the error now has to name the font.
  std::filesystem::remove(root / "Fonts/DejaVuSans-Bold.ttf");
  EXPECT_FALSE(Client::UI::Kit::Preload(Client::Scenes::UiScenePictures(), &error));
  EXPECT_NE(error.find("Fonts/DejaVuSans-Bold"), std::string::npos) << error;

  // A failed EXPECT does not end the test, so this restoring is still reached. The last Preload
  // shows that the real assets can be loaded again.
  Platform::Resources::SetRoot(old_root);
  Platform::Textures::Clear();
  std::filesystem::remove_all(root);
  EXPECT_TRUE(Client::UI::Kit::Preload(Client::Scenes::UiScenePictures(), &error)) << error;
}

}  // namespace
