#pragma once
// The application's entry object: brings the game up in a fixed order once every component
// of the main scene exists, is the one per-frame entry point of the game's logic and
// screens, and writes the player's records back whenever they changed: at the end of every
// frame in which a turn finished, a game ended, coins, balls, options or the consent
// changed, and on every pause, resume and quit. While a volley is in play the coins, balls and
// best score it changes wait for the end of its turn, which saves them with the game.
#include <cstdint>

#include "core/mono_cache.h"
#include "core/stop_watch.h"

namespace Client::Scene::Main {

class MainManager : public Base::MonoCache {
 public:
  static MainManager* instance;

  void OnChangeBGM(bool change);
  void OnChangeFx(bool change);
  void OnVibration(bool) {}

  // The whole start-up sequence; false when it had to stop (the reason went to
  // Platform::FailStartup and nothing was written to the stored settings).
  bool StartUp();
  // Writes the records into the selected slot and commits; false when the commit failed (the
  // player is told once, on the screen and in the log, and the next change tries again).
  // With `wait` it returns once the commit is on its way to the disk (pause, resume, quit:
  // the system may stop the process right after); else the store's thread commits while
  // the game goes on.
  bool Save(bool wait = false);
  // Saves when anything worth keeping changed since the last save; once per frame.
  void CommitChanges();

 protected:
  void Awake() override { instance = this; }
  void Start() override { StartUp(); }
  void Update() override;
  void OnApplicationPause(bool) override { Save(true); }
  void OnApplicationQuit() override { Save(true); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  // What the records' change counters read at the last save.
  struct Changes {
    std::uint64_t game = 0, user = 0, option = 0;
    bool operator==(const Changes&) const = default;
  };
  Changes CurrentChanges() const;
  void ShowSaveResult(bool saved);

  bool started_ = false;
  Changes saved_changes_;
  std::uint64_t tried_serial_ = 0;  // the stored settings' change serial at the last try
  bool save_failing_ = false;
  Base::StopWatch toast_watch_;
};

}  // namespace Client::Scene::Main
