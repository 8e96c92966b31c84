// The browser build's side of RankingHttp: the page's fetch (web/volley_library.js) sends
// one request at a time, oldest first, and hands the answer back through the two functions
// below, called by the page between the game's frames. The answer waits in the inbox for
// Poll, as the desktop worker's does.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>

#include "platform/services/ranking_http.h"

extern "C" {
// web/volley_library.js: starts the fetch; its answer comes back under `id`.
void volley_web_fetch(unsigned id, const char* method, const char* url, const char* body, std::size_t body_length,
                      const char* content_type, const char* token, double max_answer, int connect_seconds,
                      int write_seconds, int read_seconds);
// Stops the fetch under `id`; nothing comes back for it.
void volley_web_fetch_abort(unsigned id);
}

namespace Platform::Services {

struct WebFetchBridge {
  // The clients waiting for an answer, by request: a client gone meanwhile takes none.
  static std::map<unsigned, RankingHttp*>& waiting() {
    static std::map<unsigned, RankingHttp*> clients;
    return clients;
  }
  static RankingHttp* ClientOf(unsigned id) {
    const auto it = waiting().find(id);
    return it == waiting().end() ? nullptr : it->second;
  }

  static char* Buffer(unsigned id, std::size_t size) {
    RankingHttp* http = ClientOf(id);
    if (!http) return nullptr;
    // The page has kept the answer within the request's cap (or the error's words).
    http->web_answer_.body.assign(size, '\0');
    return http->web_answer_.body.data();
  }

  static void Answered(unsigned id, int status, int retry_after) {
    RankingHttp* http = ClientOf(id);
    waiting().erase(id);
    if (!http) return;
    HttpAnswer answer = std::move(http->web_answer_);
    http->web_answer_ = {};
    if (status <= 0) {
      // No answer: the body held the reason.
      answer.error = std::move(answer.body);
      answer.body.clear();
      answer.status = 0;
    } else {
      answer.status = status;
      answer.retry_after = retry_after > 0 ? std::min(retry_after, 86400) : 0;
    }
    {
      std::lock_guard lock(http->mutex_);
      http->inbox_.emplace_back(std::move(answer), std::move(http->web_job_.second));
    }
    http->web_job_ = {};
    http->web_request_ = 0;
    http->StartNext();
  }
};

void RankingHttp::StartNext() {
  static unsigned last_id = 0;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_ || web_request_ != 0 || outbox_.empty()) return;
      web_job_ = std::move(outbox_.front());
      outbox_.pop_front();
    }
    if (IsServerAddress(base_)) break;
    // Not an address: refused before anything is sent, as the desktop does.
    std::lock_guard lock(mutex_);
    inbox_.emplace_back(NoServerAnswer(), std::move(web_job_.second));
    web_job_ = {};
  }
  if (++last_id == 0) ++last_id;  // 0 stands for no request
  web_request_ = last_id;
  WebFetchBridge::waiting()[web_request_] = this;
  const HttpRequest& request = web_job_.first;
  const std::string url = base_ + request.path;
  const bool has_body = request.method != "GET" && request.method != "DELETE";
  volley_web_fetch(web_request_, request.method.c_str(), url.c_str(), has_body ? request.body.data() : nullptr,
                   has_body ? request.body.size() : 0, has_body ? request.content_type.c_str() : "",
                   request.token.c_str(), static_cast<double>(request.max_answer), kConnectSeconds, kWriteSeconds,
                   kReadSeconds);
}

void RankingHttp::DropWebRequest() {
  if (web_request_ == 0) return;
  WebFetchBridge::waiting().erase(web_request_);
  volley_web_fetch_abort(web_request_);
  web_request_ = 0;
}

}  // namespace Platform::Services

extern "C" {
// The page's fetch: room for `size` bytes of the answer to request `id` (none when the
// request is no longer waited for).
EMSCRIPTEN_KEEPALIVE char* volley_web_fetch_buffer(unsigned id, std::size_t size) {
  return Platform::Services::WebFetchBridge::Buffer(id, size);
}
// The page's fetch is done with request `id`: `status` 0 when nothing came back (the buffer
// then holds the reason), `retry_after` the seconds of a Retry-After header (0 without).
EMSCRIPTEN_KEEPALIVE void volley_web_fetch_answered(unsigned id, int status, int retry_after) {
  Platform::Services::WebFetchBridge::Answered(id, status, retry_after);
}
}
#endif
