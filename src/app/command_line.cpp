/*
 * Turns the argument strings into a CommandLine and supplies the fixed help and version texts.
 * Parsing is one pass from left to right, in which an option that takes a value consumes the next
 * argument too. The first argument that does not parse ends the pass and returns with error set,
 * while rules that span several options are checked after the loop, so the order of the options
 * does not matter to them. Nothing is printed or thrown here for bad input: callers must look at
 * error before relying on the other fields.
 */
#include "app/command_line.h"

#include <charconv>

#include "platform/application.h"

namespace Client::App {
namespace {

// The whole text must be decimal digits: "60" gives 60, while "60x" stops with ptr before end and
// "" is refused up front. A value too large for 64 bits comes back as an error in ec. After a
// false return *out may still have been written (60 for "60x"), so it must not be used.
bool ParseCount(const std::string& text, std::uint64_t* out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// VOLLEY_VERSION has to be a string literal, since the three pieces are joined at compile time.
const char* VersionText() { return "volley " VOLLEY_VERSION "\n"; }

const char* UsageText() {
  return "usage: volley [options]\n"
         "  (no option)        play in a window\n"
         "  --headless         no window and no sound; frames of 1/60 s run as fast as they can\n"
         "  --frames N         quit after N frames, as a player's quit does\n"
         "  --data-dir DIR     where settings.db lives (default $XDG_DATA_HOME/volley,\n"
         "                     else ~/.local/share/volley)\n"
         "  --seed N           seed of the random source\n"
         "  --screenshot FILE  write the last frame (or the frame when F12 is pressed) as PNG\n"
         "  --autoplay N       with --headless: a bot plays N games and prints one JSON line each\n"
         "  --bot KIND         the bot of --autoplay: simple (the default; aims at random) or strong\n"
         "                     (tries its aims on a copy of the game first)\n"
         "  --replay FILE      play a recorded game back (in the window: Space pauses, F fast\n"
         "                     forwards, Esc leaves; with --headless: print its JSON line)\n"
         "  --verify           with --headless --replay: exit 0 and print its JSON line only for a\n"
         "                     game played from a new game's first throw under this build's rules,\n"
         "                     every input one the game can make; else exit 1 with the reason\n"
         "  --today            with --autoplay: the bot plays the day's field (the Ranking page's\n"
         "                     PLAY TODAY) instead of PLAY; it needs the ranking server\n"
         "  --server URL       the ranking server to play on (http://host:port); \"off\" stays\n"
         "                     offline. Default: $VOLLEY_SERVER, else settings.json's \"ranking_server\"\n"
         "  --lang CODE        the language of the game's texts: de, en, es, fr, it, pl, pt_BR, ru or tr\n"
         "                     (default: $LANGUAGE, $LC_ALL, $LC_MESSAGES, $LANG as gettext reads them)\n"
         "  -v, --version      print the game's version\n"
         "  -h, --help         print this text\n";
}

// The program's own name must not be in args, because element 0 is read as an option. An option
// given twice keeps its last value.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves the loop's index past the value so that it is not read as an option next. Whatever
    // follows is taken, even another option: "--frames --headless" fails as a bad number.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        line.error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // Both ways to fail have already set error, so callers just return the line.
    auto number = [&](std::uint64_t* out) {
      const std::string* text = value("a number");
      if (!text) return false;
      if (!ParseCount(*text, out)) {
        line.error = "bad number for " + arg + ": " + *text;
        return false;
      }
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version" || arg == "-v") {
      line.version = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--frames") {
      std::uint64_t n = 0;
      if (!number(&n)) return line;
      // Zero is kept as a set value, distinct from the option being absent.
      line.frames = n;
    } else if (arg == "--seed") {
      std::uint64_t n = 0;
      if (!number(&n)) return line;
      line.seed = n;
    } else if (arg == "--autoplay") {
      std::uint64_t n = 0;
      if (!number(&n)) return line;
      // Zero is refused because it stands for no bot at all, and the upper bound keeps the cast to
      // int in range.
      if (n == 0 || n > 1000000) {
        line.error = "--autoplay needs a number of games from 1 to 1000000";
        return line;
      }
      line.autoplay = static_cast<int>(n);
    } else if (arg == "--bot") {
      const std::string* kind = value("simple or strong");
      if (!kind) return line;
      if (*kind != "simple" && *kind != "strong") {
        line.error = "--bot is simple or strong, not " + *kind;
        return line;
      }
      line.strong_bot = *kind == "strong";
    } else if (arg == "--replay") {
      const std::string* file = value("a replay file");
      if (!file) return line;
      // An empty path means "not given" in the checks after the loop, so an explicit empty one is
      // refused here.
      if (file->empty()) {
        line.error = "--replay needs a replay file";
        return line;
      }
      line.replay = *file;
    } else if (arg == "--server") {
      const std::string* url = value("a server address (http://host:port) or off");
      if (!url) return line;
      // The optional is set even for "off": an empty string means offline, no value means the
      // option was not given.
      line.server = *url == "off" ? std::string() : *url;
    } else if (arg == "--lang") {
      const std::string* code = value("a language code (de, fr, pt_BR, ...)");
      if (!code) return line;
      if (code->empty()) {
        line.error = "--lang needs a language code";
        return line;
      }
      line.lang = *code;
    } else if (arg == "--today") {
      line.today = true;
    } else if (arg == "--verify") {
      line.verify = true;
    } else if (arg == "--data-dir") {
      const std::string* dir = value("a folder");
      if (!dir) return line;
      if (dir->empty()) {
        line.error = "--data-dir needs a folder";
        return line;
      }
      line.data_dir = *dir;
    } else if (arg == "--screenshot") {
      const std::string* file = value("a file name");
      if (!file) return line;
      if (file->empty()) {
        line.error = "--screenshot needs a file name";
        return line;
      }
      line.screenshot = *file;
    } else {
      line.error = "unknown option " + arg;
      return line;
    }
  }
  if (line.data_dir.empty()) line.data_dir = Platform::DefaultDataDir();
  // Each check overwrites error, so the last one that fails is reported: "--today --verify" alone
  // ends with the message about --verify.
  if (line.autoplay > 0 && !line.headless) line.error = "--autoplay runs only with --headless";
  if (line.strong_bot && line.autoplay == 0) line.error = "--bot goes with --autoplay";
  if (line.today && line.autoplay == 0) line.error = "--today goes with --autoplay";
  if (!line.replay.empty() && line.autoplay > 0) line.error = "--replay and --autoplay do not go together";
  if (line.verify && (line.replay.empty() || !line.headless)) line.error = "--verify goes with --headless --replay FILE";
  if (!line.screenshot.empty() && line.headless) line.error = "--screenshot needs a window (drop --headless)";
  return line;
}

}  // namespace Client::App
