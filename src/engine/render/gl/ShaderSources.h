#pragma once

// GLSL 3.30 sources of the back-end's programs (`GlProgram::Build` puts the version line and the
// variant's defines first). Colours stay in the sRGB values content gives them
// and light is applied in that space (see docs/rendering.md).

namespace engine::gl::shaders {

/// Fog by view distance, shared by the lit and the effect programs. FOG_MODE is 0 (off), 1 (linear),
/// 2 (exponential) or 3 (exponential squared), fixed per program variant: a software rasteriser runs
/// both sides of every branch, so choices that hold for a whole draw are made when compiling.
/// uFogParams = (start, end, density).
inline constexpr const char* kFog = R"(
uniform vec3 uFogColor;
uniform vec3 uFogParams;
vec3 ApplyFog(vec3 colour, float distance) {
#if FOG_MODE == 0
    return colour;
#else
#if FOG_MODE == 1
    float keep = (uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4);
#elif FOG_MODE == 2
    float keep = exp(-uFogParams.z * distance);
#else
    float keep = exp(-(uFogParams.z * distance) * (uFogParams.z * distance));
#endif
    return mix(uFogColor, colour, clamp(keep, 0.0, 1.0));
#endif
}
)";

/// Instanced meshes: per vertex position and normal, per instance the model matrix, colour and
/// emission. The normal matrix of a translate-rotate-scale matrix is M × S⁻², computed here.
inline constexpr const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vNormal;
flat out vec4 vColor;  // one per instance: nothing to interpolate
flat out vec3 vEmission;
out vec3 vViewPosition;
out vec3 vShadowPosition;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 squaredScale = max(vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                                 dot(model[2].xyz, model[2].xyz)), vec3(1e-10));
    vec3 normal = normalize(mat3(model) * (aNormal / squaredScale));
    vNormal = normal;
    vColor = aColor;
    vEmission = aEmission.rgb;
    vViewPosition = (uView * world).xyz;
    vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uNormalOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

/// Lambert with a soft wrap from the main light, ambient by mode (0 one colour, 1 sky / equator /
/// ground by the normal's height), a filtered shadow map fading out at its far edge (when SHADOWS
/// is 1), then fog.
inline constexpr const char* kLitFragmentHead = R"(in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
in vec3 vViewPosition;
in vec3 vShadowPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uAmbientMode;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec2 uShadowFade;
out vec4 fragColor;
)";

inline constexpr const char* kLitFragmentBody = R"(
float Shadow(float distance) {
#if SHADOWS == 0
    return 1.0;
#else
    vec3 p = vShadowPosition;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear compares half a texel apart: a 3 x 3 texel footprint for the price of four.
    float lit = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel, p.z));
    lit *= 0.25;
    return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, distance));
#endif
}
void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 ambient = uAmbientSky;
    if (uAmbientMode == 1)
        ambient = normal.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, normal.y)
                                  : mix(uAmbientEquator, uAmbientGround, -normal.y);
    float facing = dot(normal, -uLightDirection);
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    float distance = length(vViewPosition);
    vec3 light = ambient;
    if (diffuse > 0.0) light += uLightColor * diffuse * Shadow(distance);
    vec3 colour = vColor.rgb * light + vEmission;
    fragColor = vec4(ApplyFog(colour, distance), vColor.a);
}
)";

/// Depth only, from the main light.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(void main() {}
)";

/// Trails and particles: world-space corners already facing the camera, a round soft sprite.
inline constexpr const char* kEffectVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = length((uView * vec4(aPosition, 1.0)).xyz);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kEffectFragmentHead = R"(in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uSprite;
out vec4 fragColor;
)";

inline constexpr const char* kEffectFragmentBody = R"(
void main() {
    vec4 colour = vColor * texture(uSprite, vUv);
    fragColor = vec4(ApplyFog(colour.rgb, vDistance), colour.a);
}
)";

/// The 2D draw list: pixel positions (origin bottom-left) over a drawable of uScreen pixels.
inline constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uFlipV == 1 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::gl::shaders
