#pragma once
// A game as the pages see it, headless: the balance tables shipped with the game, a new
// player's records and a new game's, the play field with its managers, the game camera,
// and the "UI" scene with the five pages added through its page hook. The tests drive it with whole engine frames
// and queued pointer events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_sound_manager.h"
#include "core/mono_state.h"
#include "core/mono_state_machine.h"
#include "definition/definition_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "platform/services/services.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_rect.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result_manager.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "records/game/actor_info_manager.h"
#include "records/game_info.h"
#include "records/game_info_manager.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "records/user_info_manager.h"
#include "rules/game_rule.h"
#include "scenes/play_field_templates.h"
#include "scenes/ui_pages.h"
#include "scenes/ui_scene.h"
#include "screens/continue_page/game_continue_page_ui.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ranking_page/ranking_page_ui.h"
#include "screens/result_page/game_result_page_ui.h"
#include "screens/select_ball_page/select_ball_page_ui.h"
#include "screens/title_page/title_page_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace PageTesting {

// The fixed step passed to each engine frame, so tests can turn seconds into frame counts: half a
// second is about 30.
inline constexpr float kFrame = 1.f / 60.f;
// Brick ids for PlaceBrick. The page tests rely on the normal brick getting a hit-point label and
// on the other two getting none.
inline constexpr int kNormalBrick = 1;
inline constexpr int kCoinBrick = 2;
inline constexpr int kBallBrick = 3;

// A phase of the turn rules that does nothing: the pages only ask which one is current.
class PhaseState : public Client::Base::MonoState<> {
 public:
  // SetPhase fills this in before it hands the state to the machine. It is the only thing that
  // tells one phase from another.
  int type = 0;
  int Type() const override { return type; }
  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

// What the pages reported, in order, one listener per page kind writing to one log.
using CallLog = std::vector<std::string>;
// The log pointer stays null until Listeners connects it, so these types are meant to be used
// through Listeners and not alone.
struct TitleListener : Client::UI::TitlePageEventListener {
  CallLog* log = nullptr;
  void OnPlay() override { log->push_back("OnPlay"); }
  void OnSelectBall() override { log->push_back("OnSelectBall"); }
  void OnRate() override { log->push_back("OnRate"); }
  void OnOption() override { log->push_back("OnOption"); }
  void OnRanking() override { log->push_back("OnRanking"); }
};
struct SelectBallListener : Client::UI::SelectBallPageEventListener {
  CallLog* log = nullptr;
  // The ball id becomes part of the entry, so a test can check which ball was tapped, as in
  // OnSelectBall(2).
  void OnSelectBall(int ball_id) override { log->push_back("OnSelectBall(" + std::to_string(ball_id) + ")"); }
  void OnGachaBall() override { log->push_back("OnGachaBall"); }
  void OnBonusCoin() override { log->push_back("OnBonusCoin"); }
  void OnBack() override { log->push_back("OnBack"); }
};
struct PlayListener : Client::UI::GamePlayPageEventListener {
  CallLog* log = nullptr;
  void OnPause() override { log->push_back("OnPause"); }
};
struct ContinueListener : Client::UI::GameContinuePageEventListener {
  CallLog* log = nullptr;
  void OnContinue() override { log->push_back("OnContinue"); }
  void OnGameOver() override { log->push_back("OnGameOver"); }
};
struct ResultListener : Client::UI::GameResultPageEventListener {
  CallLog* log = nullptr;
  void OnReplay() override { log->push_back("OnReplay"); }
  void OnMainMenu() override { log->push_back("OnMainMenu"); }
  void OnOption() override { log->push_back("OnOption"); }
};
struct RankingListener : Client::UI::RankingPageEventListener {
  CallLog* log = nullptr;
  void OnRankingBack() override { log->push_back("OnRankingBack"); }
};
// Owns the log and one listener per page kind. The common log keeps calls to different pages in
// the order they happened.
struct Listeners {
  CallLog calls;
  TitleListener title{};
  SelectBallListener select_ball{};
  PlayListener play{};
  ContinueListener game_continue{};
  ResultListener result{};
  RankingListener ranking{};
  // The chained assignment gives all six listeners the address of this object's own log.
  Listeners() { title.log = select_ball.log = play.log = game_continue.log = result.log = ranking.log = &calls; }
  // A copy would carry pointers to the log of the object it was copied from, so copying is ruled
  // out.
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;
  // Picks the listener whose type fits the page. The pointer stays owned by Listeners and is valid
  // as long as that lives.
  Client::Base::UI::PageEventListener* For(Client::UI::PageUIType type) {
    switch (type) {
      case Client::UI::PageUIType::Title:
        return &title;
      case Client::UI::PageUIType::SelectBall:
        return &select_ball;
      case Client::UI::PageUIType::Play:
        return &play;
      case Client::UI::PageUIType::Continue:
        return &game_continue;
      case Client::UI::PageUIType::Result:
        return &result;
      case Client::UI::PageUIType::Ranking:
        return &ranking;
    }
    // Reached for a page type with no case above, which then gets no listener.
    return nullptr;
  }
};

// The store address the pages are built with (the title page has RATE only with one): a
// first base of a fixture, so that it is set before PageTest builds the pages.
class StoreAddress {
 protected:
  explicit StoreAddress(std::string url) {
    Platform::AppSettings settings;
    settings.storeUrl = std::move(url);
    Platform::Services::Reset(settings);
  }
  ~StoreAddress() { Platform::Services::Reset(Platform::AppSettings{}); }
};

class PageTest : public ::testing::Test {
 protected:
  // 540 x 960: the smallest window the game is laid out for.
  static constexpr int kScreenWidth = 540;
  static constexpr int kScreenHeight = 960;

