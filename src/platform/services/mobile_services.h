#pragma once
// The mobile-services layer under advertising, the leaderboard and privacy consent. It is
// initialised once at start-up; on the desktop that reads the application settings and
// says which networks and leaderboards are in use.
namespace Platform::Services {

class MobileServices {
 public:
  bool IsInitialized() const { return initialized_; }
  void Initialize();

 private:
  bool initialized_ = false;
};

}  // namespace Platform::Services
