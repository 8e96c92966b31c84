#pragma once
// Runs every tween and sequence of one engine, after the routines of each frame (step 5).
// Tweens count game time unless told to use real time; a tween made during a frame starts
// counting with the next one, so "0.3 s" means 0.3 s after the call. A tween whose target
// object (or component) is destroyed is killed without its completion call; an inactive
// target keeps moving.
//
// Tweens live in a pool of reusable slots: an idle frame does nothing, and once the pool
// has grown to the game's busiest moment no frame allocates.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine_system.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace Platform {

class Component;
class Engine;
class GameObject;

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The engine's tween system, added on first use. Add it at start-up: adding a system from
  // inside another system's hook (a UI control's click) is not safe.
  static TweenSystem& Of(Engine& engine);

  void AfterUpdate() override;

  // Kills every tween and sequence that moves `target` (or has it as a member's target).
  // Returns how many were killed.
  int Kill(const GameObject& target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens and sequences still playing (members of a sequence are not counted).
  int activeCount() const;
  // Makes sure `count` more tweens or sequences (of a few members each) can start without
  // growing the pool: call it where allocating is fine (setting up, a new row of bricks),
  // so that the busiest frame of a volley allocates nothing.
  void Reserve(std::size_t count);
  std::size_t freeCount() const { return free_.size(); }

  // ---- construction (Tweens:: is the friendlier front)
  enum class Property : std::uint8_t {
    Position, LocalPosition, LocalX, LocalY, LocalScale, Rotation, LocalRotation, Float, Sequence,
  };
  TweenHandle CreateTransformTween(GameObject& target, Property property, Vec3 to, float duration);
  // A float driven through a getter and setter; `owner` and `component` (either may be null)
  // tie its life to theirs.
  TweenHandle CreateFloatTween(const GameObject* owner, const Component* component, TweenGetter get,
                               TweenSetter set, float to, float duration);
  SequenceHandle CreateSequence();

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  static constexpr std::uint32_t kNone = 0xffffffffu;
  static constexpr std::size_t kReservedMembers = 4;  // room a reserved slot's sequence has

  struct Item {
    double start = 0;
    std::uint32_t node = kNone;      // a member tween or sequence ...
    TweenCallback callback;  // ... or a callback at `start`
    bool fired = false;              // this pass
  };

  struct Node {
    std::uint32_t generation = 0;
    bool in_use = false;
    Property property = Property::Float;
    Handle<GameObject> target;          // the object a transform tween moves
    Handle<const GameObject> link;      // another object whose life ends the tween
    Handle<const Component> component;  // the component a fade drives
    bool has_target = false;
    bool has_link = false;
    bool has_component = false;
    TweenGetter get;
    TweenSetter set;
    Vec3 from{}, to{};
    bool from_fixed = false;
    bool started = false;  // the start value has been taken
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    bool unscaled = false;
    TweenCallback on_complete;
    TweenCallback on_update;
    double position = 0;  // on its own timeline, delay included
    std::uint32_t parent = kNone;
    std::uint64_t created_frame = 0;
    bool killed = false;
    bool done = false;
    bool complete_fired = false;
    bool complete_requested = false;
    bool updating = false;
    // Sequences.
    std::vector<Item> items;
    double pass_length = 0;
    double last_start = 0;
    bool pass_begun = false;
    std::int64_t pass = 0;
    double playhead = 0;  // within the current pass, on the members' timeline
  };

  struct Running {
    std::uint32_t index;
    std::uint32_t generation;
  };

  // The slot of a handle's tween while it may still be configured (not finished or killed).
  static Node* EditableFor(const TweenHandle& handle);
  Node* Resolve(std::uint32_t index, std::uint32_t generation);
  const Node* Resolve(std::uint32_t index, std::uint32_t generation) const;
  Node& RootOf(Node& node);
  const Node& RootOf(const Node& node) const;
  std::uint32_t Acquire();
  void Release(std::uint32_t index);
  TweenHandle MakeHandle(std::uint32_t index);

  bool IsLive(const Node& node) const;
  bool TargetsAlive(const Node& node) const;
  bool Moves(const Node& node, const GameObject& target) const;
  int LoopsOf(const Node& node) const;
  double TotalLength(const Node& node) const;

  void Advance(Node& root, double seconds);
  void SetPosition(Node& node, double position);
  void ApplyTween(Node& node, double position);
  void MoveSequence(Node& node, double position);
  void MovePlayhead(Node& node, double to, bool forward_pass);
  void RewindMembers(Node& node);
  void ResetFlags(Node& node);
  void Capture(Node& node);
  void Write(Node& node, Vec3 value);
  void CompleteNow(Node& root);
  void Finish(Node& root);
  void Kill(Node& node, bool complete);
  static void Call(TweenCallback& callback);

  bool AddMember(std::uint32_t sequence, const TweenHandle& member, double start);
  void AddCallback(std::uint32_t sequence, TweenCallback callback, double start);

  Engine& engine_;
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
  std::vector<std::unique_ptr<Node>> nodes_;  // stable addresses: callbacks may add tweens mid-walk
  std::vector<std::uint32_t> free_;
  std::vector<Running> running_;  // roots (and members not yet moved into a sequence)
};

}  // namespace Platform
