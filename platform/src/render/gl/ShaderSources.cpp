#include "render/gl/ShaderSources.h"

namespace cabin::shaders {

const char* const kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform float uFlipV;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vec2 uv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  // Pictures are stored top row first while mesh uvs have v up; camera pictures are stored bottom first.
  vUv = vec2(uv.x, mix(uv.y, 1.0 - uv.y, uFlipV));
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFogParams;   // start, end, on
uniform float uAdditive;   // additive surfaces fade to nothing in fog instead of to the fog colour
#ifdef LIT
uniform vec3 uEmission;
uniform float uGloss;
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;    // colour x intensity
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform int uSpotCount;
uniform vec4 uSpotPosRange[2];
uniform vec4 uSpotDirCos[2];   // direction the spot shines, cosine of the half opening
uniform vec3 uSpotColor[2];

float Falloff(float dist, float range) {
  float x = clamp(dist / max(range, 0.001), 0.0, 1.0);
  float a = 1.0 - x * x;
  return a * a / (1.0 + 4.0 * x * x);
}
#endif

void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 toCamera = uCameraPos - vWorldPos;
  float dist = length(toCamera);
  float fog = 1.0;
  if (uFogParams.z > 0.5) fog = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  float sunLambert = max(dot(n, uSunDir), 0.0);
  vec3 light = ambient + uSunColor * sunLambert;
  vec3 viewDir = toCamera / max(dist, 0.0001);
  vec3 halfway = normalize(uSunDir + viewDir);
  float spec = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uGloss)) * uGloss * step(0.0, sunLambert);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 l = uPointPosRange[i].xyz - vWorldPos;
    float d = length(l);
    light += uPointColor[i] * max(dot(n, l / max(d, 0.0001)), 0.0) * Falloff(d, uPointPosRange[i].w);
  }
  for (int i = 0; i < 2; ++i) {
    if (i >= uSpotCount) break;
    vec3 l = uSpotPosRange[i].xyz - vWorldPos;
    float d = length(l);
    vec3 ld = l / max(d, 0.0001);
    float cone = smoothstep(uSpotDirCos[i].w, mix(uSpotDirCos[i].w, 1.0, 0.25), dot(-ld, uSpotDirCos[i].xyz));
    light += uSpotColor[i] * max(dot(n, ld), 0.0) * Falloff(d, uSpotPosRange[i].w) * cone;
  }
  vec3 color = base.rgb * light + uSunColor * spec + uEmission;
#else
  vec3 color = base.rgb;
#endif
  if (uAdditive > 0.5) {
    fragColor = vec4(color * base.a * fog, 1.0);
  } else {
    fragColor = vec4(mix(uFogColor.rgb, color, fog), base.a);
  }
}
)";

const char* const kFullscreenVertex = R"(
out vec2 vUv;
out vec2 vNdc;
void main() {
  // One triangle that covers the screen; no vertex buffer needed.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTint;
uniform vec3 uGroundColor;
uniform float uThickness;
uniform float uSunSize;
uniform float uExposure;
uniform float uBlend;
uniform vec4 uFogColor;
uniform float uFogOn;
void main() {
  vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float t = clamp(uThickness, 0.0, 5.0);
  float haze = clamp((t - 1.0) * 0.5, 0.0, 1.0);      // 0 clear day .. 1 thick, reddened air
  float thin = clamp(t, 0.0, 1.0);                     // below 1 the sky darkens towards space
  vec3 zenith = uSkyTint * 2.0 * vec3(0.26, 0.48, 0.92) * mix(0.3, 1.0, thin);
  zenith = mix(zenith, vec3(0.46, 0.42, 0.55), haze * 0.6);
  vec3 horizon = mix(vec3(0.80, 0.87, 0.97), vec3(1.0, 0.62, 0.38), haze) * mix(0.5, 1.0, thin);
  float up = max(d.y, 0.0);
  vec3 color = mix(horizon, zenith, pow(up, mix(0.45, 0.9, haze)));
  if (d.y < 0.0) color = mix(horizon * 0.9, uGroundColor, clamp(-d.y * 5.0, 0.0, 1.0));
  float mu = dot(d, uSunDir);
  color += uSunColor * pow(max(mu, 0.0), mix(28.0, 6.0, haze)) * mix(0.22, 0.55, haze);
  float r = max(uSunSize, 0.001) * 0.6;
  color += uSunColor * smoothstep(cos(r * 1.35), cos(r), mu) * 4.0 * step(-0.02, d.y);
  float daylight = clamp(uSunDir.y * 4.0 + 0.6, 0.15, 1.0);
  color *= uExposure * 0.8 * daylight;
  if (uFogOn > 0.5) {
    // Let the horizon meet the fogged road so the far end of the world has no seam.
    float band = d.y < 0.0 ? 1.0 : 1.0 - smoothstep(0.0, 0.18, d.y);
    color = mix(color, uFogColor.rgb, band * 0.9);
  }
  fragColor = vec4(mix(color, uFogColor.rgb, clamp(uBlend, 0.0, 1.0)), 1.0);
}
)";

const char* const kBrightFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;       // one source texel
uniform float uThreshold;
void main() {
  // Four bilinear taps average a 4x4 block while we shrink to a quarter.
  vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float bright = max(c.x, max(c.y, c.z));
  float knee = 0.25;
  float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 0.0001);
  float weight = max(soft, bright - uThreshold) / max(bright, 0.0001);
  fragColor = vec4(c * weight, 1.0);
}
)";

const char* const kBlurFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;   // one texel along the blur direction
void main() {
  // Nine-tap Gaussian folded into five bilinear reads.
  vec3 c = texture(uSource, vUv).rgb * 0.2270270;
  c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

const char* const kCompositeFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;   // 0: no bloom
uniform float uGrading;          // 0: no colour grading
uniform float uExposure;         // multiplier
uniform vec3 uFilter;
uniform float uContrast;
uniform float uSaturation;
uniform float uVignette;
uniform float uAspect;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  c += texture(uBloom, vUv).rgb * uBloomIntensity;
  if (uGrading > 0.5) {
    c *= uExposure * uFilter;
    c = (c - 0.5) * uContrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0) / (0.5 * sqrt(uAspect * uAspect + 1.0));
    float r2 = dot(p, p);   // 0 in the middle, 1 in the corners
    c *= clamp(1.0 - uVignette * 1.6 * r2 * r2 * (3.0 - 2.0 * r2), 0.0, 1.0);
  }
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

const char* const kUiVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace cabin::shaders
