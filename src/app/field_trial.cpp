#include "app/field_trial.h"

#include <algorithm>
#include <cerrno>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/process_copy.h"
#include "platform/stored_settings.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "play_field/tile_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "screens/ui_manager.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
// Emscripten is kept out by name because it can define __unix__ too, yet cannot fork.
#define VOLLEY_HAS_FORK 1
#endif

namespace Client::App {
namespace {

#ifdef VOLLEY_HAS_FORK
// The headless frame, as the runner's headless backend gives it.
constexpr float kFrameSeconds = 1.f / 60.f;

// A pipe may take fewer bytes than asked, hence the loop over the remainder.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A read of 0 bytes means the child closed its end early; a partial outcome counts as failure.
bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The settings store of every copy: in memory, made once here before the first copy so that
// no copy pays for opening a database of its own (each writes to its own copy of it).
Platform::StoredSettings& ScratchSettings() {
  static std::unique_ptr<Platform::StoredSettings> scratch = Platform::StoredSettings::InMemory();
  return *scratch;
}

// In the child: play the throw, then the turn to its end.
[[noreturn]] void PlayTrial(Platform::Engine& engine, Platform::Vec2 press_at, Platform::Vec2 aim_at,
                            std::uint64_t max_frames, int fd, int leave_fd) {
  Platform::MarkProcessCopy();
  // Nothing the copy does may reach the player's files.
  Platform::StoredSettings::SetCurrent(&ScratchSettings());
  // What the copy runs into is the trial's business; the real throw will say it again.
  Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});

  using Platform::PointerEvent;
  using Platform::PointerPhase;
  engine.input().Queue(PointerEvent{PointerPhase::Down, press_at});
  engine.Frame(kFrameSeconds);
  engine.input().Queue(PointerEvent{PointerPhase::Move, aim_at});
  engine.Frame(kFrameSeconds);
  engine.input().Queue(PointerEvent{PointerPhase::Up, aim_at});
  engine.Frame(kFrameSeconds);
  // The throw has left the pointer; from here on nobody sees the copy's screens, and
  // nothing on them feeds the field: the canvas goes dark and costs nothing.
  if (UI::UIManager* ui = UI::UIManager::instance) ui->gameObject().SetActive(false);

  bool launched = false;
  bool finished = false;
  bool lost = false;
  std::uint64_t frame = 0;
  for (; frame < max_frames; ++frame) {
    const Rule::GameRule* rule = Rule::GameRule::instance;
    if (!rule) break;  // the field is gone: the throw is reported unfinished
    if (rule->isGameOver()) {
      finished = lost = true;
      break;
    }
    if (rule->IsCurrState(Rule::GameRuleType::Input)) {
      // Back to aiming without a launch: the throw was refused.
      finished = launched;
      break;
    }
    launched = true;
    engine.Frame(kFrameSeconds);
  }
  char ok = finished ? 1 : 0;
  const TrialOutcome outcome = MeasureField(lost);
  const bool sent = WriteAll(fd, &ok, 1) && WriteAll(fd, &outcome, sizeof outcome) && WriteAll(fd, &frame, sizeof frame);
  close(fd);
  // Handing the memory back takes a while: the copy goes once the parent closes its end,
  // after the last copy of the turn has answered, when the cores have little else to do;
  // and it gives way to the game's own turn on a core they share.
  setpriority(PRIO_PROCESS, 0, 19);
  char byte = 0;
  while (read(leave_fd, &byte, 1) < 0 && errno == EINTR) {
  }
  _exit(sent ? 0 : 1);
}
#endif

}  // namespace

bool InTrialCopy() { return Platform::InProcessCopy(); }

bool TrialsAvailable() {
#ifdef VOLLEY_HAS_FORK
  return true;
#else
  return false;
#endif
}

