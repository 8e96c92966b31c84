#pragma once
// The ranking server's requests, off the frame: one worker thread sends them in order
// (cpp-httplib's client, with short connect, read and write timeouts and a cap on the
// answer's size) and the answers wait in an inbox until the main thread takes them with
// Poll(), which runs each request's callback there. A server that is slow or gone costs the
// frame nothing; the worker is stopped (and pending requests dropped) when this is
// destroyed. The browser build has no worker: the page's fetch sends them, one at a time
// and in order as the worker does, with the same time limits and the same cap on the answer
// (ranking_http_web.cpp, web/volley_library.js); the server must allow the page's origin
// (volley-server --cors-origin).
//
//   RankingHttp http("http://127.0.0.1:8787");
//   http.Send({"POST", "/v1/players"}, [](const HttpAnswer& a) { ... a.status, a.body ... });
//   ... every frame: http.Poll();
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Platform::Services {

struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string method_, std::string path_, std::string body_ = {},
              std::string content_type_ = "application/json")
      : method(std::move(method_)), path(std::move(path_)), body(std::move(body_)),
        content_type(std::move(content_type_)) {}

  std::string method;  // GET, POST, PUT, DELETE
  std::string path;    // "/v1/players"; the query included
  std::string body;
  std::string content_type = "application/json";
  std::string token;                       // sent as "Authorization: Bearer <token>" when not empty
  std::size_t max_answer = 1 << 20;        // a longer answer is cut off: status 0
};

struct HttpAnswer {
  int status = 0;           // 0: no answer (error says why)
  std::string body;
  std::string error;
  int retry_after = 0;      // seconds, from a Retry-After header
  bool ok() const { return status >= 200 && status < 300; }
};

class RankingHttp {
 public:
  // How long a request may take: the connection, the request's writing, then the wait for
  // each part of the answer.
  static constexpr int kConnectSeconds = 3;
  static constexpr int kWriteSeconds = 10;
  static constexpr int kReadSeconds = 10;

  using Callback = std::function<void(const HttpAnswer&)>;

  // `base`: "http://host:port" or "https://host". An address that is neither fails every
  // request with a clear error.
  explicit RankingHttp(std::string base);
  ~RankingHttp();
  RankingHttp(const RankingHttp&) = delete;
  RankingHttp& operator=(const RankingHttp&) = delete;

  const std::string& base() const { return base_; }
  // Queues the request; `done` runs on the thread that calls Poll.
  void Send(HttpRequest request, Callback done);
  // Runs the callbacks of the answers that have come in; answers how many.
  std::size_t Poll();
  // Requests sent or waiting whose answer has not been polled yet.
  std::size_t inFlight() const;

  // Whether `base` is an address this client can talk to (http:// or https://).
  static bool IsServerAddress(const std::string& base);

 private:
  void Run();
  // The answer of a request to a base that is no server address (nothing is sent).
  HttpAnswer NoServerAnswer() const;
#ifdef __EMSCRIPTEN__
  friend struct WebFetchBridge;
  void StartNext();  // hands the oldest waiting request to the page's fetch
  void DropWebRequest();  // the page forgets the request under way: its answer is never taken
  unsigned web_request_ = 0;       // the request the page is fetching (0: none)
  std::pair<HttpRequest, Callback> web_job_;
  HttpAnswer web_answer_;
#endif

  std::string base_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<HttpRequest, Callback>> outbox_;
  std::deque<std::pair<HttpAnswer, Callback>> inbox_;
  std::size_t in_flight_ = 0;
  bool stopping_ = false;
  void* client_ = nullptr;  // the worker's httplib::Client, while it runs (under mutex_)
  std::thread worker_;
};

}  // namespace Platform::Services
