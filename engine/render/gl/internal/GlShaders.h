#pragma once
// The GL device's shaders: the lit, textured mesh and the sprite batch. Only the device's sources
// include this header.
namespace engine::gl_shaders {

// Shader bodies shared by GLSL 3.30 core and GLSL ES 3.00 (GlProgram adds the version line).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    gl_Position = uViewProjection * world;
}
)";

// Key light (Lambert), ambient, a Blinn highlight and a rim that brightens silhouettes, so that
// the instruments' shapes read against any background.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform float uRimPower;
uniform float uSpecStrength;
uniform float uSpecPower;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 l = normalize(-uKeyDir);
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uSpecPower) * uSpecStrength : 0.0;
    float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower);
    vec3 color = base.rgb * (uAmbient + uKeyColor * diffuse) + uKeyColor * highlight + uRimColor * rim;
    fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uDistanceField;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uDistanceField == 1) {
        // Alpha is the distance to the outline (0.5 on it): coverage over about one screen pixel
        // either side of the edge, however large or small the glyph is drawn.
        float d = texel.a;
        float w = max(fwidth(d) * 0.7, 1.0e-4);
        texel.a = smoothstep(0.5 - w, 0.5 + w, d);
    }
    fragColor = texel * vColor;
}
)";

} // namespace engine::gl_shaders
