#pragma once
// A core header that includes one from the turn rules, a layer above it: the layer check
// must name this line.
#include "core/params.h"
#include "rules/game_rule.h"
