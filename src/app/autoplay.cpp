#include "app/autoplay.h"

#include "app/field_trial.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/services/ranking_client.h"
#include "platform/stable_trig.h"
#include "platform/stored_settings.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result_manager.h"
#include "play_field/stage.h"
#include "play_field/stage_manager.h"
#include "rules/game_rule.h"
#include "rules/input_state.h"
#include "rules/rule_access.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/main/main_manager.h"
#include "screen_framework/fade_in_out_ui.h"
#include "screens/ad_card_ui.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"

namespace Client::App {
namespace {

using Platform::PointerEvent;
using Platform::PointerPhase;
using Platform::Vec2;
using Platform::Vec3;
using Scene::Game::FSMType;

// The buttons the bot presses, by the names their pages give them.
constexpr const char* kPlayButton[] = {"Play", nullptr};
constexpr const char* kRankingButton[] = {"Ranking", nullptr};
constexpr const char* kTodayTab[] = {"TabToday", nullptr};
constexpr const char* kPlayTodayButton[] = {"PlayToday", nullptr};
constexpr const char* kGiveUpButton[] = {"GameOver", nullptr};
constexpr const char* kReplayButton[] = {"Replay", nullptr};
constexpr const char* kMainMenuButton[] = {"MainMenu", nullptr};

// Frames between two presses of the bot on the pages, so that a fade and the flow's
// deferred change have taken effect before it looks again.
constexpr std::uint64_t kClickPause = 30;
// The widest aim the bot takes from straight up (the rules accept up to 85 degrees).
constexpr float kMaxAimDegrees = 78.f;

UI::PageUI* PageOf(UI::PageUIType type) {
  const auto* pages = UI::PageUIManager::instance;
  return pages && pages->IsShowPageByType(type) ? pages->currPageUI() : nullptr;
}

bool Fading() {
  // A covered screen, or one being covered: wait for the flow's page to settle.
  const Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance;
  return fader && fader->isFadeIn();
}

Platform::GameObject* FindByName(Platform::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (Platform::Transform* child : root.transform().children())
    if (Platform::GameObject* found = FindByName(child->gameObject(), name)) return found;
  return nullptr;
}

// The button of the named control (on it or on its face), shown and taking presses.
Platform::Button* FindButton(Platform::GameObject& page, const char* const* names) {
  for (const char* const* name = names; *name; ++name)
    if (Platform::GameObject* control = FindByName(page, *name))
      if (Platform::Button* button = control->GetComponentInChildren<Platform::Button>()) return button;
  return nullptr;
}

Vec2 ScreenCentreOf(const Platform::GameObject& object) {
  const auto* rect = object.GetComponent<Platform::UIRect>();
  return rect ? rect->LocalToScreen(rect->rect().center()) : Vec2{};
}

int CoinBalance() {
  const auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance;
  return currency ? currency->Value(Data::CurrencyType::Coin) : 0;
}

}  // namespace

Autoplay::Autoplay() : out_(&std::cout) {}

Autoplay::~Autoplay() {
  ReapTrialCopies();
  // The rules go with the "Game" sub scene, which may be gone before the bot.
  if (Rule::GameRule* rule = Rule::GameRule::instance; rule && rule == watched_rule_)
    rule->onEndGame.Remove(end_game_token_);
}

bool Autoplay::Attach(Platform::Engine&, int games, std::uint64_t seed, std::string* error) {
  if (games < 1) {
    if (error) *error = "the bot needs at least one game to play";
    return false;
  }
  if (bot_ == Bot::Strong && !TrialsAvailable()) {
    if (error) *error = "the strong bot needs fork(), which this system does not have";
    return false;
  }
  games_ = games;
  seed_ = seed;
  // Its own stream: the bot's aims must not shift the game's draws.
  rng_.Seed(seed ^ 0x9E3779B97F4A7C15ull);
  frame_ = 0;
  last_progress_frame_ = 0;
  return true;
}

void Autoplay::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
}

void Autoplay::WatchRule() {
  Rule::GameRule* rule = Rule::GameRule::instance;
  if (rule == watched_rule_) return;
  watched_rule_ = rule;
  if (rule) end_game_token_ = rule->onEndGame.Add([this] { OnEndGame(); });
}

