#pragma once
// The store in one SQLite file (WAL journal): the default, for one server process.
#include <memory>
#include <string>

#include "server/store.h"

namespace Server {

std::unique_ptr<Store> OpenSqliteStore(const std::string& folder, int connections);

}  // namespace Server
