#pragma once

#include "script/script_machine.h"

namespace quadrop {

// The simulator plays the machine a script describes.
using SimMachine = ScriptMachine;

}  // namespace quadrop
