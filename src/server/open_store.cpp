#include "server/pg_store.h"
#include "server/sqlite_store.h"
#include "server/store.h"

namespace Server {

std::unique_ptr<Store> OpenStore(const std::string& where, int connections) {
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
    return OpenPgStore(where, connections);
  const std::string folder = where.rfind("sqlite:", 0) == 0 ? where.substr(7) : where;
  return OpenSqliteStore(folder, connections);
}

}  // namespace Server
