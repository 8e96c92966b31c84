/*
 * Checks how UIManager drives its page and popup registries and how it converts between world,
 * screen and canvas positions. A page and a popup that only log their calls are registered under a
 * canvas built by hand, so the order of calls can be compared as a list of strings. The
 * conversions use a real camera and canvas with sizes chosen to give round numbers. The fixture
 * wires the manager but leaves Init to each test, because behaviour before Init and the camera
 * found at Init are themselves under test.
 */
#include "screens/ui_manager.h"

#include <gtest/gtest.h>

#include "core/params.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "screens/ui_registries.h"

namespace {

using Client::UI::PageUIType;
using Client::UI::PopupUIType;
using Client::UI::UIManager;
using Platform::Vec2;
using Platform::Vec3;

// Shared by the two logging classes, which AddComponent creates without arguments. They write
// through it unchecked, so it must point at the fixture's list before any of their methods runs.
std::vector<std::string>* journal = nullptr;

class NotedPage : public Client::UI::PageUI {
 public:
  PageUIType Type() const override { return PageUIType::Play; }
  void Init() override { journal->push_back("page Init"); }
  void MoveFrame() override { journal->push_back("page MoveFrame"); }
};

// Deactive is logged as well, to show when a requested close is carried out.
class NotedPopup : public Client::UI::PopupUI {
 public:
  PopupUIType Type() const override { return PopupUIType::Option; }
  void Init() override { journal->push_back("popup Init"); }
  void MoveFrame() override { journal->push_back("popup MoveFrame"); }
  void Deactive() override { journal->push_back("popup Deactive"); }
};

// A 540x960 screen: the canvas shows the 720x1280 design area at 0.75, and the camera
// (half height 6.67 world units) shows 72 screen pixels per world unit.
struct UIManagerTest : ::testing::Test {
  Platform::Engine engine{1};
  std::vector<std::string> notes;
  // These pointers are borrowed: the components live in the engine, and `camera` is no longer
  // valid once a test destroys its object.
  Platform::Camera* camera = nullptr;
  UIManager* ui = nullptr;
  Client::UI::PageUIManager* pages = nullptr;
  Client::UI::PopupUIManager* popups = nullptr;

  void SetUp() override {
    journal = &notes;
    engine.screen().width = 540;
    engine.screen().height = 960;
    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Platform::Camera>();
    // 960 / 72 / 2 is about 6.67, half the screen's height in world units.
    camera->SetOrthographicSize(960.f / 72 / 2);
    auto& canvas = engine.CreateGameObject("UICanvas").AddComponent<Platform::Canvas>();
    pages = &engine.CreateGameObject("Pages", &canvas.gameObject()).AddComponent<Client::UI::PageUIManager>();
    popups = &engine.CreateGameObject("Popups", &canvas.gameObject()).AddComponent<Client::UI::PopupUIManager>();
    // The page and popup are registered before any Init, so that the manager's Init reaches them
    // through their registries.
    pages->AddTempPageUI(&engine.CreateGameObject("Play").AddComponent<NotedPage>());
    popups->AddTempPopupUI(&engine.CreateGameObject("Option").AddComponent<NotedPopup>());
    ui = &canvas.gameObject().AddComponent<UIManager>();
    ui->SetUp(pages, popups, nullptr, &canvas);
  }
  void TearDown() override { journal = nullptr; }
};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(UIManagerTest, NothingRunsBeforeInitThenPagesThenPopups) {
  EXPECT_EQ(UIManager::instance, ui);
  ui->MoveFrame();
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(ui->isInited());
  ui->Init();
  EXPECT_TRUE(ui->isInited());
  EXPECT_EQ(ui->gameCamera(), camera);
  EXPECT_EQ(notes, (std::vector<std::string>{"page Init", "popup Init"}));
  notes.clear();
  // Showing, opening and asking to close log nothing by themselves. The popup still gets its
  // MoveFrame in the step that closes it, and Deactive follows.
  pages->ShowPage(PageUIType::Play, nullptr);
  popups->OpenPopupUI(PopupUIType::Option, Client::Base::Params::empty());
  popups->ClosePopupUI(PopupUIType::Option);
  ui->MoveFrame();
  EXPECT_EQ(notes, (std::vector<std::string>{"page MoveFrame", "popup MoveFrame", "popup Deactive"}));
  ui->UnInit();
  EXPECT_FALSE(ui->isInited());
  notes.clear();
  ui->MoveFrame();
  EXPECT_TRUE(notes.empty());
}

TEST_F(UIManagerTest, ConvertsBetweenTheFieldTheScreenAndTheCanvas) {
  ui->Init();
  struct Case {
    Vec3 world;
    Vec2 screen;
    Vec3 canvas;
  };
  // Worked for (1, 2): the screen point is 270 + 72 = 342 and 480 + 144 = 624. Dividing the
  // offsets from the centre by 0.75 gives the canvas point (96, 192), so one world unit is 96
  // canvas units.
  const Case cases[] = {
      {{0, 0, 0}, {270, 480}, {0, 0, 0}},
      {{1, 2, 0}, {342, 624}, {96, 192, 0}},
      {{-3.5f, -6, 0}, {18, 48}, {-336, -576, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 screen = ui->WorldPositionToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    ExpectNear(ui->ScreenPointToUIPosition(Vec3(c.screen)), c.canvas);
    ExpectNear(ui->WorldPositionToUIPosition(c.world), c.canvas);
    // A touch lands in the field's plane, wherever the camera stands.
    ExpectNear(ui->ScreenPointToWorldPosition(Vec3(c.screen)), c.world);
  }
}

TEST_F(UIManagerTest, AMovedCameraMovesTheField) {
  ui->Init();
  // Moved after Init, so the conversions must read the camera's present position. The screen
  // centre now shows (2, -1), and a point one unit to its right lands 96 canvas units from the
  // middle.
  camera->transform().SetPosition({2, -1, -10});
  ExpectNear(ui->ScreenPointToWorldPosition({270, 480, 0}), {2, -1, 0});
  ExpectNear(ui->WorldPositionToUIPosition({3, -1, 0}), {96, 0, 0});
}

TEST_F(UIManagerTest, WithoutACameraConversionsGiveTheOriginAndANewCameraIsFound) {
  engine.Destroy(&camera->gameObject());
  // The frame runs before Init so that the manager starts with no main camera to find.
  engine.Frame(1.f / 60);
  ui->Init();
  EXPECT_EQ(ui->WorldPositionToScreenPoint({1, 1, 0}), (Vec2{0, 0}));
  ExpectNear(ui->ScreenPointToWorldPosition({100, 100, 0}), {0, 0, 0});
  // The game scene brings its camera later: it is used from then on.
  auto& eye = engine.CreateGameObject("Game Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Platform::Camera>().SetOrthographicSize(960.f / 72 / 2);
  // No second Init is needed: the conversion itself picks up the new camera. The numbers are those
  // of the second case in the table above.
  ExpectNear(ui->ScreenPointToWorldPosition({342, 624, 0}), {1, 2, 0});
}

}  // namespace
