#pragma once

#include "render/gl/pixel_regions.h"
#include "render/gl/view_draw_list.h"

namespace quadrop {

// The part of the client area that shows differently in `after` than in `before`: the views that
// appeared, went or moved, and within a view that kept its place, camera and lights, the boxes
// of the objects that appeared, went or changed (where they were and where they are). When the
// drawing order of the objects both frames share has changed, the whole view.
PixelRegion ChangedRegion(const ClientFrame& before, const ClientFrame& after);

}  // namespace quadrop