  // Runs anew for each test, so records, field and pages start fresh. The field's managers exist
  // afterwards but are not yet initialised; that is left to InitPlayField.
  PageTest() {
    engine.screen().width = kScreenWidth;
    engine.screen().height = kScreenHeight;
    engine.AddSystem<Platform::UiInputSystem>(engine);
    engine.AddSystem<Platform::AudioSystem>(engine, Platform::AudioSystem::Output::Silent);
    Platform::TweenSystem::Of(engine);
    Client::Scenes::SetUpPlayFieldPhysics(Platform::PhysicsWorld::Of(engine));
    Client::Scenes::RegisterPlayFieldTemplates();

    Platform::GameObject& main = engine.CreateGameObject("Main");
    tables = &main.AddComponent<Client::Data::DefinitionDataManager>();
    users = &main.AddComponent<Client::Info::UserInfoManager>();
    games = &main.AddComponent<Client::Info::GameInfoManager>();
    tables->Init();
    // A failed load is reported with the loader's own text. It is an EXPECT because the fatal
    // ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(tables->Load()) << tables->loadError();
    users->Init();
    games->Init();
    // Gives the new player the default records, and the next call makes those of a new game. Both
    // must exist before a test reads them through ActorRecord, AvatarRecord, UserBalls or Coins.
    users->DefaultSetting();
    games->CreateGame();

    engine.Build([&] {
      Platform::GameObject& camera_object = engine.CreateGameObject("Main Camera");
      camera_object.SetTag("MainCamera");
      camera_object.transform().SetPosition({0, 0, -10});
      camera = &camera_object.AddComponent<Platform::Camera>();
      // The design height of 1280 pixels at 96 to the world unit.
      camera->SetOrthographicSize(1280.f / 96.f / 2.f);
      // Keeps pointers to the field's managers, which the helpers below and Stepper use.
      field = Client::Scenes::BuildPlayField(engine);

      // The game's one per-frame entry point: play-field managers, then the screens.
      engine.CreateGameObject("Stepper").AddComponentWith<Stepper>([this](Stepper& s) { s.test = this; });
    });
    // The "UI" scene as the game builds it, with the pages through its page hook.
    Client::Base::GameSoundManager::Create(engine);
    // The page registry is not part of the engine and outlives a single test, so it is emptied
    // before the pages are registered again.
    Client::Scenes::ClearUiPages();
    Client::Scenes::RegisterUiPages();
    Client::Scenes::RegisterUiScene();
    // The pages and the scene have to be registered by now, because loading builds the scene from
    // them. Only after it can UIManager::instance be read on the next line.
    EXPECT_TRUE(engine.scenes().LoadSceneNow("UI", Platform::LoadSceneMode::Additive));
    ui_manager = Client::UI::UIManager::instance;
    page_manager = ui_manager->pageUIManager();
    canvas = ui_manager->rootCanvas();
    ui_manager->Init();
    // Keeps each page under its own type, so tests can reach its parts without a cast, even while
    // it is hidden.
    pages.title = page_manager->GetPageUIByType<Client::UI::TitlePageUI>(Client::UI::PageUIType::Title);
    pages.select_ball = page_manager->GetPageUIByType<Client::UI::SelectBallPageUI>(Client::UI::PageUIType::SelectBall);
    pages.play = page_manager->GetPageUIByType<Client::UI::GamePlayPageUI>(Client::UI::PageUIType::Play);
    pages.game_continue =
        page_manager->GetPageUIByType<Client::UI::GameContinuePageUI>(Client::UI::PageUIType::Continue);
    pages.result = page_manager->GetPageUIByType<Client::UI::GameResultPageUI>(Client::UI::PageUIType::Result);
    pages.ranking = page_manager->GetPageUIByType<Client::UI::RankingPageUI>(Client::UI::PageUIType::Ranking);
  }

