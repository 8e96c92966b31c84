/*
 * Wraps a Player for watching. FramesToRun turns clicks on the play page's buttons into key
 * events, asks the player how many frames to run and refreshes the foot lines; once the end page
 * is up it reads the keys itself instead. AfterFrame lets the player check the frame, puts up the
 * end page when the replay is done, and carries out a restart or a close asked for earlier. The
 * restart builds a new Player from the replay kept here.
 */
#include "replay/replay_viewer.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/json_text.h"
#include "platform/time.h"
#include "platform/translation.h"
#include "platform/ui/ui_rect.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "screens/ui_kit.h"
#include "screens/ui_registries.h"
#include "screens/ui_style.h"

namespace Client::Replay {
namespace {

// The play page's buttons and the keys they stand for while a replay plays.
struct PlayButton {
  const char* name;
  Platform::Key key;
};
// OnPlayButton finds the buttons by these names, so they must match the names of the objects on
// the play page.
constexpr PlayButton kPlayButtons[] = {{"Pause", Platform::Key::Space}, {"Fast", Platform::Key::F}};

UI::PageUI* ShownPlayPage() {
  const auto* pages = UI::PageUIManager::instance;
  return pages && pages->IsShowPageByType(UI::PageUIType::Play) ? pages->currPageUI() : nullptr;
}

// The play page's button of that name under the screen point, if it shows.
bool OnPlayButton(const char* name, Platform::Vec2 screen) {
  UI::PageUI* page = ShownPlayPage();
  Platform::Transform* button = page ? page->gameObject().transform().Find(name) : nullptr;
  // A button hidden along with its parent does not count either.
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  const auto* rect = button->gameObject().GetComponent<Platform::UIRect>();
  return rect && rect->ContainsScreenPoint(screen);
}

// An unreadable result or a missing score gives 0, which goes no further than the end page.
int ScoreOf(const std::string& result) {
  const auto document = Platform::JsonDocument::Read(result);
  return document ? document->root().Find("score").AsInt().value_or(0) : 0;
}

}  // namespace

Viewer::Viewer(ReplayData replay) : replay_(std::move(replay)) {}

void Viewer::StartPlayer(Platform::Engine& engine) {
  player_ = std::make_unique<Player>();
  player_->Load(replay_);
  player_->Attach(engine);
}

void Viewer::Attach(Platform::Engine& engine) { StartPlayer(engine); }

void Viewer::Close(Platform::Engine& engine) {
  closed_ = true;
  engine.RequestQuit();
}

std::string Viewer::progressText() const {
  return Platform::Format(Platform::Tr("Turn {0} of {1}"), Platform::Translation::GroupedNumber(player_ ? player_->turnNow() : 1),
                          Platform::Translation::GroupedNumber(static_cast<std::int64_t>(replay_.turnCount())));
}

std::string Viewer::keysText() const {
  // Paused is asked before fast, so a replay paused while fast shows the paused line.
  if (player_ && player_->paused()) return std::string(Platform::Tr("PAUSED   Space: go on   Esc: leave"));
  if (player_ && player_->fast()) return std::string(Platform::Tr("REPLAY x4   F: normal speed   Esc: leave"));
  return std::string(Platform::Tr("REPLAY   Space: pause   F: fast   Esc: leave"));
}

void Viewer::ShowFootLines() {
  UI::PageUI* page = ShownPlayPage();
  if (!page) return;
  // Both lines are made together, so this one handle answers for the pair.
  if (!keys_.get()) {
    // Below the floor line, where the ball count leaves room.
    Platform::GameObject& root = page->gameObject();
    progress_.Reset(&UI::Kit::Label(root, "ReplayProgress", "", UI::Style::kCounter, {700, 46}, {0, -552}));
    keys_.Reset(&UI::Kit::Label(root, "ReplayKeys", "", UI::Style::kSmall, {700, 40}, {0, -600}));
  }
  if (progress_->text() != progressText()) progress_->SetText(progressText());
  if (keys_->text() != keysText()) keys_->SetText(keysText());
}

void Viewer::ShowEndPage() {
  // AfterFrame comes here on every frame after the end, so a page already up is left alone.
  if (end_page_.get()) return;
  auto* pages = UI::PageUIManager::instance;
  if (!pages) return;
  const EndPage page = BuildEndPage(
      pages->gameObject(), ScoreOf(replay_.result), replay_.turnCount(), [this] { WatchAgain(); },
      [this] { Close(Platform::Engine::Current()); });
  end_page_.Reset(page.root);
}

// A click counts when press and release fall on the same button: down on Pause and up on Fast does
// nothing, as pressed_button_ is still "Pause". The name is a member because the release may come
// in a later frame than the press.
void Viewer::PressesOnPlayButtons(Platform::Engine& engine) {
  for (const Platform::PointerEvent& event : engine.input().queuedPointer()) {
    if (event.phase == Platform::PointerPhase::Down) {
      pressed_button_.clear();
      for (const PlayButton& button : kPlayButtons)
        if (OnPlayButton(button.name, event.position)) pressed_button_ = button.name;
    } else if (event.phase == Platform::PointerPhase::Up) {
      for (const PlayButton& button : kPlayButtons)
        if (pressed_button_ == button.name && OnPlayButton(button.name, event.position)) {
          // Down and up go in together, so the key is not left held.
          engine.input().Queue(Platform::KeyEvent{button.key, true});
          engine.input().Queue(Platform::KeyEvent{button.key, false});
        }
      pressed_button_.clear();
    }
  }
}

int Viewer::FramesToRun(Platform::Engine& engine) {
  if (endPageShown()) {
    // The game stands still on its end; the watcher's presses reach the end page.
    for (const Platform::KeyEvent& event : engine.input().TakeQueuedKeys()) {
      if (!event.down) continue;
      // This just raises a flag. The page is destroyed later, in AfterFrame, and so not from
      // inside its own button's callback.
      if (event.key == Platform::Key::Enter) WatchAgain();
      if (event.key == Platform::Key::Escape) Close(engine);
    }
    return 1;
  }
  // Goes before the player's FramesToRun, so that the keys queued here are already waiting when it
  // runs. The foot lines come after it and show the state it leaves.
  PressesOnPlayButtons(engine);
  const int frames = player_->FramesToRun(engine);
  ShowFootLines();
  return frames;
}

bool Viewer::AfterFrame(Platform::Engine& engine) {
  if (closed_) return false;
  if (watch_again_) {
    watch_again_ = false;
    if (Platform::GameObject* page = end_page_.get()) engine.Destroy(page);
    // With the handle empty, endPageShown() is false again and FramesToRun goes back to the
    // player.
    end_page_.Reset();
    // From the title page, as the first time: the new player starts the game there.
    Platform::Time::SetTimeScale(1);
    // The new player is attached before the flow is sent to the lobby, so it is there when the
    // game starts over.
    StartPlayer(engine);
    if (Scene::Game::GameFSM* flow = Scene::Game::GameFSM::instance)
      flow->SetNextState(Scene::Game::FSMType::Lobby);
    return true;
  }
  // False from the player means failed or done. A failure ends the viewer; a finished replay keeps
  // it running for the end page.
  if (player_->AfterFrame(engine)) return true;
  if (player_->failed()) return false;
  if (player_->done()) ShowEndPage();
  return true;
}

}  // namespace Client::Replay
