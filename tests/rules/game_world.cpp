/*
 * Sets up a whole game inside a test process and steps it frame by frame. The constructor installs
 * the engine systems, builds the main scene, fills its registries, then builds the screens and the
 * game scene. A component in the main scene drives the game and UI managers, but does nothing
 * until StartFlow has set the flag. The registries and managers are reached through global
 * instances, and the outside services are reset before the engine is built and again after it is
 * gone.
 */
#include "rules/game_world.h"

#include <cstdlib>

#include "platform/services/services.h"
#include "play_field/play_field_records.h"
#include "records/game/actor_info.h"
#include "records/game/actor_info_manager.h"
#include "records/game/stage_info.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "scene_flow/game/fsm_type.h"
#include "scenes/ui_pages.h"
#include "scenes/ui_scene.h"

namespace VolleyTest {

using Client::Scene::Game::FSMType;

namespace {

// The value is copied before unsetenv, which may invalidate the pointer from getenv. An unset
// variable gives nullopt, which differs from one set to an empty text.
std::optional<std::string> TakeEnv(const char* name) {
  std::optional<std::string> old;
  if (const char* value = std::getenv(name)) old = value;
  unsetenv(name);
  return old;
}

// A variable that was not set to begin with is left alone.
void PutEnv(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
}

}  // namespace

// The initialisers run before the body, so both overrides are already out of the environment when
// the services are reset.
FreshServices::FreshServices() : ads_(TakeEnv("VOLLEY_ADS")), region_(TakeEnv("VOLLEY_REGION")) {
  Platform::Services::Reset(Platform::AppSettings{});
}

// The reset comes first, while the overrides are still away, and then the caller's environment is
// put back. As services_ is declared before engine_, this runs after the engine has been
// destroyed.
FreshServices::~FreshServices() {
  Platform::Services::Reset(Platform::AppSettings{});
  PutEnv("VOLLEY_ADS", ads_);
  PutEnv("VOLLEY_REGION", region_);
}

GameWorld::GameWorld(std::uint64_t seed) : engine_(seed) {
  // The systems as the headless runner installs them, in its order.
  engine_.AddSystem<Platform::PhysicsWorld>(Platform::Vec2{0, -9.81f});
  engine_.AddSystem<Platform::UiInputSystem>(engine_);
  Platform::TweenSystem::Of(engine_);
  engine_.AddSystem<Platform::AudioSystem>(engine_, Platform::AudioSystem::Output::Silent);

  // The main scene as start-up leaves it for a first run.
  engine_.Build([&] {
    Platform::GameObject& main = engine_.CreateGameObject("Main");
    main.AddComponent<Client::Data::DefinitionDataManager>();
    main.AddComponent<Client::Info::SaveSlotManager>();
    main.AddComponent<Client::Info::GameOptionInfoManager>();
    main.AddComponent<Client::Info::UserInfoManager>();
    main.AddComponent<Client::Info::GameInfoManager>();
    Client::Base::GameSoundManager::Create(engine_, &main);
    // The component keeps the address of this world. That address stays good because the
    // FreshServices member makes a world impossible to copy or move.
    main.AddComponentWith<Stepper>([this](Stepper& s) { s.world = this; });
  });
  auto* tables = Client::Data::DefinitionDataManager::instance;
  tables->Init();
  // An EXPECT, since GoogleTest's ASSERT macros return from the function and cannot be used in a
  // constructor.
  EXPECT_TRUE(tables->Load()) << tables->loadError();
  auto* slots = Client::Info::SaveSlotManager::instance;
  slots->Init();
  // The slot is made before the other registries are initialised, and the default settings are
  // applied after all of them.
  slots->CreateSaveSlot();
  Client::Info::GameOptionInfoManager::instance->Init();
  Client::Info::UserInfoManager::instance->Init();
  Client::Info::GameInfoManager::instance->Init();
  Client::Info::GameOptionInfoManager::instance->DefaultSetting();
  Client::Info::UserInfoManager::instance->DefaultSetting();

  BuildScreens();
  Client::Scenes::BuildGameScene(engine_);
  Client::UI::UIManager::instance->Init();
  Frame();  // Start: the sound player's key table, the camera fitting, the anchors
}

GameWorld::~GameWorld() = default;

// The page registry takes no engine and so outlasts a single world. It is emptied first, so that a
// second world in the same process does not add its pages to those of the first.
void GameWorld::BuildScreens() {
  Client::Scenes::ClearUiPages();
  Client::Scenes::RegisterUiPages();
  Client::Scenes::BuildUiScene(engine_);
}

// Runs within the engine's frame, the game before the UI, so the UI step sees what the game did in
// the same frame. Either manager may be absent and is then skipped.
void GameWorld::Stepper::Update() {
  if (!world->flow_started_) return;
  if (auto* game = Client::Scene::Game::GameManager::instance) game->MoveFrame();
  if (auto* ui = Client::UI::UIManager::instance) ui->MoveFrame();
}

// The condition is tested before each frame, so one that already holds costs no time, and once
// more after the last. The added 1 makes up for the truncation: 2 seconds give about 121 frames,
// and 0 seconds still give one.
bool GameWorld::RunUntil(const std::function<bool()>& done, float max_seconds) {
  for (int i = 0; i < static_cast<int>(max_seconds / kFrame) + 1; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void GameWorld::StartFlow() {
  flow_started_ = true;
  Client::Scene::Game::GameManager::instance->Init();
}

// May be called whether or not the flow has started, and Init is not run twice. The state is only
// requested here; the frame that follows steps the flow so that it can take the change.
void GameWorld::EnterPlay() {
  if (!flow_started_) StartFlow();
  fsm().SetNextState(FSMType::Play);
  Frame();
}

Client::Object::Actor* GameWorld::actor() const {
  const auto* actors = Client::Object::ActorManager::instance;
  return actors ? actors->focusActor() : nullptr;
}

Client::Object::Stage* GameWorld::stage() const {
  const auto* stages = Client::Object::StageManager::instance;
  return stages ? stages->selectedStage() : nullptr;
}

Client::UI::GamePlayPageUI* GameWorld::playPage() const {
  return Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(
      Client::UI::PageUIType::Play);
}

// Answers -1 when no actor is selected, so that a missing record is not taken for a score of 0.
int GameWorld::score() const {
  const auto* actors = Client::Object::Records::Actors();
  const auto* info = actors ? actors->selectedInfo() : nullptr;
  return info ? info->score() : -1;
}

int GameWorld::level() const {
  const auto* stages = Client::Object::Records::Stages();
  const auto* info = stages ? stages->selectedStageInfo() : nullptr;
  return info ? info->level() : -1;
}

int GameWorld::coins() const {
  return Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance->Value(
      Client::Data::CurrencyType::Coin);
}

std::vector<std::string> GameWorld::PendingSounds() const {
  std::vector<std::string> paths;
  for (const auto& clip : sound().pendingSounds()) paths.push_back(clip.path());
  return paths;
}

// Tile and hit points are set before Ready is called. An id for which no brick is created gives
// null, and the caller has to expect that.
Client::Object::Brick* GameWorld::PlaceBrick(int brick_id, Platform::Vec2 tile, int hp) {
  Client::Object::Brick* brick = bricks().CreateBrickByBrickID(brick_id);
  if (!brick) return nullptr;
  brick->SetTilePos(tile);
  brick->SetHp(hp);
  brick->Ready();
  return brick;
}

}  // namespace VolleyTest