  // The body runs before the members are destroyed, so the engine and the tables component it
  // holds are still there when UnInit is called. Clearing the registry keeps this test's pages out
  // of the next one.
  ~PageTest() override {
    Client::Scenes::ClearUiPages();
    tables->UnInit();
  }

  // Kept out of the constructor so that tests of the other pages can run with an idle field.
  // Calling it is what makes Stepper start moving the managers.
  void InitPlayField() {
    field.actor_manager->Init();
    field.tile_manager->Init();
    field.ball_manager->Init();
    field.brick_manager->Init();
    field.stage_manager->Init();
    // Set last, so no manager is moved before all five are initialised.
    play_field_inited = true;
  }

  // The turn rules' machine made on first use, with phases that only answer which one is current.
  void SetPhase(Client::Rule::GameRuleType type) {
    // The machine is built once and kept for the rest of the test; later calls only change the
    // phase.
    if (!rule_machine) {
      engine.Build([&] {
        Platform::GameObject& rules = engine.CreateGameObject("GameRule");
        rule_machine = &rules.AddComponent<Client::Base::MonoStateMachine>();
        // Only these three phases are given a state, so they are the ones a test can ask for.
        for (const auto phase : {Client::Rule::GameRuleType::Ready, Client::Rule::GameRuleType::Input,
                                 Client::Rule::GameRuleType::LaunchBall}) {
          PhaseState& state = engine.CreateGameObject("Phase", &rules).AddComponent<PhaseState>();
          state.type = static_cast<int>(phase);
          rule_machine->AddTempState(&state);
        }
        // The rule gets its machine before the machine is initialised below, and all the states
        // have been added by then too.
        rules.AddComponent<Client::Rule::GameRule>().SetStateMachine(rule_machine);
      });
      rule_machine->Init();
    }
    // The number is the same enum cast that was stored in each state's type, which is how the
    // request finds its phase.
    rule_machine->SetNextState(static_cast<int>(type), true);
  }

