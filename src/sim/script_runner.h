#pragma once

// The simulator runs scripts as the script layer does, with time jumping from tick to tick.
#include "script/script_run.h"
