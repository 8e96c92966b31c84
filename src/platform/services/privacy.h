#pragma once
// The privacy service: where the device is (inside the European Economic Area, where the
// player must agree to the terms first, or outside it) and the global data-privacy consent.
// The desktop cannot locate itself, so the region comes from VOLLEY_REGION (eea | outside |
// unknown; default unknown, which the game treats as outside).
#include <functional>
#include <string_view>

namespace Platform::Services {

enum class RegionStatus { Unknown, InsideEea, OutsideEea };

std::string_view ToText(RegionStatus status);

class Privacy {
 public:
  Privacy();

  static RegionStatus RegionFromEnvironment();

  // Answers at a later frame (or Pump), never inside the call.
  void RequestRegionStatus(std::function<void(RegionStatus)> answer);
  void SetRegionStatus(RegionStatus status) { region_ = status; }
  RegionStatus regionStatus() const { return region_; }

  void SetDataPrivacyConsent(bool consent);
  bool dataPrivacyConsent() const { return consent_; }

 private:
  RegionStatus region_;
  bool consent_ = false;
};

}  // namespace Platform::Services
