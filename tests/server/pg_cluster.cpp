/*
 * Runs a throwaway PostgreSQL server by shelling out to initdb, openssl and pg_ctl, and makes
 * fresh databases on it through libpq. Start goes in a fixed order (binaries, user, folder, port,
 * initdb, TLS files, launch), since later steps read the members that earlier ones set. The
 * address builders use the same port and authority file, and the destructor stops the server
 * before it removes the folder.
 */
#include "server/pg_cluster.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace ServerTest {
namespace {

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0 from the zeroed struct, so bind lets the kernel choose one, which getsockname
  // reads back.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The list's order is the preference: with 15 and 17 both installed, 15 is taken. Returns "" when
// no folder has both tools.
std::string FindBin() {
  for (const char* version : {"15", "16", "17", "14", "13"}) {
    const std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
    if (std::filesystem::exists(bin + "/initdb") && std::filesystem::exists(bin + "/pg_ctl")) return bin;
  }
  return "";
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// The start is tried once per process: afterwards either `cluster` or `failure` is set, and later
// callers get the same answer. This relies on Start giving a non-empty reason whenever it returns
// false. The static keeps ownership of the cluster.
PgCluster* PgCluster::Shared(std::string* why_not) {
  static std::mutex mutex;
  static std::unique_ptr<PgCluster> cluster;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (!cluster && failure.empty()) {
    std::unique_ptr<PgCluster> made(new PgCluster());
    if (made->Start(&failure))
      cluster = std::move(made);
  }
  *why_not = failure;
  return cluster.get();
}

std::unique_ptr<PgCluster> PgCluster::StartTlsOnly(std::string* why_not) {
  std::unique_ptr<PgCluster> made(new PgCluster());
  // Must be set before Start, which reads it to decide on certificates and pg_hba.conf.
  made->tls_ = true;
  if (!made->Start(why_not)) return nullptr;
  return made;
}

// A certificate authority and the server's certificate (for the address 127.0.0.1) it signs,
// made with Debian's openssl; the key stays readable by the cluster's user only.
bool PgCluster::MakeCertificates(std::string* why_not) {
  const std::string tls = folder_ + "/tls";
  std::filesystem::create_directories(tls);
  {
    // sslmode=verify-full compares the host in the address with the certificate, so the IP has to
    // be named in it.
    std::ofstream extensions(tls + "/server.ext");
    extensions << "subjectAltName = IP:127.0.0.1\nbasicConstraints = CA:FALSE\n";
  }
  const std::string in = "cd " + Quote(tls) + " && ";
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  // The order matters: the authority's key and certificate, then the server's key and request,
  // then the signing that needs both.
  const std::string commands[] = {
      "openssl req -x509" + ec + " -days 2 -subj '/CN=volley test authority' -keyout ca.key -out ca.pem",
      "openssl req" + ec + " -subj '/CN=127.0.0.1' -keyout server.key -out server.csr",
      "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext "
      "-out server.crt",
  };
  for (const std::string& command : commands)
    if (std::system((in + command + " > openssl.log 2>&1").c_str()) != 0) {
      *why_not = "openssl could not make the test certificates (see " + tls + "/openssl.log)";
      return false;
    }
  // PostgreSQL refuses a private key that others can read.
  std::filesystem::permissions(tls + "/server.key",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Under root, openssl's files belong to root, and the server's user could not read the key.
  if (!run_as_.empty()) {
    const passwd* user = getpwnam(run_as_.c_str());
    for (const char* file : {"server.key", "server.crt"})
      if (chown((tls + "/" + file).c_str(), user->pw_uid, user->pw_gid) != 0) {
        *why_not = "cannot give the certificate's key to postgres";
        return false;
      }
  }
  authority_ = tls + "/ca.pem";
  return true;
}

bool PgCluster::Start(std::string* why_not) {
  bin_ = FindBin();
  if (bin_.empty()) {
    *why_not = "PostgreSQL's initdb is not installed (make test installs the postgresql package)";
    return false;
  }
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user) {
      *why_not = "the tests run as root and there is no system user postgres to run PostgreSQL as";
      return false;
    }
    run_as_ = "postgres";
  }
  // mkdtemp replaces the X's in place, so `folder_` is taken from `pattern` only after it
  // succeeds.
  std::string pattern = (std::filesystem::temp_directory_path() / "volley-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    *why_not = "cannot make a folder " + pattern + ": " + std::strerror(errno);
    return false;
  }
  folder_ = pattern;
  // mkdtemp opens the folder to its owner alone, so initdb running as postgres needs to own it.
  if (!run_as_.empty()) {
    const passwd* user = getpwnam(run_as_.c_str());
    if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
      *why_not = "cannot give the cluster's folder to postgres";
      return false;
    }
  }
  port_ = FreePort();
  const std::string as = run_as_.empty() ? "" : "runuser -u " + run_as_ + " -- ";
  const std::string data = folder_ + "/data";
  // The superuser's name must match the one in Base().
  const std::string init = as + bin_ + "/initdb -D " + Quote(data) +
                           " -U volley -A trust -E UTF8 --no-sync > " + Quote(folder_ + "/initdb.log") + " 2>&1";
  if (std::system(init.c_str()) != 0) {
    *why_not = "initdb failed (see " + folder_ + "/initdb.log)";
    return false;
  }
  // Durability is traded for speed, as the data is thrown away; -k keeps the Unix socket in the
  // cluster's own folder.
  std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_ +
                        " -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300";
  // Comes after initdb, which creates pg_hba.conf, and before the launch, which reads it.
  if (tls_) {
    if (!MakeCertificates(why_not)) return false;
    // TCP over TLS only: a client that does not ask for it is turned away.
    std::ofstream hba(data + "/pg_hba.conf", std::ios::trunc);
    // The first matching line decides; hostssl matches TLS connections only, hostnossl plain ones
    // only.
    hba << "local all all trust\nhostssl all all 127.0.0.1/32 trust\nhostnossl all all 127.0.0.1/32 reject\n";
    options += " -c ssl=on -c ssl_cert_file=" + folder_ + "/tls/server.crt -c ssl_key_file=" + folder_ +
               "/tls/server.key";
  }
  // -w waits up to 60 seconds for the server to be ready, so callers can connect once Start
  // returns true.
  const std::string start = as + bin_ + "/pg_ctl -D " + Quote(data) + " -l " + Quote(folder_ + "/server.log") +
                            " -o " + Quote(options) + " -w -t 60 start > /dev/null";
  if (std::system(start.c_str()) != 0) {
    *why_not = "pg_ctl start failed (see " + folder_ + "/server.log)";
    return false;
  }
  return true;
}

