/*
 * Builds the server's settings from one table of options, which drives the environment, the
 * command line and the usage text alike. ReadSettings starts from the defaults, applies the
 * environment, then the arguments, so a flag overrides its variable. Each table entry carries a
 * setter that parses the text, stores it and returns false to refuse it. The first refusal ends
 * the reading with `error` set, and the caller must look at that before using anything else.
 */
#include "server/settings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace Server {
namespace {

// One row of the table. `value` is the placeholder shown in the usage text, and its being null
// also tells the argument loop not to consume a following word. `set` gets an empty text for a
// switch given as a flag.
struct Option {
  const char* flag;
  const char* value;  // nullptr for a switch
  const char* help;
  std::function<bool(Settings&, const std::string&)> set;
};

// The whole text must be a decimal number within low..high, both included: "12x", " 12" and "+12"
// are refused, as is a number too big for int. `*out` is written only on success, so a refused
// value leaves the earlier setting in place.
bool ToInt(const std::string& text, int low, int high, int* out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  *out = value;
  return true;
}

std::function<bool(Settings&, const std::string&)> Integer(int Settings::*member, int low, int high) {
  // Captures by value because the setter lives on in the static table long after this call's
  // parameters are gone.
  return [=](Settings& settings, const std::string& text) { return ToInt(text, low, high, &(settings.*member)); };
}

std::function<bool(Settings&, const std::string&)> LimitInteger(int VerifyLimits::*member, int low, int high) {
  return [=](Settings& settings, const std::string& text) { return ToInt(text, low, high, &(settings.limits.*member)); };
}

// A size given in KiB, 1 to 1 GiB, handed to `put` in bytes.
std::function<bool(Settings&, const std::string&)> Kibibytes(void (*put)(Settings&, std::size_t)) {
  return [=](Settings& settings, const std::string& text) {
    int kb = 0;
    if (!ToInt(text, 1, 1 << 20, &kb)) return false;
    put(settings, static_cast<std::size_t>(kb) << 10);
    return true;
  };
}

std::function<bool(Settings&, const std::string&)> Text(std::string Settings::*member) {
  return [=](Settings& settings, const std::string& text) {
    settings.*member = text;
    return !text.empty();
  };
}

// `to` is what the switch means when on. For --no-access-log it is false, so "yes" in the
// environment turns the log off and "no" turns it on.
std::function<bool(Settings&, const std::string&)> Switch(bool Settings::*member, bool to) {
  return [=](Settings& settings, const std::string& text) {
    if (text.empty() || text == "1" || text == "yes" || text == "true") {
      settings.*member = to;
      return true;
    }
    if (text == "0" || text == "no" || text == "false") {
      settings.*member = !to;
      return true;
    }
    return false;
  };
}

// Built on the first call and shared from then on. The order of the rows is the order of the usage
// text and of applying the environment.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--help", nullptr, "this text", Switch(&Settings::help, true)},
      {"--host", "ADDRESS", "address to listen on (127.0.0.1)", Text(&Settings::host)},
      {"--port", "N", "port to listen on (8787; 0 picks a free one and prints it)",
       Integer(&Settings::port, 0, 65535)},
      {"--db", "WHERE", "a folder for SQLite (server-data) or postgresql://user@host/database",
       Text(&Settings::db)},
      {"--workers", "N", "verification workers (the cores less one)", Integer(&Settings::workers, 1, 1024)},
      {"--http-threads", "N", "threads answering requests (16)", Integer(&Settings::http_threads, 1, 1024)},
      {"--verify-seconds", "N", "wall-clock limit of one verification (300)",
       LimitInteger(&VerifyLimits::wall_seconds, 1, 86400)},
      {"--verify-cpu-seconds", "N", "CPU-time limit of one verification (300)",
       LimitInteger(&VerifyLimits::cpu_seconds, 1, 86400)},
      {"--verify-memory-mb", "N", "address-space limit of one verification, MiB (2048)",
       [](Settings& settings, const std::string& text) {
         int mb = 0;
         if (!ToInt(text, 64, 1 << 20, &mb)) return false;
         // Widened before the shift: the top value, 2^20 MiB, is 2^40 bytes, which an int cannot
         // hold.
         settings.limits.memory_bytes = static_cast<std::size_t>(mb) << 20;
         return true;
       }},
      {"--max-replay-kb", "N", "largest replay accepted, KiB (4096)",
       Kibibytes([](Settings& settings, std::size_t bytes) { settings.limits.max_replay_bytes = bytes; })},
      {"--long-replay-kb", "N", "a replay of more KiB is a long one, verified after short ones (4)",
       Kibibytes([](Settings& settings, std::size_t bytes) {
         settings.lanes.long_bytes = static_cast<std::int64_t>(bytes);
       })},
      {"--long-workers", "N", "workers that may verify long replays at once (half of them, at least one)",
       [](Settings& settings, const std::string& text) { return ToInt(text, 1, 1024, &settings.lanes.long_workers); }},
      {"--drain-seconds", "N", "on SIGTERM, how long verifications in flight may finish (20)",
       Integer(&Settings::drain_seconds, 0, 3600)},
      {"--read-timeout", "SECONDS", "read timeout of a request (10)", Integer(&Settings::read_timeout_seconds, 1, 3600)},
      {"--write-timeout", "SECONDS", "write timeout of a response (10)",
       Integer(&Settings::write_timeout_seconds, 1, 3600)},
      {"--cors-origin", "ORIGIN", "a page origin allowed to call the API from a browser (repeatable; "
                                  "the environment takes a comma-separated list)",
       [](Settings& settings, const std::string& text) {
         // Appends rather than replaces, which is what makes the flag repeatable. Empty pieces are
         // dropped, so "a,,b" adds a and b.
         std::stringstream list(text);
         std::string origin;
         while (std::getline(list, origin, ','))
           if (!origin.empty()) settings.cors_origins.push_back(origin);
         return !text.empty();
       }},
      {"--tls-cert", "FILE", "serve HTTPS with this certificate chain (PEM)", Text(&Settings::tls_cert)},
      {"--tls-key", "FILE", "... and this private key (PEM)", Text(&Settings::tls_key)},
      {"--trust-proxy", nullptr, "behind a proxy: the client's address is the last of X-Forwarded-For",
       Switch(&Settings::trust_proxy, true)},
      {"--signups-per-hour", "N", "sign-ups per address (30; 0: no limit)",
       Integer(&Settings::signups_per_hour, 0, 1 << 30)},
      {"--games-per-hour", "N", "issued games per player, four times as many per address (600; 0: no limit)",
       Integer(&Settings::games_per_hour, 0, 1 << 30)},
      {"--submissions-per-hour", "N", "replays sent per player, four times as many per address (600; 0: no limit)",
       Integer(&Settings::submissions_per_hour, 0, 1 << 30)},
      {"--no-access-log", nullptr, "no line per request on standard error", Switch(&Settings::access_log, false)},
  };
  return options;
}

