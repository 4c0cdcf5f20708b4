#pragma once

namespace gpu {

// The program that stands in for the fixed pipeline. The vertex stage maps depth 0..1 onto the
// GL range and moves the picture by half a pixel, so pixel centres sit on whole screen
// coordinates as the drawing code assumes; the fragment stage does the stage-0 operations and fog.
inline const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform mat4 uTextureMatrix;
uniform vec4 uClipPlanes[6];
uniform int uClipPlaneMask;
uniform vec2 uPixelOffset;
out vec4 vColor;
out vec2 vTexCoord;
out float gl_ClipDistance[6];
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    // Every distance is enabled in GL and a plane that is off reports "inside": some drivers
    // clip by a written distance even when its switch is off.
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = (uClipPlaneMask & (1 << i)) != 0 ? dot(uClipPlanes[i], world) : 1.0;
    vec4 clip = uViewProjection * world;
    clip.xy += uPixelOffset * clip.w;
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
    vColor = aColor;
    vTexCoord = (uTextureMatrix * vec4(aTexCoord, 1.0, 0.0)).xy;
}
)";

// Operations: 0 select argument 1, 1 select argument 2, 2 modulate, 3 add.
inline const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uColorOp;
uniform int uColorArg1Diffuse;
uniform int uAlphaOp;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
vec4 Combine(int op, vec4 a, vec4 b) {
    if (op == 0) return a;
    if (op == 1) return b;
    if (op == 2) return a * b;
    return min(a + b, vec4(1.0));
}
void main() {
    vec4 result = vColor;
    if (uHasTexture != 0) {
        vec4 texel = texture(uTexture, vTexCoord);
        vec4 arg1 = uColorArg1Diffuse != 0 ? vColor : texel;
        result.rgb = Combine(uColorOp, arg1, vColor).rgb;
        result.a = Combine(uAlphaOp, texel, vColor).a;
    }
    if (uFog != 0) {
        float f = clamp((uFogRange.y - gl_FragCoord.z) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        result.rgb = mix(uFogColor, result.rgb, f);
    }
    fragColor = result;
}
)";

}  // namespace gpu