void Autoplay::OnEndGame() {
  // A loss tried on a copy of the game is the strong bot's look ahead, not a game played.
  if (InTrialCopy()) return;
  const Rule::GameRule* rule = Rule::GameRule::instance;
  // The game also ends when it is left from the pause popup; only a loss is reported.
  if (!rule || !rule->isGameOver() || !game_running_) return;
  game_running_ = false;
  GameReport report;
  report.game = static_cast<int>(reports_.size()) + 1;
  report.seed = seed_;
  report.turns = turns_;
  if (const auto* results = Object::GameResultManager::instance)
    if (const Object::GameResult* result = results->selectedGameResult()) {
      report.score = result->score();
      report.best_score = result->bestScore();
    }
  if (const auto* stages = Object::StageManager::instance)
    if (const Object::Stage* stage = stages->selectedStage()) report.level = stage->level();
  if (const auto* balls = Object::BallManager::instance) report.balls = balls->GetCountOfBall();
  report.coins = CoinBalance();
  report.frames = frame_ - game_start_frame_;
  reports_.push_back(report);
  // The strong bot's last copies are waited for: the run is not over before they are.
  ReapTrialCopies();
  // The line says what the game reached; once it is out, that is stored too. The records
  // are handed to the store once a frame, after this: what the game's last moment changed
  // (a coin, the best score) is handed over here, then waited for (commits run on the
  // store's own thread).
  if (auto* main = Scene::Main::MainManager::instance) main->Save(true);
  else if (auto* settings = Platform::StoredSettings::Current()) settings->Flush();
  if (out_) *out_ << report.ToJson() << std::endl;
  last_progress_frame_ = frame_;
}

bool Autoplay::AfterFrame(Platform::Engine& engine) {
  ++frame_;
  if (failed()) return false;
  if (done()) return false;
  WatchRule();

  const Scene::Game::GameFSM* fsm = Scene::Game::GameFSM::instance;
  Phase phase = Phase::None;
  if (fsm) {
    if (fsm->IsCurrState(FSMType::Lobby)) phase = Phase::Lobby;
    else if (fsm->IsCurrState(FSMType::Play)) phase = Phase::Play;
    else if (fsm->IsCurrState(FSMType::Continue)) phase = Phase::Continue;
    else if (fsm->IsCurrState(FSMType::Result)) phase = Phase::Result;
    else phase = Phase::Other;
  }
  if (phase != phase_) {
    phase_ = phase;
    last_progress_frame_ = frame_;
  }

  // An advertisement card covers the game: a full-screen one is closed once it may be, as
  // a player would; a rewarded one is waited out.
  // None before the "UI" sub scene has loaded.
  if (const UI::AdCardUI* card = UI::AdCardUI::instance; card && card->isShowing()) {
    last_progress_frame_ = frame_;
    Platform::GameObject* close = card->widgets().close_button;
    if (card->closable() && close && close->activeInHierarchy() && frame_ >= next_click_frame_) {
      const Vec2 at = ScreenCentreOf(*close);
      engine.input().Queue(PointerEvent{PointerPhase::Down, at});
      engine.input().Queue(PointerEvent{PointerPhase::Up, at});
      next_click_frame_ = frame_ + kClickPause;
    }
    return !failed() && !done();
  }

  switch (phase) {
    case Phase::Lobby: StepLobby(engine); break;
    case Phase::Play: StepPlay(engine); break;
    case Phase::Continue: StepContinue(engine); break;
    case Phase::Result: StepResult(engine); break;
    case Phase::Other:
      // Ball selection is not the bot's business: back to the title screen.
      if (auto* page = dynamic_cast<UI::SelectBallPageEventListener*>(fsm->stateMachine()->currState()))
        if (frame_ >= next_click_frame_) {
          page->OnBack();
          next_click_frame_ = frame_ + kClickPause;
        }
      break;
    case Phase::None: break;
  }

  if (frame_ - last_progress_frame_ > kStuckFrames)
    Fail(Platform::Format("the bot made no progress for {0} frames (game {1}, turn {2})", kStuckFrames,
                          reports_.size() + 1, turns_));
  return !failed() && !done();
}

