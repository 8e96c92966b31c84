/*
 * Plays tweens and sequences from a pool of reusable nodes, once per frame in AfterUpdate. Only
 * roots are advanced there; a sequence is a root or a member that passes positions on to its own
 * members through SetPosition, so nesting works by recursion. Values are computed from the
 * absolute position, not added up step by step, which lets the same code play forwards, backwards
 * and across several loops. Callbacks may create, change or kill tweens in the middle of a step,
 * so a kill only sets flags on the root, and slots are freed in the sweep at the end of
 * AfterUpdate.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace Platform {
namespace {

// Frame times are sums of floats; without a little slack a 0.3 s tween at 60 frames per
// second would often need a nineteenth frame to finish.
constexpr double kFinishSlack = 1e-5;

// Infinity lets an endless tween go through the ordinary comparisons: no position ever reaches it,
// so Advance never finishes such a tween.
constexpr double kForever = std::numeric_limits<double>::infinity();

// p may leave 0..1 on the back and elastic curves, and the mix then runs past the ends: from 0 to
// 10 at p = 1.1 gives 11.
Vec3 Mix(Vec3 from, Vec3 to, float p) {
  // from·(1 − p) + to·p lands exactly on `to` at p = 1, which from + (to − from)·p need not.
  const float q = 1 - p;
  return {from.x * q + to.x * p, from.y * q + to.y * p, from.z * q + to.z * p};
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

// Handles share life_ and keep a raw pointer to this system. Clearing the flag makes them read
// none from here on.
TweenSystem::~TweenSystem() { life_->alive = false; }

// The system is added to the engine on first use and found again afterwards, so callers share one
// pool per engine.
TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* existing = engine.GetSystem<TweenSystem>()) return *existing;
  return engine.AddSystem<TweenSystem>(engine);
}

// ---- the pool

TweenSystem::Node* TweenSystem::Resolve(std::uint32_t index, std::uint32_t generation) {
  if (index >= nodes_.size()) return nullptr;
  Node* node = nodes_[index].get();
  // Release raises the generation, so a handle made for slot 5 at generation 2 finds nothing once
  // the slot is at 3, even when another tween lives there.
  return node->in_use && node->generation == generation ? node : nullptr;
}

const TweenSystem::Node* TweenSystem::Resolve(std::uint32_t index, std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Resolve(index, generation);
}

TweenSystem::Node* TweenSystem::EditableFor(const TweenHandle& handle) {
  TweenSystem* sys = handle.system();
  Node* node = sys ? sys->Resolve(handle.index_, handle.generation_) : nullptr;
  if (!node) return nullptr;
  // A kill or a finish is recorded on the root alone, so a member has to ask its root whether it
  // may still be changed.
  const Node& root = sys->RootOf(*node);
  return root.killed || root.done ? nullptr : node;
}

TweenSystem::Node& TweenSystem::RootOf(Node& node) {
  Node* root = &node;
  while (root->parent != kNone) root = nodes_[root->parent].get();
  return *root;
}

const TweenSystem::Node& TweenSystem::RootOf(const Node& node) const {
  return const_cast<TweenSystem*>(this)->RootOf(const_cast<Node&>(node));
}

// Takes the slot freed last, or grows the pool, and puts the node on the running list. A tween
// that later joins a sequence is dropped from that list by the next sweep.
std::uint32_t TweenSystem::Acquire() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(nodes_.size());
    // Each node has its own allocation, so references to nodes stay valid when a callback creates
    // tweens and nodes_ grows.
    nodes_.push_back(std::make_unique<Node>());
  }
  Node& node = *nodes_[index];
  // The generation has to survive the reset below. Back at its initial value, it could match
  // handles left over from an earlier use of the slot.
  const std::uint32_t generation = node.generation;
  std::vector<Item> items = std::move(node.items);  // keeps its capacity for the next sequence
  items.clear();
  node = Node{};
  node.generation = generation;
  node.items = std::move(items);
  node.in_use = true;
  node.created_frame = engine_.time().frameCount;
  running_.push_back({index, generation});
  return index;
}

// Makes at least `count` slots free ahead of time, with room in their item lists, so that creating
// tweens later need not allocate nodes. With 2 free and a count of 5, it adds 3.
void TweenSystem::Reserve(std::size_t count) {
  // Slots are reused last freed first: the new ones go under the free ones.
  if (free_.size() < count) {
    const std::size_t add = count - free_.size();
    std::vector<std::uint32_t> fresh;
    // Room for every slot, not just the free ones, so pushing slots back in Release does not
    // reallocate the list.
    fresh.reserve(nodes_.size() + add);
    for (std::size_t i = 0; i < add; ++i) {
      fresh.push_back(static_cast<std::uint32_t>(nodes_.size()));
      nodes_.push_back(std::make_unique<Node>());
      nodes_.back()->items.reserve(kReservedMembers);
    }
    fresh.insert(fresh.end(), free_.begin(), free_.end());
    free_.swap(fresh);
  }
  // Every slot can be free or running at once.
  if (free_.capacity() < nodes_.size()) free_.reserve(nodes_.size());
  if (running_.capacity() < nodes_.size()) running_.reserve(nodes_.size());
}

// Frees a node and, for a sequence, its members at any depth, which have no entry of their own
// left in the running list. The new generation turns all existing handles to them stale.
void TweenSystem::Release(std::uint32_t index) {
  Node& node = *nodes_[index];
  if (!node.in_use) return;
  for (const Item& item : node.items)
    if (item.node != kNone) Release(item.node);
  node.in_use = false;
  ++node.generation;
  // Drop the captures now rather than when the slot is reused: they may hold resources.
  node.get = nullptr;
  node.set = nullptr;
  node.on_complete = nullptr;
  node.on_update = nullptr;
  node.items.clear();
  node.target.Reset();
  node.link.Reset();
  node.component.Reset();
  free_.push_back(index);
}

TweenHandle TweenSystem::MakeHandle(std::uint32_t index) {
  return TweenHandle(this, life_, index, nodes_[index]->generation);
}

// ---- construction

TweenHandle TweenSystem::CreateTransformTween(GameObject& target, Property property, Vec3 to, float duration) {
  const std::uint32_t index = Acquire();
  Node& node = *nodes_[index];
  node.property = property;
  node.target.Reset(&target);
  // The flag records that a target was given. Without it, TargetsAlive could not tell a target
  // that has died from one that never was.
  node.has_target = true;
  node.to = to;
  node.duration = std::max(0.f, duration);
  return MakeHandle(index);
}

// Owner and component are both optional, and the tween ends when either one given is destroyed. A
// float tween uses only the x component of from and to.
TweenHandle TweenSystem::CreateFloatTween(const GameObject* owner, const Component* component,
                                          TweenGetter get, TweenSetter set, float to,
                                          float duration) {
  const std::uint32_t index = Acquire();
  Node& node = *nodes_[index];
  node.property = Property::Float;
  if (owner) {
    node.link.Reset(owner);
    node.has_link = true;
  }
  if (component) {
    node.component.Reset(component);
    node.has_component = true;
  }
  node.get = std::move(get);
  node.set = std::move(set);
  node.to = {to, to, to};
  node.duration = std::max(0.f, duration);
  return MakeHandle(index);
}

SequenceHandle TweenSystem::CreateSequence() {
  const std::uint32_t index = Acquire();
  nodes_[index]->property = Property::Sequence;
  return SequenceHandle(MakeHandle(index));
}

// Puts a fresh tween on a fresh sequence's timeline. The length is read once, here, so a nested
// sequence must be filled before it is added: growing it later does not move the outer
// pass_length.
bool TweenSystem::AddMember(std::uint32_t sequence, const TweenHandle& member, double start) {
  Node& seq = *nodes_[sequence];
  Node* child = member.system() == this ? Resolve(member.index_, member.generation_) : nullptr;
  const bool sequence_fresh = !seq.pass_begun && seq.position == 0 && !RootOf(seq).killed && !RootOf(seq).done;
  // The last test stops a sequence from being added to one of its own descendants. The parent
  // links would form a ring and RootOf would never return.
  const bool child_fresh = child && child != &seq && child->parent == kNone && !child->killed && !child->done &&
                           !child->started && !child->pass_begun && child->position == 0 &&
                           &RootOf(seq) != child;
  if (!sequence_fresh || !child_fresh) {
    Log::Warning(sequence_fresh ? "[Tween] Only a tween that has not started and is in no sequence can join one"
                                : "[Tween] A sequence that has started playing takes no more members");
    return false;
  }
  // The parent must be set before the length is read: LoopsOf plays an endless member once, but
  // only when it has a parent. The other way round, the length would be infinite and so would
  // pass_length.
  child->parent = sequence;
  const double length = TotalLength(*child);
  Item item;
  item.start = std::max(0.0, start);
  item.node = static_cast<std::uint32_t>(member.index_);
  // upper_bound places the item behind those with the same start, so members that begin together
  // are stepped in the order they were added.
  const auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                   [](double s, const Item& other) { return s < other.start; });
  seq.items.insert(at, std::move(item));
  // Only a member reaching past the end makes the pass longer. With a length of 1, a 0.5 s tween
  // inserted at 0.2 leaves it at 1, and one inserted at 0.8 makes it 1.3.
  seq.pass_length = std::max(seq.pass_length, std::max(0.0, start) + length);
  seq.last_start = std::max(0.0, start);
  return true;
}

// The same sorted insert as for a tween, with no length. A start beyond the current end stretches
// the pass, since otherwise the playhead would never get there.
void TweenSystem::AddCallback(std::uint32_t sequence, TweenCallback callback, double start) {
  Node& seq = *nodes_[sequence];
  if (seq.pass_begun || seq.position > 0 || RootOf(seq).killed || RootOf(seq).done) {
    Log::Warning("[Tween] A sequence that has started playing takes no more members");
    return;
  }
  Item item;
  item.start = std::max(0.0, start);
  item.callback = std::move(callback);
  const auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                   [](double s, const Item& other) { return s < other.start; });
  seq.items.insert(at, std::move(item));
  seq.pass_length = std::max(seq.pass_length, std::max(0.0, start));
  seq.last_start = std::max(0.0, start);
}

// ---- queries

bool TweenSystem::TargetsAlive(const Node& node) const {
  if (node.has_target && !node.target) return false;
  if (node.has_link && !node.link) return false;
  if (node.has_component && !node.component) return false;
  // One lost target anywhere inside ends the whole sequence, because callers check this on the
  // root and kill the root.
  for (const Item& item : node.items)
    if (item.node != kNone && !TargetsAlive(*nodes_[item.node])) return false;
  return true;
}

// A member counts as live as long as its sequence does, even when its own stretch of the timeline
// has been played.
bool TweenSystem::IsLive(const Node& node) const {
  const Node& root = RootOf(node);
  return !root.killed && !root.done && TargetsAlive(root);
}

// Also matches a float tween through the object its component sits on, and a sequence through a
// member at any depth.
bool TweenSystem::Moves(const Node& node, const GameObject& target) const {
  if (node.has_target && node.target.raw() == &target) return true;
  if (node.has_link && node.link.raw() == &target) return true;
  if (const Component* component = node.has_component ? node.component.get() : nullptr;
      component && &component->gameObject() == &target)
    return true;
  for (const Item& item : node.items)
    if (item.node != kNone && Moves(*nodes_[item.node], target)) return true;
  return false;
}

// Gives -1 only for a root whose pass takes time. TotalLength and the division in CompleteNow rely
// on that.
int TweenSystem::LoopsOf(const Node& node) const {
  if (node.loops >= 1) return node.loops;
  const double pass = node.property == Property::Sequence ? node.pass_length : node.duration;
  // Forever inside a sequence would make the sequence endless; forever with no length
  // would spin without time passing. Both play once.
  if (node.parent != kNone || pass <= 0) return 1;
  return -1;
}

double TweenSystem::TotalLength(const Node& node) const {
  const int loops = LoopsOf(node);
  if (loops < 0) return kForever;
  const double pass = node.property == Property::Sequence ? node.pass_length : node.duration;
  // The delay is waited out once, not before each loop: 0.2 with three passes of 0.5 makes 1.7.
  return node.delay + pass * loops;
}

int TweenSystem::activeCount() const {
  int count = 0;
  for (const Running& entry : running_) {
    const Node* node = Resolve(entry.index, entry.generation);
    if (node && node->parent == kNone && IsLive(*node)) ++count;
  }
  return count;
}

// ---- the frame

void TweenSystem::AfterUpdate() {
  if (running_.empty()) return;
  const TimeState& time = engine_.time();
  // Tweens started by callbacks below begin with the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, not referenced: a callback may start a tween, and the push onto running_ can move
    // its storage.
    const Running entry = running_[i];
    Node* node = Resolve(entry.index, entry.generation);
    if (!node || node->parent != kNone || node->killed || node->done) continue;
    // A lost target ends the tween without its completion call.
    if (!TargetsAlive(*node)) {
      node->killed = true;
      continue;
    }
    if (node->created_frame == time.frameCount) continue;  // its time starts after this frame
    const double seconds = node->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    // A paused game gives zero seconds, and the step is then skipped altogether, OnUpdate
    // included.
    if (seconds > 0) Advance(*node, seconds);
  }
  // Slots are freed only after the loop, so a node killed by its own callback stays valid while
  // the functions above it on the stack still use it.
  std::erase_if(running_, [this](const Running& entry) {
    Node* node = Resolve(entry.index, entry.generation);
    if (!node) return true;
    if (node->parent != kNone) return true;  // its sequence runs it now
    if (!node->killed && !node->done) return false;
    Release(entry.index);
    return true;
  });
}

// Moves a root by one frame, then settles what the callbacks asked for: a kill wins and skips
// completion, a requested completion comes next, and an ordinary finish is last.
void TweenSystem::Advance(Node& root, double seconds) {
  const double total = TotalLength(root);
  double position = root.position + seconds;
  // Snapping to the total gives the last step the exact end position: 0.299995 of 0.3 counts as
  // finished and is played as 0.3.
  if (position + kFinishSlack >= total) position = total;
  // While this is set, a Kill with completion from a callback is only noted, so the position is
  // not moved again in the middle of a step.
  root.updating = true;
  SetPosition(root, position);
  root.updating = false;
  if (root.killed) return;
  if (root.complete_requested) {
    CompleteNow(root);
    return;
  }
  if (root.position >= total) Finish(root);
}

void TweenSystem::Call(TweenCallback& callback) {
  if (!callback) return;
  // The callback may replace itself (OnUpdate from inside OnUpdate); run a moved-out copy.
  TweenCallback running;
  running.swap(callback);
  running();
  // An empty slot means the callback did not replace itself and goes back in. Otherwise the new
  // one stays and the old one is destroyed on return.
  if (!callback) callback.swap(running);
}

void TweenSystem::SetPosition(Node& node, double position) {
  if (node.property == Property::Sequence)
    MoveSequence(node, position);
  else
    ApplyTween(node, position);
  if (!RootOf(node).killed) Call(node.on_update);
}

void TweenSystem::ApplyTween(Node& node, double position) {
  node.position = position;
  // Checked again on each step, as a callback earlier in the same frame may have destroyed the
  // target. The root is killed, so the rest of the sequence stops too.
  if (!TargetsAlive(node)) {
    RootOf(node).killed = true;
    return;
  }
  if (position < node.delay) {
    if (node.started) Write(node, node.from);  // rewound to before its start
    return;
  }
  // The start value is read once, at the first step past the delay. Later loops, and later passes
  // of an enclosing sequence, go back to that same value, not to wherever the object is by then.
  if (!node.started) {
    Capture(node);
    node.started = true;
  }
  const double t = position - node.delay;
  const double length = node.duration;
  const int loops = LoopsOf(node);
  std::int64_t pass = 0;
  double fraction = 1;
  // With no length there is nothing to divide by: the fraction stays 1 and the tween jumps to the
  // end of its last pass.
  if (length <= 0) {
    pass = loops > 0 ? loops - 1 : 0;
  } else if (loops > 0 && t >= length * loops) {
    // The exact end belongs to the last pass. For two loops of 0.5 at t = 1, the floor below would
    // give pass 2 with fraction 0, which is the start value; this gives pass 1 with fraction 1.
    pass = loops - 1;
  } else {
    pass = static_cast<std::int64_t>(std::floor(t / length));
    // With a length of 0.5, t = 0.7 is pass 1 at fraction 0.4.
    fraction = (t - static_cast<double>(pass) * length) / length;
  }
  // Odd passes run back, so 0.4 becomes 0.6 and a yoyo with an even number of loops ends on its
  // start value.
  if (node.loop_type == LoopType::Yoyo && pass % 2 == 1) fraction = 1 - fraction;
  Write(node, Mix(node.from, node.to, Evaluate(node.ease, static_cast<float>(fraction))));
}

// Properties with a single number keep it in x, whichever axis they drive, and Write reads it from
// there.
void TweenSystem::Capture(Node& node) {
  if (node.from_fixed) return;
  if (node.property == Property::Float) {
    const float value = node.get ? node.get() : 0.f;
    node.from = {value, value, value};
    return;
  }
  const GameObject* object = node.target.get();
  if (!object) return;
  const Transform& t = object->transform();
  switch (node.property) {
    case Property::Position: node.from = t.position(); break;
    case Property::LocalPosition: node.from = t.localPosition(); break;
    case Property::LocalX: node.from = {t.localPosition().x, 0, 0}; break;
    case Property::LocalY: node.from = {t.localPosition().y, 0, 0}; break;
    case Property::LocalScale: node.from = t.localScale(); break;
    case Property::Rotation: node.from = {t.rotation(), 0, 0}; break;
    case Property::LocalRotation: node.from = {t.localRotation(), 0, 0}; break;
    case Property::Float:
    case Property::Sequence: break;
  }
}

void TweenSystem::Write(Node& node, Vec3 value) {
  if (node.property == Property::Float) {
    if (node.set) node.set(value.x);
    return;
  }
  GameObject* object = node.target.get();
  if (!object) return;
  Transform& t = object->transform();
  switch (node.property) {
    case Property::Position: t.SetPosition(value); break;
    case Property::LocalPosition: t.SetLocalPosition(value); break;
    case Property::LocalX: {
      // Only one axis is replaced in the current position, so an X and a Y tween can run on the
      // same object without undoing each other.
      Vec3 p = t.localPosition();
      p.x = value.x;
      t.SetLocalPosition(p);
      break;
    }
    case Property::LocalY: {
      Vec3 p = t.localPosition();
      p.y = value.x;
      t.SetLocalPosition(p);
      break;
    }
    case Property::LocalScale: t.SetLocalScale(value); break;
    case Property::Rotation: t.SetRotation(value.x); break;
    case Property::LocalRotation: t.SetLocalRotation(value.x); break;
    case Property::Float:
    case Property::Sequence: break;
  }
}

// A sequence keeps a playhead on its members' timeline and walks it from where it was to
// where the new position puts it, so members between the two are finished or started in
// timeline order and every callback on the way runs, however long the frame.
void TweenSystem::MoveSequence(Node& node, double position) {
  const double old_position = node.position;
  node.position = position;
  // Holds only before the first pass. Once begun, a position inside the delay goes on below with t
  // = 0 and rewinds the members.
  if (!node.pass_begun && position < node.delay) return;
  const double length = node.pass_length;
  const int loops = LoopsOf(node);
  const bool yoyo = node.loop_type == LoopType::Yoyo;
  const auto forward_pass = [yoyo](std::int64_t pass) { return !yoyo || pass % 2 == 0; };

  const double t = std::max(0.0, position - node.delay);
  std::int64_t pass = 0;
  double local = length;
  if (length <= 0) {
    pass = loops > 0 ? loops - 1 : 0;
  } else if (loops > 0 && t >= length * loops) {
    pass = loops - 1;
  } else {
    pass = static_cast<std::int64_t>(std::floor(t / length));
    local = t - static_cast<double>(pass) * length;
  }
  // On a yoyo's odd pass the playhead runs from the end back to 0. With a length of 2, t = 2.5 is
  // pass 1 with local 0.5, so the playhead goes to 1.5.
  const double playhead = forward_pass(pass) ? local : length - local;

  if (!node.pass_begun) {
    node.pass_begun = true;
    node.pass = 0;
    node.playhead = 0;
  }
  const Node& root = RootOf(node);
  // Each pass left behind is first walked to its end, so a frame that spans several loops still
  // runs the callbacks of all of them. A kill from any of these calls stops the walk.
  while (node.pass < pass) {
    MovePlayhead(node, forward_pass(node.pass) ? length : 0, true);
    if (root.killed) return;
    ++node.pass;
    // Lets the callbacks run again in the next pass. A yoyo does not rewind its members, as its
    // next pass sets out from where this one ended.
    for (Item& item : node.items) item.fired = false;
    if (!yoyo) RewindMembers(node);
    if (root.killed) return;
  }
  while (node.pass > pass) {  // only a member of a sequence playing backwards goes here
    MovePlayhead(node, forward_pass(node.pass) ? 0 : length, false);
    --node.pass;
    // The pass before a restarting one ended at the full length, so the playhead is put there,
    // without callbacks, before walking back further.
    if (!yoyo) MovePlayhead(node, length, false);
    if (root.killed) return;
  }
  MovePlayhead(node, playhead, position >= old_position);
}

// Steps the members and callbacks between the old and the new playhead. Members' OnUpdate calls
// run whatever `fire` is; it holds back this sequence's own callbacks and its members' completion
// calls.
void TweenSystem::MovePlayhead(Node& node, double to, bool fire) {
  const double from = node.playhead;
  node.playhead = to;
  const Node& root = RootOf(node);
  const std::size_t count = node.items.size();
  if (to >= from) {
    for (std::size_t i = 0; i < count && !root.killed; ++i) {
      Item& item = node.items[i];
      if (item.node == kNone) {
        // Both ends are inclusive so that a callback at 0 or at the very end is not missed. One at
        // 0.5 then lies in a step ending at 0.5 and in the next one too, and `fired` keeps it to a
        // single run.
        if (fire && !item.fired && item.start >= from && item.start <= to) {
          item.fired = true;
          Call(item.callback);
        }
        continue;
      }
      Node& member = *nodes_[item.node];
      const double length = TotalLength(member);
      if (item.start > to || item.start + length < from) continue;
      // The clamp gives a member its exact end when the playhead jumps past it: one lying from 0.2
      // to 0.5 is set to 0.3 when the playhead moves from 0.4 to 0.7.
      const double local = std::clamp(to - item.start, 0.0, length);
      SetPosition(member, local);
      if (fire && local >= length && !member.complete_fired && !root.killed) {
        member.complete_fired = true;
        Call(member.on_complete);
      }
    }
  } else {
    // Backwards, the later members are undone first. When two drive the same property, the earlier
    // one writes last and its value stands.
    for (std::size_t i = count; i-- > 0 && !root.killed;) {
      Item& item = node.items[i];
      if (item.node == kNone) {
        if (fire && !item.fired && item.start <= from && item.start >= to) {
          item.fired = true;
          Call(item.callback);
        }
        continue;
      }
      Node& member = *nodes_[item.node];
      const double length = TotalLength(member);
      if (item.start > from || item.start + length < to) continue;
      SetPosition(member, std::clamp(to - item.start, 0.0, length));
    }
  }
}

// Takes the members back to their start values for the next pass. The flags are cleared only after
// that walk, down through nested sequences, so their callbacks and completions can run again.
void TweenSystem::RewindMembers(Node& node) {
  MovePlayhead(node, 0, false);
  ResetFlags(node);
}

void TweenSystem::ResetFlags(Node& node) {
  for (Item& item : node.items) {
    item.fired = false;
    if (item.node == kNone) continue;
    Node& member = *nodes_[item.node];
    member.complete_fired = false;
    ResetFlags(member);
  }
}

void TweenSystem::Finish(Node& root) {
  // Set before the callback runs, so a Kill or a setter called from inside it does nothing to this
  // finished tween.
  root.done = true;
  if (root.complete_fired) return;
  root.complete_fired = true;
  Call(root.on_complete);
}

void TweenSystem::CompleteNow(Node& root) {
  root.complete_requested = false;
  if (root.done || root.killed) return;
  // Completing writes to the target, so a tween that has lost it is killed instead and makes no
  // completion call.
  if (!TargetsAlive(root)) {
    root.killed = true;
    return;
  }
  double end = TotalLength(root);
  if (end == kForever) {
    // Endless: finish the loop it is in.
    const double length = root.property == Property::Sequence ? root.pass_length : root.duration;
    // The length is above zero here, because LoopsOf reports endless only for a pass that takes
    // time.
    const double passes = std::floor(std::max(0.0, root.position - root.delay) / length) + 1;
    end = root.delay + passes * length;
  }
  root.updating = true;
  SetPosition(root, std::max(end, root.position));
  root.updating = false;
  if (!root.killed) Finish(root);
}

void TweenSystem::Kill(Node& node, bool complete) {
  // A member cannot be stopped alone, so the kill goes to its outermost sequence. Without
  // completion only the flag is set: the node stops at once and its slot is freed by the next
  // sweep.
  Node& root = RootOf(node);
  if (root.killed || root.done) return;
  if (!complete) {
    root.killed = true;
    return;
  }
  if (root.updating) {
    root.complete_requested = true;  // finished once the step that asked for it returns
    return;
  }
  CompleteNow(root);
}

// Counts roots, so a sequence that moves the target through several members is killed whole and
// counted once.
int TweenSystem::Kill(const GameObject& target, bool complete) {
  int killed = 0;
  const std::size_t count = running_.size();  // not what completion callbacks start
  for (std::size_t i = 0; i < count; ++i) {
    const Running entry = running_[i];
    Node* node = Resolve(entry.index, entry.generation);
    if (!node || node->parent != kNone || node->killed || node->done || !Moves(*node, target)) continue;
    Kill(*node, complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  // The count is fixed first, so tweens started by completion callbacks are left running.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Running entry = running_[i];
    Node* node = Resolve(entry.index, entry.generation);
    if (node && node->parent == kNone) Kill(*node, complete);
  }
}

}  // namespace Platform