// A manager that does not exist leaves its figures at zero.
TrialOutcome MeasureField(bool lost) {
  TrialOutcome outcome;
  outcome.lost = lost;
  // A part of the field that is not there measures as empty.
  const Object::TileManager* tiles = Object::TileManager::instance;
  const int bottom = tiles ? tiles->maxMapY() : 0;
  int lowest = 0;
  if (const Object::BrickManager* bricks = Object::BrickManager::instance)
    for (int i = 0; i < bricks->GetCountOfBrick(); ++i) {
      const Object::Brick* brick = bricks->GetBrickByIndex(i);
      if (!brick || brick->hp() <= 0 || brick->brickType() != Data::Definition::BrickType::Normal) continue;
      ++outcome.normal_bricks;
      outcome.normal_hp += brick->hp();
      // Rows count downwards, so the largest is the lowest brick. In the danger sum, 3 hit points
      // on row 5 weigh 3 << 5 = 96 and on row 6 weigh 192; the clamp keeps the shift within 0 to
      // 30.
      const int row = brick->tilePosY();
      lowest = std::max(lowest, row);
      // A brick's weight doubles with every row it comes down.
      outcome.danger += static_cast<std::int64_t>(brick->hp()) << std::clamp(row, 0, 30);
    }
  // With `bottom` 10 and the lowest brick on row 6, rows 7 to 9 are free: 10 - 1 - 6 = 3. `lowest`
  // stays 0 when no normal brick was counted, which gives the full 10.
  outcome.rows_left = lowest == 0 ? bottom : bottom - 1 - lowest;
  if (const Object::BallManager* balls = Object::BallManager::instance) outcome.balls = balls->GetCountOfBall();
  if (const auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance)
    outcome.coins = currency->Value(Data::CurrencyType::Coin);
  return outcome;
}

