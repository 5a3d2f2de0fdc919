#pragma once

#include <cstdint>

#include "core/client_window.h"

namespace quadrop {

// A digest of everything a window shows: its controls, its views and every object of the scenes
// they show. Two states that would be drawn alike give the same digest, so the window repaints
// only when the digest changes.
uint64_t ControlsFingerprint(const ClientWindow& window);
uint64_t ScenesFingerprint(const ClientWindow& window);

}  // namespace quadrop
