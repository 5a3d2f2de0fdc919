#pragma once

namespace quadrop {

// Lighting is evaluated per vertex and interpolated across each face. Lit colour = emission +
// global ambient x ambient + per light (light ambient x ambient + max(0, N.L) x light diffuse x
// diffuse + specular), clamped per channel; lit alpha = diffuse alpha, clamped. Unlit drawing
// (overlays, client images) takes the given colour as it is. Compiled with kPerCubeDefinition,
// the same code draws many cubes in one call, each cube's placement and
// material taken from its instance's attributes instead of from uniforms.
// The attribute locations and MAX_LIGHTS come from ShaderSource.
inline constexpr const char* kSceneVertexShader = R"(
layout(location = A_POSITION) in vec3 a_position;
layout(location = A_NORMAL) in vec3 a_normal;
layout(location = A_UV) in vec2 a_uv;

#ifdef PER_CUBE
// A batch of cubes: each cube's placement and material come with it.
layout(location = A_MODEL) in mat4 u_model;
layout(location = A_NORMAL_MATRIX) in mat3 u_normal_matrix;
layout(location = A_EMISSION) in vec4 u_emission;
layout(location = A_AMBIENT) in vec4 u_ambient;
layout(location = A_DIFFUSE) in vec4 u_diffuse;
layout(location = A_SPECULAR) in vec4 u_specular;
layout(location = A_SHININESS) in float u_shininess;
#else
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
#endif
uniform mat4 u_view_projection;

uniform bool u_lit;
uniform vec4 u_unlit_color;

#ifndef PER_CUBE
uniform vec4 u_emission;
uniform vec4 u_ambient;
uniform vec4 u_diffuse;
uniform vec4 u_specular;
uniform float u_shininess;
#endif
uniform vec4 u_global_ambient;
uniform vec3 u_towards_viewer;

uniform int u_light_count;
uniform vec3 u_light_position[MAX_LIGHTS];
uniform vec4 u_light_ambient[MAX_LIGHTS];
uniform vec4 u_light_diffuse[MAX_LIGHTS];
uniform vec4 u_light_specular[MAX_LIGHTS];

out vec4 v_color;
out vec2 v_uv;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  gl_Position = u_view_projection * world;
  v_uv = a_uv;
  if (!u_lit) {
    v_color = u_unlit_color;
    return;
  }
  vec3 n = normalize(u_normal_matrix * a_normal);
  vec3 c = u_emission.rgb + u_global_ambient.rgb * u_ambient.rgb;
  for (int i = 0; i < u_light_count; ++i) {
    vec3 l = normalize(u_light_position[i] - world.xyz);
    float n_dot_l = max(dot(n, l), 0.0);
    c += u_light_ambient[i].rgb * u_ambient.rgb;
    c += n_dot_l * u_light_diffuse[i].rgb * u_diffuse.rgb;
    if (n_dot_l > 0.0) {
      float n_dot_h = max(dot(n, normalize(l + u_towards_viewer)), 0.0);
      float highlight = u_shininess > 0.0 ? pow(n_dot_h, u_shininess) : 1.0;
      c += highlight * u_light_specular[i].rgb * u_specular.rgb;
    }
  }
  v_color = vec4(clamp(c, 0.0, 1.0), clamp(u_diffuse.a, 0.0, 1.0));
}
)";

inline constexpr const char* kPerCubeDefinition = "#define PER_CUBE\n";

// Blended materials drop fragments whose alpha is 0, so they neither colour nor hide anything.
// Compiled with kTexturedDefinition, the colour is multiplied by a picture;
// without, there is no picture at all (llvmpipe would sample one for every pixel even where a
// uniform switched it off).
inline constexpr const char* kSceneFragmentShader = R"(
in vec4 v_color;
in vec2 v_uv;

#ifdef TEXTURED
uniform sampler2D u_picture;
#endif
uniform bool u_alpha_test;

out vec4 frag_color;

void main() {
  vec4 c = v_color;
#ifdef TEXTURED
  c *= texture(u_picture, v_uv);
#endif
  if (u_alpha_test && c.a <= 0.0) discard;
  frag_color = c;
}
)";

inline constexpr const char* kTexturedDefinition = "#define TEXTURED\n";

}  // namespace quadrop
