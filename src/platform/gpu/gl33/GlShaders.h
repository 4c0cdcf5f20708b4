#pragma once

namespace gpu {

// The programs that stand in for the fixed pipeline. The vertex stage maps depth 0..1 onto the
// GL range and moves the picture by half a pixel, so pixel centres sit on whole screen
// coordinates as the drawing code assumes; the fragment stage does the stage-0 operations and fog.
//
// One program is built per combination of the switches below, each placed in front of the
// source as #define lines: the stage operations, the fog and the clipping are then constants that
// the compiler folds away, which makes the common textured, modulated draw as cheap to shade as
// a single texture lookup. A software rasteriser pays for every instruction per pixel.
//   TEXTURED      0 or 1: a texture is bound on stage 0
//   COLOR_OP      stage-0 colour operation: 0 select argument 1, 1 select argument 2, 2 modulate, 3 add
//   ALPHA_OP      the same for the alpha
//   FOG           0 or 1: linear fog on depth, towards the colour each vertex carries; a vertex
//                 whose fog weight (aFog.a) is 0 is not fogged
//   CLIPPING      0 or 1: user clip planes are in use
//   TEXTURES      1 to 4: the textures a batch samples, on units 0 up; each vertex says which
//                 (aSlot), and with 1 the texture of unit 0 is sampled as ever
// Colour argument 1 is the texture or the vertex colour as each vertex says (aArg1, 1 for the
// colour): a fish's shadow takes its colour from the vertex, its body from the picture, and both
// share the batch.
inline const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform mat4 uTextureMatrix;
uniform vec2 uPixelOffset;
out vec4 vColor;
out vec2 vTexCoord;
#if FOG
layout(location = 3) in vec4 aFog;
flat out vec4 vFog;
#endif
#if TEXTURED && TEXTURES > 1
layout(location = 4) in float aSlot;
flat out float vSlot;
#endif
#if TEXTURED
layout(location = 5) in float aArg1;
flat out float vArg1;
// What the coordinates of each unit's texture are multiplied by up: 1, or a power of two for a
// page of the atlas that is lower than the coordinates count on.
uniform vec4 uStretch;
#endif
#if CLIPPING
uniform vec4 uClipPlanes[6];
uniform int uClipPlaneMask;
out float gl_ClipDistance[6];
#endif
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
#if CLIPPING
    // A plane that is off reports "inside" even though GL's switch for it is off too: some
    // drivers clip by a written distance whatever the switch says.
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = (uClipPlaneMask & (1 << i)) != 0 ? dot(uClipPlanes[i], world) : 1.0;
#endif
    vec4 clip = uViewProjection * world;
    clip.xy += uPixelOffset * clip.w;
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
    vColor = aColor;
#if FOG
    vFog = aFog;
#endif
#if TEXTURED && TEXTURES > 1
    vSlot = aSlot;
#endif
#if TEXTURED
    vArg1 = aArg1;
#endif
#if TEXTURED
    vTexCoord = (uTextureMatrix * vec4(aTexCoord, 1.0, 0.0)).xy;
#if TEXTURES > 1
    vTexCoord.y *= uStretch[int(aSlot)];
#else
    vTexCoord.y *= uStretch.x;
#endif
#else
    vTexCoord = vec2(0.0);
#endif
}
)";

inline const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
#if TEXTURED
flat in float vArg1;
#endif
#if TEXTURED && TEXTURES > 1
flat in float vSlot;
uniform sampler2D uTexture1;
#endif
#if TEXTURED && TEXTURES > 2
uniform sampler2D uTexture2;
#endif
#if TEXTURED && TEXTURES > 3
uniform sampler2D uTexture3;
#endif
#if FOG
flat in vec4 vFog;
uniform vec2 uFogRange;
#endif
out vec4 fragColor;
#if TEXTURED
// The texel of the vertex's texture: with one texture the plain lookup, with more the one the
// vertex names (a whole number, flat over the triangle).
vec4 Texel() {
#if TEXTURES > 3
    if (vSlot > 2.5) return texture(uTexture3, vTexCoord);
#endif
#if TEXTURES > 2
    if (vSlot > 1.5) return texture(uTexture2, vTexCoord);
#endif
#if TEXTURES > 1
    if (vSlot > 0.5) return texture(uTexture1, vTexCoord);
#endif
    return texture(uTexture, vTexCoord);
}
#endif
vec4 Combine(int op, vec4 a, vec4 b) {
    if (op == 0) return a;
    if (op == 1) return b;
    if (op == 2) return a * b;
    return min(a + b, vec4(1.0));
}
void main() {
    vec4 result = vColor;
#if TEXTURED
    vec4 texel = Texel();
    vec4 arg1 = vArg1 > 0.5 ? vColor : texel;
    result.rgb = Combine(COLOR_OP, arg1, vColor).rgb;
    result.a = Combine(ALPHA_OP, texel, vColor).a;
#endif
#if FOG
    float f = clamp((uFogRange.y - gl_FragCoord.z) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    // Unfogged draws share the batch and keep their colour as it is.
    if (vFog.a != 0.0) result.rgb = mix(vFog.rgb, result.rgb, f);
#endif
    fragColor = result;
}
)";

}  // namespace gpu
