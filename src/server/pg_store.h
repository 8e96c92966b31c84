#pragma once
// The store in PostgreSQL: any number of server processes share it, and its queue
// (FOR UPDATE SKIP LOCKED hands each replay to one worker).
#include <memory>
#include <string>

#include "server/store.h"

namespace Server {

std::unique_ptr<Store> OpenPgStore(const std::string& where, int connections);

}  // namespace Server
