/*
 * Carries HTTP requests to a worker thread and their answers back through two queues guarded by
 * one mutex. Send fills outbox_; Run takes one job at a time, has Exchange turn it into an
 * HttpAnswer and puts that in inbox_ with its callback; Poll empties the inbox. Failures take the
 * same path, with status 0 and error set. In the browser build Send calls StartNext instead and no
 * thread starts.
 */
#include "platform/services/ranking_http.h"

#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

namespace Platform::Services {
namespace {

#ifndef __EMSCRIPTEN__
HttpAnswer Exchange(httplib::Client& client, const HttpRequest& request) {
  HttpAnswer answer;
  httplib::Request req;
  req.method = request.method;
  req.path = request.path;
  if (!request.token.empty()) req.headers.emplace("Authorization", "Bearer " + request.token);
  if (request.method != "GET" && request.method != "DELETE") {
    req.body = request.body;
    req.headers.emplace("Content-Type", request.content_type);
  }
  bool too_long = false;
  req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
    // Checked before appending: with a cap of 10 and 8 bytes held, a chunk of 3 is refused whole
    // and false makes send fail, while exactly 10 bytes pass.
    if (answer.body.size() + length > request.max_answer) {
      too_long = true;
      return false;
    }
    answer.body.append(data, length);
    return true;
  };
  httplib::Response res;
  httplib::Error error = httplib::Error::Success;
  if (!client.send(req, res, error)) {
    answer.body.clear();
    answer.error = too_long ? "the server's answer is longer than " + std::to_string(request.max_answer) + " bytes"
                            : "the server cannot be reached (" + httplib::to_string(error) + ")";
    return answer;
  }
  answer.status = res.status;
  if (res.has_header("Retry-After")) {
    const std::string after = res.get_header_value("Retry-After");
    char* end = nullptr;
    const long seconds = std::strtol(after.c_str(), &end, 10);
    // Without leading digits, as in an HTTP date, end stays at the start and retry_after remains
    // 0; "100000" becomes 86400 before the narrowing to int.
    if (end != after.c_str() && seconds > 0) answer.retry_after = static_cast<int>(std::min(seconds, 86400L));
  }
  return answer;
}
#endif

}  // namespace

bool RankingHttp::IsServerAddress(const std::string& base) {
  const auto after = [&](std::string_view scheme) {
    return base.rfind(scheme, 0) == 0 && base.size() > scheme.size() &&
           base.find_first_of(" \t\r\n", 0) == std::string::npos;
  };
  return after("http://") || after("https://");
}

HttpAnswer RankingHttp::NoServerAnswer() const {
  HttpAnswer answer;
  answer.error = "\"" + base_ + "\" is no server address (http://host:port or https://host)";
  return answer;
}

RankingHttp::RankingHttp(std::string base) : base_(std::move(base)) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { Run(); });
#endif
}

RankingHttp::~RankingHttp() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
#ifndef __EMSCRIPTEN__
    // A request under way is cut short rather than waited out.
    if (client_) static_cast<httplib::Client*>(client_)->stop();
#endif
  }
#ifdef __EMSCRIPTEN__
  DropWebRequest();
#endif
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RankingHttp::Send(HttpRequest request, Callback done) {
  {
    std::lock_guard lock(mutex_);
    outbox_.emplace_back(std::move(request), std::move(done));
    ++in_flight_;
  }
#ifdef __EMSCRIPTEN__
  StartNext();
#else
  wake_.notify_all();
#endif
}

std::size_t RankingHttp::Poll() {
  std::deque<std::pair<HttpAnswer, Callback>> answers;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that callbacks run without the lock: one that calls Send would otherwise lock
    // mutex_ twice. Answers arriving meanwhile wait for the next Poll.
    answers.swap(inbox_);
    in_flight_ -= answers.size();
  }
  for (auto& [answer, done] : answers)
    if (done) done(answer);
  return answers.size();
}

std::size_t RankingHttp::inFlight() const {
  std::lock_guard lock(mutex_);
  return in_flight_;
}

#ifndef __EMSCRIPTEN__
void RankingHttp::Run() {
  std::unique_ptr<httplib::Client> client;
  if (IsServerAddress(base_)) {
    client = std::make_unique<httplib::Client>(base_);
    client->set_connection_timeout(RankingHttp::kConnectSeconds, 0);
    client->set_read_timeout(RankingHttp::kReadSeconds, 0);
    client->set_write_timeout(RankingHttp::kWriteSeconds, 0);
    client->set_keep_alive(true);
    std::lock_guard lock(mutex_);
    client_ = client.get();
  }
  for (;;) {
    std::pair<HttpRequest, Callback> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !outbox_.empty(); });
      if (stopping_) {
        // Cleared under the lock before the local client is destroyed, so the destructor never
        // calls stop() on a dead one.
        client_ = nullptr;
        return;
      }
      job = std::move(outbox_.front());
      outbox_.pop_front();
    }
    // Runs unlocked, so a slow exchange blocks neither Send nor Poll.
    HttpAnswer answer = client ? Exchange(*client, job.first) : NoServerAnswer();
    std::lock_guard lock(mutex_);
    inbox_.emplace_back(std::move(answer), std::move(job.second));
  }
}
#endif

}  // namespace Platform::Services
