#pragma once
// A rules header that includes one from core, below it: allowed.
#include "core/params.h"