bool Autoplay::Click(Platform::Engine& engine, Platform::GameObject* page, const char* const* names) {
  if (!page || frame_ < next_click_frame_) return false;
  Platform::Button* button = FindButton(*page, names);
  if (!button) return false;
  const Vec2 at = ScreenCentreOf(button->gameObject());
  engine.input().Queue(PointerEvent{PointerPhase::Down, at});
  engine.input().Queue(PointerEvent{PointerPhase::Up, at});
  next_click_frame_ = frame_ + kClickPause;
  return true;
}

void Autoplay::StepLobby(Platform::Engine& engine) {
  if (Fading()) return;
  if (today_) {
    if (UI::PageUI* ranking = PageOf(UI::PageUIType::Ranking)) {
      // The tab first, then its button; the day's game must be at hand, or the press
      // would only say that the server cannot be reached.
      const Platform::Services::RankingClient* client = Platform::Services::rankingClient();
      if (!client) return Fail("the day's field needs a ranking server (--server URL)");
      if (!client->HasIssuedGame("daily")) {
        if (!client->reachable() && !client->lastError().empty())
          return Fail("the day's field needs the ranking server: " + client->lastError());
        last_progress_frame_ = frame_;  // waiting for the server's answer is no lack of progress
        return;
      }
      if (!Click(engine, &ranking->gameObject(), tab_pressed_ ? kPlayTodayButton : kTodayTab)) return;
      tab_pressed_ = !tab_pressed_;
      return;
    }
    tab_pressed_ = false;
    if (UI::PageUI* title = PageOf(UI::PageUIType::Title)) Click(engine, &title->gameObject(), kRankingButton);
    return;
  }
  UI::PageUI* page = PageOf(UI::PageUIType::Title);
  if (!page) return;
  if (!Click(engine, &page->gameObject(), kPlayButton) && frame_ >= next_click_frame_)
    Fail("the title page has no play button");
}

Vec2 Autoplay::ChooseAim(Platform::Engine&) {
  const Object::Actor* actor = Rule::Access::FocusActor();
  const Platform::Camera* camera = Platform::Camera::main();
  if (!actor || !camera) return {};
  const Vec3 from = actor->launchPos();

  // Often at a ball brick (more balls, longer games), mostly at one of the lowest normal
  // bricks (the ones about to end the game), a little off its centre; now and then
  // anywhere, to reach what they hide.
  Vec3 direction;
  const Object::BrickManager* bricks = Object::BrickManager::instance;
  const float pick = rng_.Value();
  if (bricks && pick < 0.85f) {
    const auto wanted = pick < 0.35f ? Data::Definition::BrickType::Ball : Data::Definition::BrickType::Normal;
    std::vector<const Object::Brick*> lowest;
    for (int i = 0; i < bricks->GetCountOfBrick(); ++i) {
      const Object::Brick* brick = bricks->GetBrickByIndex(i);
      if (!brick || brick->hp() <= 0 || brick->brickType() != wanted) continue;
      if (!lowest.empty() && brick->tilePosY() < lowest.front()->tilePosY()) continue;
      if (!lowest.empty() && brick->tilePosY() > lowest.front()->tilePosY()) lowest.clear();
      lowest.push_back(brick);
    }
    if (!lowest.empty()) {
      const Object::Brick* target = lowest[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(lowest.size())))];
      const Vec3 jitter{(rng_.Value() - 0.5f) * 0.6f, 0, 0};
      direction = (target->position() + jitter - from).Normalized();
    }
  }
  // The C libraries' sinf and cosf differ in the last bit for some angles: the stable ones
  // keep a seed's games the same on the desktop and in the browser.
  const float max_cos = Platform::StableCos(kMaxAimDegrees * Platform::kDeg2Rad);
  if (direction.y < max_cos) {
    const float radians = rng_.Range(-kMaxAimDegrees, kMaxAimDegrees) * Platform::kDeg2Rad;
    direction = {Platform::StableSin(radians), Platform::StableCos(radians), 0};
  }
  // A point a few tiles along the aim, inside the field.
  const Vec3 screen = camera->WorldToScreenPoint(from + direction * 3.f);
  return {screen.x, screen.y};
}

