#pragma once
// Says nlohmann in a comment only, and includes the reader: not named.
#include "platform/json_text.h"