  void Frame() { engine.Frame(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  Client::Object::Brick* PlaceBrick(int brick_id, Platform::Vec2 tile, int hp) {
    Client::Object::Brick* brick = field.brick_manager->CreateBrickByBrickID(brick_id);
    // With no brick to set up, the caller gets null.
    if (!brick) return nullptr;
    // Tile and hit points are set before Ready, so the brick already has its place and value when
    // it goes into play.
    brick->SetTilePos(tile);
    brick->SetHp(hp);
    brick->Ready();
    return brick;
  }
  Client::Object::Actor* launcher() const { return field.actor_manager->focusActor(); }

  // ---- records
  static Client::Info::Game::ActorInfo* ActorRecord() {
    return Client::Info::GameInfo<Client::Info::Game::ActorInfoManager>::instance->selectedInfo();
  }
  static Client::Info::User::AvatarInfo* AvatarRecord() {
    return Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance->selectedAvatarInfo();
  }
  static Client::Info::User::BallInfoManager& UserBalls() {
    return *Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance;
  }
  static Client::Info::User::CurrencyInfoManager& Coins() {
    return *Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance;
  }

  template <typename PAGE>
  PAGE& Show(Client::UI::PageUIType type) {
    // The cast checks that the type asked for and the page class belong together; a mismatch fails
    // the expectation. The listener is chosen by the same type, so the two cannot drift apart.
    auto* page = dynamic_cast<PAGE*>(page_manager->ShowPage(type, listeners.For(type)));
    EXPECT_NE(page, nullptr);
    return *page;
  }

  // ---- pointer
  // The screen point (device pixels, origin bottom left) at the centre of an object's rectangle.
  Platform::Vec2 ScreenCentreOf(const Platform::GameObject& object) const {
    const auto* rect = object.GetComponent<Platform::UIRect>();
    EXPECT_NE(rect, nullptr) << object.name();
    // The centre is taken in the rectangle's own coordinates and then converted, so it stays right
    // wherever the object sits on the canvas. An object without a rectangle fails the test and
    // yields the zero point.
    return rect ? rect->LocalToScreen(rect->rect().center()) : Platform::Vec2{};
  }
  // Queues the event without running a frame, so a test can change other state before the page
  // sees the press.
  void Press(Platform::Vec2 at) { engine.input().Queue({Platform::PointerPhase::Down, at}); }
  void Release(Platform::Vec2 at) { engine.input().Queue({Platform::PointerPhase::Up, at}); }
  // A whole tap: press in one frame, release in the next.
  void Tap(Platform::Vec2 at) {
    // Press and release go into separate frames, so the page sees the pointer held down for one
    // frame before it is lifted.
    Press(at);
    Frame();
    Release(at);
    Frame();
  }
  void Tap(const Platform::GameObject& object) { Tap(ScreenCentreOf(object)); }
  // The first object under `root` with that name, active or not.
  static Platform::GameObject* FindUnder(Platform::GameObject& root, std::string_view name) {
    // Goes depth first: a child is compared, then everything below it, before the next sibling.
    // With equal names the one in the earlier branch wins, even if it lies deeper. The root itself
    // is not compared.
    for (Platform::Transform* child : root.transform().children()) {
      if (child->gameObject().name() == name) return &child->gameObject();
      if (Platform::GameObject* found = FindUnder(child->gameObject(), name)) return found;
    }
    return nullptr;
  }

  // The link from engine frames to the game: Update moves the managers and screens by hand in a
  // fixed order, on behalf of the test it points to.
  struct Stepper : Client::Base::MonoCache {
    PageTest* test = nullptr;
    void Update() override {
      // Without InitPlayField the managers are left alone and only the screens move, which is how
      // the tests of the other pages run.
      if (test->play_field_inited) {
        test->field.actor_manager->MoveFrame();
        test->field.tile_manager->MoveFrame();
        test->field.ball_manager->MoveFrame();
        test->field.brick_manager->MoveFrame();
        test->field.stage_manager->MoveFrame();
      }
      if (test->before_ui) test->before_ui();
      // Comes last so that labels and counters are drawn from where bricks and balls are after
      // this frame's move, not one frame behind.
      test->ui_manager->MoveFrame();
    }
  };

  // Declared first, so it is created before the members below and destroyed after them. The raw
  // pointers that follow refer to objects living in it and own nothing.
  Platform::Engine engine{7};
  Client::Data::DefinitionDataManager* tables = nullptr;
  Client::Info::UserInfoManager* users = nullptr;
  Client::Info::GameInfoManager* games = nullptr;
  Platform::Camera* camera = nullptr;
  Client::Scenes::PlayFieldObjects field;
  Platform::Canvas* canvas = nullptr;
  Client::UI::UIManager* ui_manager = nullptr;
  Client::UI::PageUIManager* page_manager = nullptr;
  Client::Scenes::GamePages pages;
  Listeners listeners;
  // A second name for the log inside listeners, so it has to be declared after it. Clearing it
  // empties what all the listeners write to.
  CallLog& calls = listeners.calls;
  bool play_field_inited = false;
  // Null until the first SetPhase; tests that never call it run without any turn rules.
  Client::Base::MonoStateMachine* rule_machine = nullptr;
  // Runs each frame after the play field and before the screens (the game flow's step).
  std::function<void()> before_ui;
};

}  // namespace PageTesting