PgCluster::~PgCluster() {
  const std::string as = run_as_.empty() ? "" : "runuser -u " + run_as_ + " -- ";
  const std::string stop = as + bin_ + "/pg_ctl -D " + Quote(folder_ + "/data") + " -m immediate stop > /dev/null 2>&1";
  if (std::system(stop.c_str()) != 0) {
    // Nothing more to do: the folder goes either way.
  }
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string PgCluster::Base() const { return "postgresql://volley@127.0.0.1:" + std::to_string(port_) + "/"; }

std::string PgCluster::PlainAddress(const std::string& database) const {
  return Base() + database + "?sslmode=disable";
}

// Connects to the database "postgres" that initdb makes, because CREATE DATABASE needs an existing
// one to run from. For process 4321 the first name is test4321_1, and the counter keeps later ones
// distinct. Throws when the database cannot be made.
std::string PgCluster::NewDatabase() {
  const std::string tls = tls_ ? "?sslmode=verify-full&sslrootcert=" + authority_ : "";
  const std::string name = "test" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  PGconn* connection = PQconnectdb((Base() + "postgres" + tls).c_str());
  const bool connected = PQstatus(connection) == CONNECTION_OK;
  PGresult* result = connected ? PQexec(connection, ("CREATE DATABASE " + name).c_str()) : nullptr;
  const bool made = result && PQresultStatus(result) == PGRES_COMMAND_OK;
  // Copied before PQfinish frees the connection that holds the message.
  const std::string error = PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!made) throw std::runtime_error("cannot make a database: " + error);
  return Base() + name + tls;
}

}  // namespace ServerTest
