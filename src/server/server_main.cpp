// volley-server: the world Ranking.
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/api.h"
#include "server/settings.h"
#include "server/store.h"
#include "server/verdict.h"
#include "server/verify_pool.h"

extern char** environ;

namespace {

// SIGTERM and SIGINT are taken by one thread with sigwait: it stops the listener, and main
// drains the workers.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

int Serve(const Server::Settings& settings) {
  std::unique_ptr<Server::Store> store =
      Server::OpenStore(settings.db, settings.http_threads + settings.workers + 2);
  Server::Metrics metrics;
  Server::VerifyPool pool(*store, metrics, settings.limits, settings.workers, settings.lanes);
  Server::Api api(settings, *store, metrics, pool);

  std::unique_ptr<httplib::Server> server;
  if (!settings.tls_cert.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(settings.tls_cert.c_str(), settings.tls_key.c_str());
    if (!tls->is_valid()) {
      std::fprintf(stderr, "volley-server: cannot use the certificate %s with the key %s\n", settings.tls_cert.c_str(),
                   settings.tls_key.c_str());
      return 1;
    }
    server = std::move(tls);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  api.Install(*server);
  // cpp-httplib listens with a backlog of 5, which drops connections of a burst of clients:
  // the socket is noted here and listened on again with a deep backlog once bound.
  int listening_socket = -1;
  server->set_socket_options([&listening_socket](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening_socket = socket;
  });

  int port = settings.port;
  if (port == 0) {
    port = server->bind_to_any_port(settings.host);
  } else if (!server->bind_to_port(settings.host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::fprintf(stderr, "volley-server: cannot listen on %s:%d\n", settings.host.c_str(), settings.port);
    return 1;
  }
  if (listen(listening_socket, SOMAXCONN) != 0) {
    std::fprintf(stderr, "volley-server: cannot listen on %s:%d\n", settings.host.c_str(), port);
    return 1;
  }
  std::printf("volley-server listening on %s://%s:%d (%s, %d verification workers, %d of them for long replays)\n",
              settings.tls_cert.empty() ? "http" : "https", settings.host.c_str(), port,
              settings.db.rfind("postgres", 0) == 0 ? "PostgreSQL" : "SQLite", settings.workers,
              Server::LongWorkers(settings.lanes, settings.workers));
  std::fflush(stdout);

  pool.Start();
  const sigset_t signals = StopSignals();
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    server->stop();
  });
  const bool listened = server->listen_after_bind();
  if (!listened || server->is_running()) {
    // The listener ended by itself: wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
  }
  stopper.join();
  pool.Stop(settings.drain_seconds);
  std::printf("volley-server stopped\n");
  return listened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The hidden mode the server runs each verification in (a child process of its own).
  if (args.size() == 2 && args[0] == "--verify-child") {
    return Server::RunVerifyChild(static_cast<std::size_t>(std::strtoull(args[1].c_str(), nullptr, 10)));
  }
  const Server::Settings settings = Server::ReadSettings(args, environ);
  if (!settings.error.empty()) {
    std::fprintf(stderr, "volley-server: %s\n%s", settings.error.c_str(), Server::UsageText().c_str());
    return 2;
  }
  if (settings.help) {
    std::fputs(Server::UsageText().c_str(), stdout);
    return 0;
  }
  signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    return Serve(settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "volley-server: %s\n", error.what());
    return 1;
  }
}
