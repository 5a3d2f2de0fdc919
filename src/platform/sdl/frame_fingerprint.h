#pragma once

#include <cstdint>

#include "app/form1.h"

namespace quadrop {

// A digest of everything the window shows of a program: the controls of the side panel, the
// views and every object of the scenes they show. Two states that would be drawn alike give the
// same digest, so the window repaints only when the digest changes.
uint64_t ControlsFingerprint(const TForm1& form);
uint64_t ScenesFingerprint(const TForm1& form);

}  // namespace quadrop