std::string EnvironmentName(const char* flag) {
  std::string name = "VOLLEY_SERVER_";
  // Skips the two leading dashes, so every flag in the table must begin with them: --http-threads
  // gives VOLLEY_SERVER_HTTP_THREADS.
  for (const char* c = flag + 2; *c; ++c) name.push_back(*c == '-' ? '_' : static_cast<char>(std::toupper(*c)));
  return name;
}

}  // namespace

Settings ReadSettings(const std::vector<std::string>& args, char** environment) {
  Settings settings;
  // hardware_concurrency may return 0 when the count is unknown; that and a single core both end
  // as one worker. This default must come before the options, which may replace it.
  settings.workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  std::map<std::string, std::string> env;
  for (char** entry = environment; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    // Splits at the first '=', so a value may itself contain '='. If a name occurs twice, emplace
    // keeps the first.
    if (equals) env.emplace(std::string(*entry, static_cast<std::size_t>(equals - *entry)), equals + 1);
  }
  for (const Option& option : Options()) {
    if (std::strcmp(option.flag, "--help") == 0) continue;
    const auto found = env.find(EnvironmentName(option.flag));
    if (found == env.end()) continue;
    // A bad variable stops the start even when a flag would have overridden it, because the
    // arguments have not been read yet.
    if (!option.set(settings, found->second)) {
      settings.error = "bad value for " + found->first;
      return settings;
    }
  }
  bool cors_from_flags = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The whole argument must equal the flag, so "--port 80" is understood but "--port=80" is an
    // unknown option.
    const auto option = std::find_if(Options().begin(), Options().end(),
                                     [&](const Option& known) { return args[i] == known.flag; });
    if (option == Options().end()) {
      settings.error = "unknown option " + args[i];
      return settings;
    }
    std::string value;
    if (option->value) {
      if (i + 1 >= args.size()) {
        settings.error = args[i] + " needs a value";
        return settings;
      }
      // The next word is taken whatever it looks like, and the extra step of `i` keeps it from
      // being read as an option.
      value = args[++i];
    }
    // Since the setter appends, the first flag has to empty the list left by the environment;
    // later flags must not, or they would wipe out the earlier ones. With "a,b" in the environment
    // and flags c and d, the result is c, d.
    if (std::strcmp(option->flag, "--cors-origin") == 0 && !cors_from_flags) {
      settings.cors_origins.clear();
      cors_from_flags = true;
    }
    if (!option->set(settings, value)) {
      settings.error = "bad value for " + std::string(option->flag) + ": " + value;
      return settings;
    }
  }
  // Tested after both sources are read, so the two may come in any order, or one from the
  // environment and one from a flag.
  if (settings.tls_cert.empty() != settings.tls_key.empty()) settings.error = "--tls-cert and --tls-key go together";
  return settings;
}

std::string UsageText() {
  std::ostringstream out;
  out << "usage: volley-server [options]\n"
         "The world Ranking: a leaderboard that plays every replay again before its score counts.\n\n";
  for (const Option& option : Options()) {
    std::string left = std::string(option.flag) + (option.value ? std::string(" ") + option.value : "");
    // Pads the left column to 26 characters: "--port N" is 8 long and gets 18 spaces. A longer one
    // still gets a single space, which also keeps the subtraction from wrapping below zero.
    out << "  " << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << option.help << "\n";
  }
  out << "\nEvery option can also be set in the environment: --max-replay-kb as VOLLEY_SERVER_MAX_REPLAY_KB.\n"
         "SIGTERM stops taking requests, lets verifications finish for --drain-seconds, puts the rest back\n"
         "in the queue and exits 0.\n";
  return out.str();
}

}  // namespace Server
