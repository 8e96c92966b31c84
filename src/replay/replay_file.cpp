/*
 * Turns a recorded game into lines of text and back, and loads such a file from disk. Write puts
 * the lines out in a fixed order; ParseText takes them one at a time from Reader, splits them with
 * Words and builds the stretches, refusing a line that does not fit what came before. Parse and
 * ParseUnfinished share that code and differ in whether a check line is demanded. Numbers written
 * by Hex and FloatText are read back by Whole and Real, so both sides have to change together.
 */
#include "replay/replay_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Client::Replay {
namespace {

std::string FloatText(float value) {
  // Nine significant digits bring every float back exactly.
  char buffer[32];
  // The longest finite values, such as -1.17549435e-38, take 15 characters, so the buffer has room
  // to spare.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

// Pads to sixteen digits, so 255 becomes 00000000000000ff; Whole reads it back with base 16.
std::string Hex(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

const char* KindName(StretchKind kind) {
  switch (kind) {
    case StretchKind::New: return "new";
    case StretchKind::Resume: return "resume";
    case StretchKind::Continue: return "continue";
  }
  // Reached only by a value outside the enum.
  return "new";
}

// Splits at spaces only, and a run of them counts as one. A carriage return stays part of its
// word, so a file with Windows line endings fails at its first line. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Succeeds only when the entire text is one number that fits T: "12x" fails, and so does "-1" for
// an unsigned T.
template <typename T>
bool Whole(std::string_view text, T* out, int base = 10) {
  if (text.empty() || text[0] == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// strtof needs a terminated string, which a view into the middle of the file is not, hence the
// copy.
bool Real(std::string_view text, float* out) {
  if (text.empty() || text.size() > 40) return false;
  const std::string copy(text);
  char* end = nullptr;
  *out = std::strtof(copy.c_str(), &end);
  // strtof also accepts "inf" and "nan" and gives infinity for 1e99, which the finite test
  // refuses; the end test refuses leftovers, as in "1.5x".
  return end == copy.c_str() + copy.size() && std::isfinite(*out);
}

// Walks the text without copying it, so the text must outlive the reader. It remembers where the
// last line began, because the check line is compared with a hash of exactly what precedes it.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // A last line without a line break is still returned, and a break at the very end gives no extra
  // empty line, since pos_ then equals the size.
  bool Next(std::string_view* line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    *line = text_.substr(pos_, stop - pos_);
    line_start_ = pos_;
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return true;
  }
  // Everything before the line read last.
  std::string_view Before() const { return text_.substr(0, line_start_); }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_start_ = 0;
  int number_ = 0;
};

// The last stretch and its flags decide which line may come next. A refusal returns at once, so a
// half-filled replay never reaches the caller. `finished` only decides whether a missing check
// line is an error; one that is present is compared in both cases.
std::optional<ReplayData> ParseText(std::string_view text, bool finished, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ReplayData> {
    if (error) *error = why;
    return std::nullopt;
  };
  Reader reader(text);
  std::string_view line;
  ReplayData replay;
  if (!reader.Next(&line)) return fail("the file is empty");
  {
    const auto words = Words(line);
    if (words.size() != 2 || words[0] != kMagic) return fail("not a replay file");
    int version = 0;
    if (!Whole(words[1], &version)) return fail("not a replay file");
    if (version != 1 && version != kFormatVersion)
      return fail("replay format version " + std::string(words[1]) + " is not known (this game reads versions 1 to " +
                  std::to_string(kFormatVersion) + ")");
    replay.version = version;
  }
  bool have_run = false;
  bool checked = false;
  auto damaged = [&](const char* why) {
    return fail("the replay is damaged at line " + std::to_string(reader.number()) + ": " + why);
  };
  if (replay.version >= 2) {
    // If the text ends here, the empty word list fails the count test below before a word is
    // touched.
    const auto words = reader.Next(&line) ? Words(line) : std::vector<std::string_view>{};
    if (words.size() != 4 || words[0] != "rules" || words[1].size() > 40 || !Whole(words[2], &replay.rules.version) ||
        !Whole(words[3], &replay.rules.fingerprint, 16))
      return damaged("a bad rules line");
    replay.rules.game_version = std::string(words[1]);
  }
  while (reader.Next(&line)) {
    if (checked) return damaged("text after the check line");
    if (line.empty()) return damaged("an empty line");
    const auto words = Words(line);
    const std::string_view key = words[0];
    // Fetched anew for each line, because adding a stretch can move the others in memory and leave
    // an older pointer dangling.
    Stretch* stretch = replay.stretches.empty() ? nullptr : &replay.stretches.back();
    if (key == "run") {
      if (have_run || words.size() != 3 || !Whole(words[1], &replay.game) || !Whole(words[2], &replay.seed))
        return damaged("a bad run line");
      have_run = true;
    } else if (key == "stretch") {
      if (!have_run || words.size() != 9 || !replay.result.empty()) return damaged("a bad stretch line");
      // After a loss only a continue may follow, and only if the answer was yes; after a stretch
      // that was not lost, only a resume.
      if (stretch && !(stretch->lost ? stretch->decided && stretch->continued && words[1] == "continue"
                                     : words[1] == "resume"))
        return damaged("a stretch that does not follow from the one before");
      // A taken-up game's stretch begins with the game it was taken up from.
      if (stretch && stretch->kind == StretchKind::Resume && stretch->snapshot.empty())
        return damaged("a resumed stretch without its snapshot");
      Stretch next;
      if (words[1] == "new") next.kind = StretchKind::New;
      else if (words[1] == "resume") next.kind = StretchKind::Resume;
      else if (words[1] == "continue") next.kind = StretchKind::Continue;
      else return damaged("an unknown kind of stretch");
      // A replay may open with a new or a resumed game, and a new one can stand nowhere else.
      if (replay.stretches.empty() ? next.kind == StretchKind::Continue : next.kind == StretchKind::New)
        return damaged("a stretch out of place");
      if (!Whole(words[2], &next.seed) || !Whole(words[3], &next.draws) || !Whole(words[4], &next.ball_id) ||
          !Whole(words[5], &next.coins) || !Whole(words[6], &next.best) || !Whole(words[7], &next.turns_before) ||
          !Whole(words[8], &next.frames_before))
        return damaged("a bad number in a stretch line");
      replay.stretches.push_back(std::move(next));
    } else if (key == "snapshot") {
      if (!stretch || stretch->kind != StretchKind::Resume || !stretch->snapshot.empty() || !stretch->turns.empty() ||
          line.size() <= 9)
        return damaged("a snapshot out of place");
      // Written on one line, its line breaks made spaces: a carriage return is no part of one.
      if (line.find('\r') != std::string_view::npos) return damaged("a line break inside a snapshot");
      // Takes the rest of the line as it is, past the 9 characters of "snapshot ", because
      // splitting it into words would lose runs of spaces inside the game text.
      stretch->snapshot = std::string(line.substr(9));
    } else if (key == "turn") {
      // A lost stretch takes no more turns, and a resumed one needs its snapshot before its first
      // turn.
      if (!stretch || stretch->lost || (stretch->kind == StretchKind::Resume && stretch->snapshot.empty()) ||
          words.size() < 8)
        return damaged("a turn out of place");
      Turn turn;
      if (words.size() < 9) return damaged("a turn out of place");
      if (words[2] != "pointer" && words[2] != "key") return damaged("a turn launched by an unknown means");
      turn.by = words[2] == "key" ? LaunchBy::Key : LaunchBy::Pointer;
      if (!Whole(words[1], &turn.think) || !Real(words[3], &turn.aim_x) || !Real(words[4], &turn.aim_y) ||
          !Whole(words[5], &turn.draws) || !Real(words[6], &turn.scale) || !Whole(words[7], &turn.frames) ||
          !Whole(words[8], &turn.hash, 16))
        return damaged("a bad number in a turn");
      // The words after the hash are changes of speed: 12:0.5 sets half speed 12 frames after the
      // launch. A scale of 0, a paused game, is allowed.
      for (std::size_t i = 9; i < words.size(); ++i) {
        const std::size_t colon = words[i].find(':');
        TimeScaleChange change;
        if (colon == std::string_view::npos || !Whole(words[i].substr(0, colon), &change.frame) ||
            !Real(words[i].substr(colon + 1), &change.scale) || change.scale < 0)
          return damaged("a bad change of speed");
        turn.changes.push_back(change);
      }
      stretch->turns.push_back(std::move(turn));
    } else if (key == "lost") {
      // The shortest loss is "lost {}" with 7 characters, so the size is tested before index 5 is
      // read. The turn that lost must already be there, marked by a hash of 0.
      if (!stretch || stretch->lost || line.size() < 7 || line[5] != '{' || line.back() != '}' ||
          stretch->turns.empty() || stretch->turns.back().hash != 0)
        return damaged("a loss out of place");
      stretch->lost = true;
      stretch->loss_result = std::string(line.substr(5));
    } else if (key == "continue") {
      if (!stretch || !stretch->lost || stretch->decided || words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
        return damaged("a continue out of place");
      stretch->decided = true;
      stretch->continued = words[1] == "yes";
    } else if (key == "result") {
      if (!stretch || !replay.result.empty() || line.size() < 9 || line[7] != '{' || line.back() != '}')
        return damaged("a bad result line");
      replay.result = std::string(line.substr(7));
    } else if (key == "check") {
      std::uint64_t sum = 0;
      if (replay.result.empty() || words.size() != 2 || !Whole(words[1], &sum, 16)) return damaged("a bad check line");
      // Covers each byte up to this line, the line break after the result included, which is the
      // range Write hashes.
      if (sum != Hash(reader.Before())) return fail("the replay is damaged: its check does not match its content");
      checked = true;
    } else {
      return damaged("an unknown line");
    }
  }
  if (!have_run || replay.stretches.empty()) return fail("the replay holds no game");
  // The last stretch has no stretch line after it to make this test, so it is made here.
  if (replay.stretches.back().kind == StretchKind::Resume && replay.stretches.back().snapshot.empty())
    return damaged("a resumed stretch without its snapshot");
  if (finished && !checked) return fail("the replay is cut short (no check line)");
  return replay;
}

}  // namespace

int ReplayData::turnCount() const {
  int count = 0;
  for (const Stretch& stretch : stretches) count += static_cast<int>(stretch.turns.size());
  return count;
}

// Each break becomes one space, so the length stays the same and a second pass changes nothing.
// The player relies on this when it compares a snapshot with a live game text.
std::string SnapshotLine(std::string text) {
  // The game text is JSON: its line breaks are only spacing, which one line can do without.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::uint64_t Hash(std::string_view text) {
  // An empty text gives this starting value, not the 0 that marks a losing turn.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Without the cast, a byte above 127 would be negative where char is signed and would change
    // the high bits too, so the hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The order of the lines is the one ParseText accepts. A game without a result gets neither a
// result nor a check line, and only ParseUnfinished reads it back.
std::string Write(const ReplayData& replay) {
  std::ostringstream out;
  out << kMagic << ' ' << replay.version << '\n';
  // The reader wants exactly four words here, so an empty game version is written as a word of its
  // own; it comes back as "unknown".
  if (replay.version >= 2)
    out << "rules " << (replay.rules.game_version.empty() ? "unknown" : replay.rules.game_version) << ' '
        << replay.rules.version << ' ' << Hex(replay.rules.fingerprint) << '\n';
  out << "run " << replay.game << ' ' << replay.seed << '\n';
  for (const Stretch& stretch : replay.stretches) {
    out << "stretch " << KindName(stretch.kind) << ' ' << stretch.seed << ' ' << stretch.draws << ' ' << stretch.ball_id
        << ' ' << stretch.coins << ' ' << stretch.best << ' ' << stretch.turns_before << ' ' << stretch.frames_before
        << '\n';
    if (stretch.kind == StretchKind::Resume) out << "snapshot " << SnapshotLine(stretch.snapshot) << '\n';
    for (const Turn& turn : stretch.turns) {
      out << "turn " << turn.think << ' ' << (turn.by == LaunchBy::Key ? "key" : "pointer") << ' ' << FloatText(turn.aim_x) << ' ' << FloatText(turn.aim_y) << ' '
          << turn.draws << ' ' << FloatText(turn.scale) << ' ' << turn.frames << ' ' << Hex(turn.hash);
      for (const TimeScaleChange& change : turn.changes) out << ' ' << change.frame << ':' << FloatText(change.scale);
      out << '\n';
    }
    if (stretch.lost) out << "lost " << stretch.loss_result << '\n';
    if (stretch.decided) out << "continue " << (stretch.continued ? "yes" : "no") << '\n';
  }
  if (!replay.result.empty()) {
    out << "result " << replay.result << '\n';
    // Taken after the result line and before the check line, since the check cannot cover itself.
    const std::string body = out.str();
    out << "check " << Hex(Hash(body)) << '\n';
  }
  return out.str();
}

std::optional<ReplayData> Parse(std::string_view text, std::string* error) { return ParseText(text, true, error); }

std::optional<ReplayData> ParseUnfinished(std::string_view text, std::string* error) {
  return ParseText(text, false, error);
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  // Binary mode keeps the line endings as they are on disk; a translated one would change the
  // hash.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  // A replay is a few kilobytes; anything far larger is not one.
  constexpr std::streamsize kLargest = 64 << 20;
  std::string text;
  char buffer[1 << 16];
  // The last read comes up short and fails, yet gcount still reports what it got. A file of 70000
  // bytes arrives as 65536 and then 4464; without the second test that tail would be lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so the text grows past the limit by one block at most before it is
    // refused.
    if (static_cast<std::streamsize>(text.size()) > kLargest) {
      if (error) *error = path + " is too large to be a replay";
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace Client::Replay
