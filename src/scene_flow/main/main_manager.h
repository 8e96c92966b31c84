#pragma once
// The application's entry object: brings the game up in a fixed order once every component
// of the main scene exists, is the one per-frame entry point of the game's logic and
// screens, and writes the player's records back on every pause, resume and quit.
#include "core/mono_cache.h"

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
  void Save();

 protected:
  void Awake() override { instance = this; }
  void Start() override { StartUp(); }
  void Update() override;
  void OnApplicationPause(bool) override { Save(); }
  void OnApplicationQuit() override { Save(); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  bool started_ = false;
};

}  // namespace Client::Scene::Main
