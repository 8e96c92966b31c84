#pragma once
// The JSON reader: the one file that may include the library.
#include <nlohmann/json_fwd.hpp>
