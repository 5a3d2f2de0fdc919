#pragma once

#include <array>
#include <cstdint>

#include "render/gl/mesh_buffer.h"

namespace quadrop {

// A box of size 1 centred on the origin: six faces of four vertices, each face wound
// counter-clockwise as seen from outside, with its outward normal.
inline constexpr std::array<MeshVertex, 24> kUnitCubeVertices{{
    // +Z (front)
    {{-0.5f, -0.5f, 0.5f}, {0, 0, 1}, {0, 1}},
    {{0.5f, -0.5f, 0.5f}, {0, 0, 1}, {1, 1}},
    {{0.5f, 0.5f, 0.5f}, {0, 0, 1}, {1, 0}},
    {{-0.5f, 0.5f, 0.5f}, {0, 0, 1}, {0, 0}},
    // -Z (back)
    {{0.5f, -0.5f, -0.5f}, {0, 0, -1}, {0, 1}},
    {{-0.5f, -0.5f, -0.5f}, {0, 0, -1}, {1, 1}},
    {{-0.5f, 0.5f, -0.5f}, {0, 0, -1}, {1, 0}},
    {{0.5f, 0.5f, -0.5f}, {0, 0, -1}, {0, 0}},
    // +X (right)
    {{0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 1}},
    {{0.5f, -0.5f, -0.5f}, {1, 0, 0}, {1, 1}},
    {{0.5f, 0.5f, -0.5f}, {1, 0, 0}, {1, 0}},
    {{0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0}},
    // -X (left)
    {{-0.5f, -0.5f, -0.5f}, {-1, 0, 0}, {0, 1}},
    {{-0.5f, -0.5f, 0.5f}, {-1, 0, 0}, {1, 1}},
    {{-0.5f, 0.5f, 0.5f}, {-1, 0, 0}, {1, 0}},
    {{-0.5f, 0.5f, -0.5f}, {-1, 0, 0}, {0, 0}},
    // +Y (top)
    {{-0.5f, 0.5f, 0.5f}, {0, 1, 0}, {0, 1}},
    {{0.5f, 0.5f, 0.5f}, {0, 1, 0}, {1, 1}},
    {{0.5f, 0.5f, -0.5f}, {0, 1, 0}, {1, 0}},
    {{-0.5f, 0.5f, -0.5f}, {0, 1, 0}, {0, 0}},
    // -Y (bottom)
    {{-0.5f, -0.5f, -0.5f}, {0, -1, 0}, {0, 1}},
    {{0.5f, -0.5f, -0.5f}, {0, -1, 0}, {1, 1}},
    {{0.5f, -0.5f, 0.5f}, {0, -1, 0}, {1, 0}},
    {{-0.5f, -0.5f, 0.5f}, {0, -1, 0}, {0, 0}},
}};

inline constexpr std::array<uint16_t, 36> kUnitCubeIndices{
    0,  1,  2,  0,  2,  3,  4,  5,  6,  4,  6,  7,  8,  9,  10, 8,  10, 11,
    12, 13, 14, 12, 14, 15, 16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23,
};

// A square from (0, 0) to (1, 1) whose picture coordinates equal its positions: drawn in pixels
// with y downwards, the picture's top row lands at the top.
inline constexpr std::array<MeshVertex, 4> kUnitQuadVertices{{
    {{0, 0, 0}, {0, 0, 1}, {0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {1, 0}},
    {{1, 1, 0}, {0, 0, 1}, {1, 1}},
    {{0, 1, 0}, {0, 0, 1}, {0, 1}},
}};

inline constexpr std::array<uint16_t, 6> kUnitQuadIndices{0, 1, 2, 0, 2, 3};

}  // namespace quadrop