#ifdef VOLLEY_HAS_FORK
namespace {

// Copies forked ahead of a free core.
constexpr std::size_t kCopiesAhead = 2;

struct Copy {
  pid_t pid = -1;
  int fd = -1;        // the copy's outcome comes in here
  int go_fd = -1;     // a copy made ahead throws once this closes (-1: it throws at once)
  int leave_fd = -1;  // the copy goes once this closes
};

// A copy of the game as it stands, for the throw at `aim_at`. One made `ahead` is made while
// the other copies throw and waits until Go: a core that comes free gets it without waiting
// for a fork. `others` are the parent's ends of the other copies' pipes, which the new copy
// closes: each copy must see its own pipes close when its parent closes them or goes,
// whoever forked after it.
Copy StartCopy(Platform::Engine& engine, Platform::Vec2 press_at, Platform::Vec2 aim_at, std::uint64_t max_frames,
               bool ahead, const std::vector<int>& others) {
  ScratchSettings();
  int fds[2] = {-1, -1};
  int go[2] = {-1, -1};
  int leave[2] = {-1, -1};
  auto close_all = [&] {
    for (const int fd : {fds[0], fds[1], go[0], go[1], leave[0], leave[1]})
      if (fd >= 0) close(fd);
  };
  if (pipe(fds) != 0 || pipe(leave) != 0 || (ahead && pipe(go) != 0)) {
    close_all();
    return {};
  }
  const pid_t child = fork();
  if (child < 0) {
    close_all();
    return {};
  }
  if (child == 0) {
    close(fds[0]);
    close(leave[1]);
    for (const int fd : others) close(fd);
    if (ahead) {
      close(go[1]);
      // The parent closes its end to start the throw (or goes, and the throw is not wanted).
      char byte = 0;
      while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      close(go[0]);
    }
    PlayTrial(engine, press_at, aim_at, max_frames, fds[1], leave[0]);
  }
  close(fds[1]);
  close(leave[0]);
  if (ahead) close(go[0]);
  return {child, fds[0], go[1], leave[1]};
}

// A copy made ahead throws now.
void Go(Copy& copy) {
  if (copy.go_fd >= 0) close(copy.go_fd);
  copy.go_fd = -1;
}

// What a copy sent, read as soon as it is there. A copy's outcome counts only if it sent
// all of it and finished its turn.
struct Answer {
  std::size_t aim = 0;
  std::optional<TrialOutcome> outcome;
  std::uint64_t frames = 0;
};

Answer ReadAnswer(Copy& copy, std::size_t aim) {
  Answer answer;
  answer.aim = aim;
  if (copy.pid < 0) return answer;
  char ok = 0;
  TrialOutcome outcome;
  std::uint64_t frames = 0;
  if (ReadAll(copy.fd, &ok, 1) && ReadAll(copy.fd, &outcome, sizeof outcome) && ReadAll(copy.fd, &frames, sizeof frames) &&
      ok == 1) {
    answer.outcome = outcome;
    answer.frames = frames;
  }
  close(copy.fd);
  copy.fd = -1;
  return answer;
}

// The copies of the last trials, told to go but not yet waited for.
std::vector<pid_t>& GoingCopies() {
  static std::vector<pid_t> going;
  return going;
}

// The going copies waited for: all of them, or (`wait` false) those already gone.
void ReapGoingCopies(bool wait) {
  std::erase_if(GoingCopies(), [wait](pid_t pid) {
    pid_t gone = 0;
    while ((gone = waitpid(pid, nullptr, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    return gone != 0;  // gone, or no child of this process (any more)
  });
}

}  // namespace
#endif

void ReapTrialCopies() {
#ifdef VOLLEY_HAS_FORK
  ReapGoingCopies(true);
#endif
}

std::optional<TrialOutcome> TryThrow(Platform::Engine& engine, Platform::Vec2 press_at, Platform::Vec2 aim_at,
                                     std::uint64_t max_frames) {
  return TryThrows(engine, press_at, {aim_at}, max_frames, 1).front();
}

std::vector<std::optional<TrialOutcome>> TryThrows(Platform::Engine& engine, Platform::Vec2 press_at,
                                                   const std::vector<Platform::Vec2>& aims, std::uint64_t max_frames,
                                                   int parallel, TrialSchedule* schedule) {
  std::vector<std::optional<TrialOutcome>> outcomes(aims.size());
  std::vector<std::uint64_t> frames(aims.size(), 0);
  // The longest expected first; equal ones (and all without a guess) in the order of the aims.
  std::vector<std::size_t> order(aims.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (schedule && schedule->expected_frames.size() == aims.size()) {
    const std::vector<std::uint64_t>& expected = schedule->expected_frames;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return expected[a] > expected[b]; });
  }
#ifdef VOLLEY_HAS_FORK
  // The last trials' copies that have gone are waited for; one still going is no reason to
  // wait before these trials.
  ReapGoingCopies(false);
  // A queue of aims: whenever a copy finishes the next aim gets a copy, so that `parallel`
  // copies run for as long as there are aims left (rather than batches waiting for their
  // slowest). The next copies are forked while these run and wait for a free core, so that
  // a copy that finishes hands its core over at once. Outcomes are kept by aim, whatever
  // order the copies finish in.
  const std::size_t width = static_cast<std::size_t>(std::max(parallel, 1));
  struct Running {
    Copy copy;
    std::size_t aim;
  };
  std::vector<Running> running;
  std::vector<Running> waiting;  // forked ahead, not throwing yet
  std::vector<Copy> answered;    // waiting to be told to go
  std::vector<pollfd> waits;
  std::vector<int> open_ends;
  std::size_t next = 0;
  auto start = [&](bool ahead) {
    open_ends.clear();
    for (const auto* list : {&running, &waiting})
      for (const Running& r : *list)
        for (const int fd : {r.copy.fd, r.copy.go_fd, r.copy.leave_fd})
          if (fd >= 0) open_ends.push_back(fd);
    for (const Copy& copy : answered)
      if (copy.leave_fd >= 0) open_ends.push_back(copy.leave_fd);
    const std::size_t aim = order[next++];
    return Running{StartCopy(engine, press_at, aims[aim], max_frames, ahead, open_ends), aim};
  };
  auto take = [&](Running& r) {
    Answer answer = ReadAnswer(r.copy, r.aim);
    outcomes[answer.aim] = answer.outcome;
    frames[answer.aim] = answer.frames;
    answered.push_back(r.copy);
  };
  while (next < aims.size() || !running.empty() || !waiting.empty()) {
    while (running.size() < width && (!waiting.empty() || next < aims.size())) {
      if (waiting.empty()) {
        running.push_back(start(false));
        continue;
      }
      Go(waiting.front().copy);
      running.push_back(waiting.front());
      waiting.erase(waiting.begin());
    }
    // One copy ahead at a time, with a look for answers between two forks.
    const bool more_ahead = waiting.size() < kCopiesAhead && next < aims.size();
    if (more_ahead) waiting.push_back(start(true));
    waits.clear();
    for (const Running& r : running) waits.push_back({r.copy.fd, POLLIN, 0});
    // A copy that could not be made (fd -1) is ready at once; poll passes it by.
    const bool any_failed = std::any_of(running.begin(), running.end(), [](const Running& r) { return r.copy.pid < 0; });
    if (!any_failed && poll(waits.data(), waits.size(), more_ahead ? 0 : -1) < 0 && errno != EINTR) break;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
      const bool ready = running[i].copy.pid < 0 || (waits[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
      if (ready)
        take(running[i]);
      else
        running[kept++] = running[i];
    }
    running.resize(kept);
  }
  // Copies still running after poll failed: their outcomes are read to the end.
  for (Running& r : waiting) {
    Go(r.copy);
    running.push_back(r);
  }
  for (Running& r : running) take(r);
  // Every copy goes now, in its own time: the next trials wait for those gone by then, the
  // end of the game for the rest.
  for (Copy& copy : answered) {
    if (copy.leave_fd >= 0) close(copy.leave_fd);
    if (copy.pid >= 0) GoingCopies().push_back(copy.pid);
  }
#else
  (void)engine;
  (void)press_at;
  (void)max_frames;
  (void)parallel;
#endif
  if (schedule) schedule->frames_played = std::move(frames);
  return outcomes;
}

}  // namespace Client::App
