#pragma once
// Parses by itself: the check names this file.
#include <nlohmann/json.hpp>