Vec2 Autoplay::ChooseStrongAim(Platform::Engine& engine, Vec2 press_at) {
  const Object::Actor* actor = Rule::Access::FocusActor();
  const Platform::Camera* camera = Platform::Camera::main();
  if (!actor || !camera) return {};
  const Vec3 from = actor->launchPos();
  const int level = [] {
    const auto* stages = Object::StageManager::instance;
    const Object::Stage* stage = stages ? stages->selectedStage() : nullptr;
    return stage ? stage->level() : 1;
  }();
  // What a ball is worth against hit points left standing: about one row's worth.
  const std::int64_t ball_value = static_cast<std::int64_t>(std::max(level, 1)) * 64;
  auto value = [&](const TrialOutcome& outcome) {
    const std::int64_t field = -outcome.danger + outcome.balls * ball_value;
    return outcome.lost ? field - (std::int64_t{1} << 60) : field;
  };

  std::vector<Vec2> aims;
  for (int i = 0; i < kStrongCandidates; ++i) {
    const float degrees = -kMaxAimDegrees + 2.f * kMaxAimDegrees * static_cast<float>(i) / (kStrongCandidates - 1);
    const float radians = degrees * Platform::kDeg2Rad;
    const Vec3 direction{std::sin(radians), std::cos(radians), 0};
    const Vec3 screen = camera->WorldToScreenPoint(from + direction * 3.f);
    aims.push_back({screen.x, screen.y});
  }
  trial_schedule_.expected_frames = std::move(trial_schedule_.frames_played);
  const auto outcomes = TryThrows(engine, press_at, aims, kStuckFrames, trial_copies_, &trial_schedule_);
  Vec2 best_aim{};
  std::int64_t best_value = 0;
  bool found = false;
  for (std::size_t i = 0; i < aims.size(); ++i) {
    if (!outcomes[i]) continue;
    const std::int64_t v = value(*outcomes[i]);
    // Ties go to the first aim: the choice depends on the game alone.
    if (!found || v > best_value) {
      found = true;
      best_value = v;
      best_aim = aims[i];
    }
  }
  // No copy could be made: aim as the simple bot does rather than stop.
  return found ? best_aim : ChooseAim(engine);
}

void Autoplay::StepPlay(Platform::Engine& engine) {
  const Rule::GameRule* rule = Rule::GameRule::instance;
  if (!rule) return;
  if (!game_running_ && !rule->isEndGame()) {
    game_running_ = true;
    game_start_frame_ = frame_;
    turns_ = 0;
  }
  const bool volley = rule->IsCurrState(Rule::GameRuleType::LaunchBall);
  if (volley && !in_volley_) {
    ++turns_;
    last_progress_frame_ = frame_;
  }
  in_volley_ = volley;

  auto* page = dynamic_cast<UI::GamePlayPageUI*>(PageOf(UI::PageUIType::Play));
  const bool aiming = rule->IsCurrState(Rule::GameRuleType::Input);
  if (!page || (!aiming && throw_step_ == 0)) return;
  const UI::GamePlay_InputUI* input = page->inputUI();
  if (!input) return;

  switch (throw_step_) {
    case 0: {
      const Vec2 press_at = ScreenCentreOf(input->gameObject());
      throw_aim_ = bot_ == Bot::Strong ? ChooseStrongAim(engine, press_at) : ChooseAim(engine);
      engine.input().Queue(PointerEvent{PointerPhase::Down, press_at});
      throw_step_ = 1;
      break;
    }
    case 1:
      engine.input().Queue(PointerEvent{PointerPhase::Move, throw_aim_});
      throw_step_ = 2;
      break;
    default:
      engine.input().Queue(PointerEvent{PointerPhase::Up, throw_aim_});
      throw_step_ = 0;
      break;
  }
}

void Autoplay::StepContinue(Platform::Engine& engine) {
  // Every third loss lets the offer run out; the others give up at once.
  if (reports_.size() % 3 == 2) return;
  if (UI::PageUI* page = PageOf(UI::PageUIType::Continue)) Click(engine, &page->gameObject(), kGiveUpButton);
}

void Autoplay::StepResult(Platform::Engine& engine) {
  if (done() || Fading()) return;
  UI::PageUI* page = PageOf(UI::PageUIType::Result);
  if (!page) return;
  // PLAY AGAIN starts a world game: the day's field is played again from the Ranking page.
  const char* const* next = today_ ? kMainMenuButton : kReplayButton;
  if (!Click(engine, &page->gameObject(), next) && frame_ >= next_click_frame_)
    Fail(today_ ? "the result page has no main menu button" : "the result page has no replay button");
}

}  // namespace Client::App
