#include <stdexcept>

#include "server/sqlite_store.h"
#include "server/store.h"

namespace Server {

std::unique_ptr<Store> OpenStore(const std::string& where, int connections) {
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
    throw std::runtime_error("this server is built without PostgreSQL");
  const std::string folder = where.rfind("sqlite:", 0) == 0 ? where.substr(7) : where;
  return OpenSqliteStore(folder, connections);
}

}  // namespace Server
