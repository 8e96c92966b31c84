#pragma once
// A replay watched in the window. The player plays the recorded game at the game's pace;
// around it the viewer shows, at the foot of the play page, which turn is playing ("Turn 7
// of 40") and which keys do what, makes the play page's pause and fast buttons act as
// Space and F do, and once the game has been played to its end shows the end page: WATCH
// AGAIN (Enter) plays the replay again from its first turn, CLOSE (Esc) ends the viewer.
#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/ui/text.h"
#include "replay/replay_end_page.h"
#include "replay/replay_player.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Client::Replay {

class Viewer {
 public:
  explicit Viewer(ReplayData replay);

  void Attach(Platform::Engine& engine);
  // False once playback failed (the window then closes) or the watcher closed the viewer.
  bool AfterFrame(Platform::Engine& engine);
  // How many game frames to run before the next picture (Player::FramesToRun), and the
  // watcher's presses: on the end page they reach its buttons, before it only the pause
  // and fast buttons.
  int FramesToRun(Platform::Engine& engine);

  const Player& player() const { return *player_; }
  bool endPageShown() const { return end_page_.get() != nullptr; }
  Platform::GameObject* endPage() const { return end_page_.get(); }
  // The lines at the foot of the play page: the turn playing, and the keys.
  std::string progressText() const;
  std::string keysText() const;
  Platform::Text* progressLine() const { return progress_.get(); }

  void WatchAgain() { watch_again_ = true; }
  void Close(Platform::Engine& engine);

 private:
  void StartPlayer(Platform::Engine& engine);
  void ShowEndPage();
  void ShowFootLines();
  void PressesOnPlayButtons(Platform::Engine& engine);

  ReplayData replay_;
  std::unique_ptr<Player> player_;
  bool watch_again_ = false;
  bool closed_ = false;
  Platform::Handle<Platform::GameObject> end_page_;
  Platform::Handle<Platform::Text> progress_;
  Platform::Handle<Platform::Text> keys_;
  // The play page's button a press went down on (its name), until the release.
  std::string pressed_button_;
};

}  // namespace Client::Replay
