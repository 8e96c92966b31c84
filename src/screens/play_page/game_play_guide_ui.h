#pragma once
// The aiming guide: while the player holds the pointer during the input phase, a row of
// dots from the launch point along the aim to where the first ball would first bounce,
// with an arrow head there. The guide's object sits at the launch point, turned so that its
// up axis is the aim; the dots are its children along that axis.
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"

namespace Client::Object {
class Actor;
}

namespace Client::UI {

class GamePlay_GuideUI : public Base::MonoCache {
 public:
  // Design pixels between two dots, as the style asks.
  static constexpr float kDotSpacing = 40.f;
  // A ball drawn 30 design pixels wide, with 96 design pixels to the world unit.
  static constexpr float kDefaultBallRadius = 0.15625f;
  // Farther than any path inside the field, for an aim that meets nothing.
  static constexpr float kMaxTraceDistance = 30.f;

  // ---- scene settings
  void SetGuideRoot(Platform::GameObject* root) { guide_root_.Reset(root); }
  Platform::GameObject* guideRoot() const { return guide_root_.get(); }
  // One dot of the path, instantiated under the guide root as many times as a path needs.
  void SetDotTemplate(std::string path) { dot_template_ = std::move(path); }
  void SetArrow(Platform::GameObject* arrow) { arrow_.Reset(arrow); }
  void SetBallRadius(float radius) { ball_radius_ = radius; }

  void Init();
  void UnInit();
  void OnStartInput();
  void OnStopInput();
  void MoveFrame();
  // The player turns the aim with keys or a stick: the guide shows as while a press lasts,
  // until the launch (OnStopInput) or the end of the input phase.
  void SetKeyAim(bool on);

  bool inputStart() const { return input_start_; }
  bool keyAim() const { return key_aim_; }
  Object::Actor* actor() const { return actor_; }
  // The path drawn last, in design pixels from the launch point; the dots shown for it.
  float pathLength() const { return path_length_; }
  int shownDotCount() const { return shown_dots_; }

 private:
  void DrawPath(float length);
  Platform::GameObject* DotAt(int index);

  Platform::Handle<Platform::GameObject> guide_root_;
  Object::Actor* actor_ = nullptr;
  int actor_uid_ = 0;
  bool input_start_ = false;
  bool key_aim_ = false;

  std::string dot_template_;
  Platform::Handle<Platform::GameObject> arrow_;
  float ball_radius_ = kDefaultBallRadius;
  std::vector<Platform::Handle<Platform::GameObject>> dots_;
  float path_length_ = 0;
  int shown_dots_ = 0;
};

}  // namespace Client::UI
