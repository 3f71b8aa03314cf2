/*
 * Holds the GLSL text of the renderer and the functions that glue a stage together from a version
 * header, defines, helpers and a body. One body serves many variants: the defines pick its
 * branches when the driver compiles it. Both stages of a program therefore need the same defines,
 * or the outputs of one no longer match the inputs of the other. Work is moved to the vertex stage
 * wherever interpolating the result gives the same picture or one close enough, and the
 * full-screen and sun stages make their corners from gl_VertexID.
 */
#include "render/gl/ShaderSources.h"

namespace cabin::shaders {

// GLSL wants the #version line before anything else, and the defines before the code that tests
// them, so the order of the appends matters. GLES has no default float precision in fragment
// stages, hence the extra lines there.
std::string Compose(bool es, std::string_view defines, std::string_view helpers, std::string_view body) {
  std::string source =
      es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  source += defines;
  // Ends the last define even if the caller left off its newline; otherwise it would swallow the
  // first helper line.
  source += "\n";
  source += helpers;
  source += body;
  return source;
}

// The grade function must come first because it declares uGradeShape, which the vignette reads.
// The vignette goes only to fragment stages, since gl_FragCoord does not exist in a vertex stage.
std::string GradeHelpers(bool fragment) {
  std::string helpers = kGradeColorFunction;
  if (fragment) helpers += kVignetteFunction;
  return helpers;
}

// Each bit stands for one define, so flags 35 (1 + 2 + 32) give LIT, TEXTURED and LOCAL_LIGHTS.
// Bit 32 without bit 1 adds nothing, because the local light loops call Facing and Falloff, which
// are declared only under LIT.
std::string SurfaceDefines(unsigned flags) {
  std::string defines;
  if (flags & 1u) defines += "#define LIT 1\n";
  if (flags & 2u) defines += "#define TEXTURED 1\n";
  if (flags & 4u) defines += "#define ADDITIVE 1\n";
  if (flags & 8u) defines += "#define GRADE 1\n";
  if (flags & 16u) defines += "#define BAKED 1\n";
  // Point and spot lights only where one reaches the object: most of a drive has none near anything.
  if ((flags & 1u) && (flags & 32u)) defines += "#define LOCAL_LIGHTS 1\n";
  return defines;
}

const char* const kGradeColorFunction = R"(
uniform vec4 uGradeScale;   // exposure x filter (rgb), contrast
uniform vec4 uGradeShape;   // saturation, vignette intensity, target width / height
// Affine in the colour, so grading vertex colours and interpolating equals grading every pixel.
// offset 1 grades a colour; 0 grades light added onto one (contrast then only scales).
vec3 GradeColor(vec3 c, float offset) {
  c *= uGradeScale.rgb;
  c = (c - 0.5 * offset) * uGradeScale.w + 0.5 * offset;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  return mix(vec3(luma), c, uGradeShape.x);
}
)";

// The falloff is a smoothstep of r2: at intensity 0.25 the picture keeps 1 - 0.2 = 0.8 where r2 is
// 0.5, and 0.6 in the corners. Above intensity 0.625 the corners would turn negative, so the
// result is clamped. It is not linear across a triangle and so is evaluated per pixel.
const char* const kVignetteFunction = R"(
uniform vec2 uTexelSize;    // 1 / target size in pixels
float Vignette() {
  vec2 p = gl_FragCoord.xy * uTexelSize - 0.5;
  p.x *= uGradeShape.z;
  float r2 = dot(p, p) / (0.25 * uGradeShape.z * uGradeShape.z + 0.25);   // 0 mid-screen, 1 in the corners
  return clamp(1.0 - uGradeShape.y * 1.6 * r2 * r2 * (3.0 - 2.0 * r2), 0.0, 1.0);
}
)";

// FOLDED expands mix(fog colour, texel x tint x light + specular + emission, fog) into one factor
// and one offset; kSurfaceFragment repeats its condition, and the two must change together. Fog
// runs linearly: start 50, end 200 and distance 125 give 0.5. Falloff is 1 at the light, 0.28 at
// half range and 0 at the range. A spot with cosine 0.8 reaches full strength at 0.86. Additive
// surfaces fade to black instead of to the fog colour, which the image behind them already holds.
// Raising a light count beyond 4 or 2 needs larger arrays and loop bounds.
const char* const kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
#ifdef BAKED
in vec4 aLight;            // sky, horizon and ground weights of the ambient, and how much the sun reaches
#endif
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPos;
uniform vec3 uFogParams;   // start, end, on
#if defined(TEXTURED) && !defined(GRADE) && !defined(ADDITIVE)
#define FOLDED 1
#endif
#ifdef TEXTURED
uniform vec4 uUvScaleOffset;
uniform float uFlipV;
out vec2 vUv;
#ifdef FOLDED
// All but the texel is affine in it: pixel = texel x vScale + vOffset (alpha: texel alpha x vScale.a),
// so light, tint and fog are worked out here and each pixel does one multiply-add after its read.
uniform vec4 uColor;
uniform vec4 uFogColor;
out vec4 vScale;
out vec3 vOffset;
#else
out vec4 vColor;
out float vFog;            // 1 clear .. 0 fully fogged
#endif
#else
// Without a texture the whole colour is worked out here and only interpolated per pixel.
uniform vec4 uColor;
uniform vec4 uFogColor;
out vec4 vShaded;
#endif
#ifdef LIT
uniform float uTwoSided;
uniform float uGloss;
uniform vec3 uEmission;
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
#if defined(TEXTURED) && !defined(FOLDED)
out vec3 vLight;
#ifndef BAKED
out vec3 vSpecular;
#endif
#endif

float Falloff(float dist, float range) {
  float x = clamp(dist / max(range, 0.001), 0.0, 1.0);
  float a = 1.0 - x * x;
  return a * a / (1.0 + 4.0 * x * x);
}
float Facing(vec3 n, vec3 l) {
  float d = dot(n, l);
  return uTwoSided > 0.5 ? abs(d) : max(d, 0.0);
}
#endif

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 toCamera = uCameraPos - world.xyz;
  float dist = length(toCamera);
  float fog = uFogParams.z > 0.5 ? clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0) : 1.0;
#ifdef LIT
#ifdef BAKED
  // Objects that stay put carry how much of each light reaches every vertex, worked out once on the
  // CPU; the colours are today's, so a sunset or a new city's sky recolours them at once. Matte
  // surfaces: no sun highlight.
  vec3 light = uAmbSky * aLight.x + uAmbEquator * aLight.y + uAmbGround * aLight.z + uSunColor * aLight.w;
  vec3 specular = vec3(0.0);
#ifdef LOCAL_LIGHTS
  vec3 n = normalize(uNormalMatrix * aNormal);
#endif
#else
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  float sun = Facing(n, uSunDir);
  light += uSunColor * sun;
  vec3 halfway = normalize(uSunDir + toCamera / max(dist, 0.0001));
  vec3 specular = uSunColor * (pow(max(abs(dot(n, halfway)), 0.0), mix(8.0, 64.0, uGloss)) * uGloss * step(0.0001, sun));
#endif
#ifdef LOCAL_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 l = uPointPosRange[i].xyz - world.xyz;
    float d = length(l);
    light += uPointColor[i] * Facing(n, l / max(d, 0.0001)) * Falloff(d, uPointPosRange[i].w);
  }
  for (int i = 0; i < 2; ++i) {
    if (i >= uSpotCount) break;
    vec3 l = uSpotPosRange[i].xyz - world.xyz;
    float d = length(l);
    vec3 ld = l / max(d, 0.0001);
    float cone = smoothstep(uSpotDirCos[i].w, mix(uSpotDirCos[i].w, 1.0, 0.3), dot(-ld, uSpotDirCos[i].xyz));
    light += uSpotColor[i] * Facing(n, ld) * Falloff(d, uSpotPosRange[i].w) * cone;
  }
#endif
#endif
#ifdef TEXTURED
  vec2 uv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  // Pictures are stored top row first while mesh uvs have v up; camera pictures are stored bottom first.
  vUv = vec2(uv.x, mix(uv.y, 1.0 - uv.y, uFlipV));
#ifdef FOLDED
  vec4 tint = uColor * aColor;
#ifdef LIT
  vScale = vec4(tint.rgb * light * fog, tint.a);
  vOffset = (specular + uEmission) * fog + uFogColor.rgb * (1.0 - fog);
#else
  vScale = vec4(tint.rgb * fog, tint.a);
  vOffset = uFogColor.rgb * (1.0 - fog);
#endif
#else
  vColor = aColor;
  vFog = fog;
#ifdef LIT
  vLight = light;
#ifndef BAKED
  vSpecular = specular;
#endif
#endif
#endif
#else
  vec4 base = uColor * aColor;
#ifdef LIT
  vec3 c = base.rgb * light + specular + uEmission;
#else
  vec3 c = base.rgb;
#endif
#ifdef ADDITIVE
  c *= base.a * fog;
#ifdef GRADE
  c = GradeColor(c, 0.0);
#endif
  vShaded = vec4(c, 1.0);
#else
  c = mix(uFogColor.rgb, c, fog);
#ifdef GRADE
  c = GradeColor(c, 1.0);
#endif
  vShaded = vec4(c, base.a);
#endif
#endif
  gl_Position = uViewProj * world;
}
)";

// The three branches mirror what the vertex stage puts out. Textured variants that grade or add
// must wait for the texel before fog and grading, so they receive light and fog separately. The
// untextured branch gets a colour already graded and only applies the vignette. The vignette
// scales colour and leaves alpha alone, so blending keeps its coverage.
const char* const kSurfaceFragment = R"(
out vec4 fragColor;
#if defined(TEXTURED) && !defined(GRADE) && !defined(ADDITIVE)
in vec2 vUv;
in vec4 vScale;
in vec3 vOffset;
uniform sampler2D uTexture;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(texel.rgb * vScale.rgb + vOffset, texel.a * vScale.a);
}
#elif defined(TEXTURED)
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uFogColor;
#ifdef LIT
uniform vec3 uEmission;
in vec3 vLight;
#ifndef BAKED
in vec3 vSpecular;
#endif
#endif
void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
#if defined(LIT) && defined(BAKED)
  vec3 c = base.rgb * vLight + uEmission;
#elif defined(LIT)
  vec3 c = base.rgb * vLight + vSpecular + uEmission;
#else
  vec3 c = base.rgb;
#endif
#ifdef ADDITIVE
  c *= base.a * vFog;
#ifdef GRADE
  c = GradeColor(c, 0.0) * Vignette();
#endif
  fragColor = vec4(c, 1.0);
#else
  c = mix(uFogColor.rgb, c, vFog);
#ifdef GRADE
  c = GradeColor(c, 1.0) * Vignette();
#endif
  fragColor = vec4(c, base.a);
#endif
}
#else
in vec4 vShaded;
void main() {
#ifdef GRADE
  fragColor = vec4(vShaded.rgb * Vignette(), vShaded.a);
#else
  fragColor = vShaded;
#endif
}
#endif
)";

// Thickness drives two ramps: 2 gives haze 0.5 and thin 1, while 0.5 gives haze 0 and thin 0.5.
// The sun's height scales the brightness: full from a height of 0.1, 0.6 at the horizon, and never
// below 0.15. Writing w as depth puts the dome at exactly 1 after the divide, so a strict
// less-than depth test against a buffer cleared to 1 would reject it.
const char* const kSkyVertex = R"(
in vec3 aPosition;
uniform mat4 uViewProj;    // projection x camera turn (no position: the sky is infinitely far)
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTint;
uniform vec3 uGroundColor;
uniform float uThickness;
uniform float uExposure;
uniform vec4 uFogColor;
uniform float uFogOn;
uniform float uBlend;
out vec3 vColor;
void main() {
  vec3 d = normalize(aPosition);
  float t = clamp(uThickness, 0.0, 5.0);
  float haze = clamp((t - 1.0) * 0.5, 0.0, 1.0);   // 0 clear day .. 1 thick, reddened air
  float thin = clamp(t, 0.0, 1.0);                  // below 1 the sky darkens towards space
  vec3 zenith = uSkyTint * 2.0 * vec3(0.26, 0.48, 0.92) * mix(0.3, 1.0, thin);
  zenith = mix(zenith, vec3(0.46, 0.42, 0.55), haze * 0.6);
  vec3 horizon = mix(vec3(0.80, 0.87, 0.97), vec3(1.0, 0.62, 0.38), haze) * mix(0.5, 1.0, thin);
  vec3 c = mix(horizon, zenith, pow(max(d.y, 0.0), mix(0.45, 0.9, haze)));
  if (d.y < 0.0) c = mix(horizon * 0.9, uGroundColor, clamp(-d.y * 5.0, 0.0, 1.0));
  float mu = max(dot(d, uSunDir), 0.0);
  c += uSunColor * (pow(mu, mix(6.0, 3.0, haze)) * mix(0.12, 0.3, haze) + pow(mu, 24.0) * 0.15);
  c *= uExposure * 0.7 * clamp(uSunDir.y * 4.0 + 0.6, 0.15, 1.0);
  if (uFogOn > 0.5) {
    // Let the horizon meet the fogged road so the far end of the world has no seam; below it the
    // dome stands in for the ground beyond the fog's end, which is not drawn, so it is all fog.
    float band = d.y < 0.0 ? 1.0 : 1.0 - smoothstep(0.0, 0.18, d.y);
    c = mix(c, uFogColor.rgb, d.y < 0.0 ? 1.0 : band * 0.9);
  }
  c = mix(c, uFogColor.rgb, clamp(uBlend, 0.0, 1.0));
#ifdef GRADE
  c = GradeColor(c, 1.0);
#endif
  vColor = c;
  gl_Position = (uViewProj * vec4(d, 1.0)).xyww;   // on the far plane
}
)";

// The colour arrives graded from the vertex stage; only the vignette is left to do per pixel.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
#ifdef GRADE
  fragColor = vec4(vColor * Vignette(), 1.0);
#else
  fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Needs a draw of six vertices. Multiplying the corner by w cancels the perspective divide, so
// uSize is the half size on screen whatever the depth. With the sun behind the camera, w is
// negative at all six vertices and the quad is clipped away.
const char* const kSunVertex = R"(
uniform mat4 uViewProj;    // projection x camera turn
uniform vec3 uSunDir;
uniform vec2 uSize;        // half size of the quad in clip units per unit of depth, x and y
out vec2 vQuad;
void main() {
  // Two triangles round the sun's place on screen, built without a vertex buffer. Laid out on the
  // screen rather than on the sky, so the disc stays round near the picture's edges.
  int i = gl_VertexID;
  vec2 corner = vec2((i == 1 || i == 2 || i == 4) ? 1.0 : -1.0, (i == 2 || i == 4 || i == 5) ? 1.0 : -1.0);
  vec4 centre = uViewProj * vec4(uSunDir, 1.0);
  vQuad = corner;
  gl_Position = vec4(centre.xy + corner * uSize * centre.w, centre.w, centre.w);
}
)";

// The solid disc ends at a fifth of the quad's half size, and the cubed halo reaches zero at
// radius 1. The quad's corners are thus black and vanish when added onto the sky.
const char* const kSunFragment = R"(
in vec2 vQuad;
out vec4 fragColor;
uniform vec3 uSunColor;
uniform float uStrength;   // 1 clear sky .. 0 hidden in fog
void main() {
  float r = length(vQuad);
  float disc = 1.0 - smoothstep(0.16, 0.2, r);
  float halo = max(1.0 - r, 0.0);
  halo *= halo * halo;
  fragColor = vec4(uSunColor * (disc * 3.0 + halo * 0.25) * uStrength, 1.0);
}
)";

// The corners (-1,-1), (3,-1) and (-1,3) give uvs from 0 to 2, of which the visible part spans 0
// to 1. A single triangle has no diagonal seam where pixels would be shaded twice.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  // One triangle that covers the target; no vertex buffer needed.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The soft knee spans 0.25 either side of the threshold. With threshold 1, brightness 0.75 gives
// nothing, 1 gives about 0.06 and 1.25 gives 0.25, where the curve meets the straight line.
// Dividing by the brightness scales the colour as a whole and so keeps its hue.
const char* const kBrightFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;       // one source texel
uniform float uThreshold;
void main() {
  vec3 c = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb +
           texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
  c *= 0.25;
  float bright = max(c.r, max(c.g, c.b));
  float knee = 0.25;
  float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 0.0001);
  fragColor = vec4(c * (max(soft, bright - uThreshold) / max(bright, 0.0001)), 1.0);
}
)";

// The weights sum to 1, so blurring keeps the overall brightness. The offsets fall between two
// texels to read both at once, which needs linear filtering on the source. One run blurs one
// direction; a round blur takes a second run across it.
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

const char* const kAddFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uIntensity;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uIntensity, 1.0); }
)";

// A black veil of alpha 0.5 is scale 0.5, offset 0; a white one of 0.25 laid over it makes that
// scale 0.375, offset 0.25. Scale 1 with offset 0 leaves the picture as it is.
const char* const kStretchFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec3 uScale;    // the interface's veils over the picture: picture x scale + offset
uniform vec3 uOffset;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uScale + uOffset, 1.0); }
)";

// SAMPLES must come in through the defines, or the stage does not compile. Texels are fetched by
// window pixel without scaling, so the source has to match the window pixel for pixel.
const char* const kResolveFragment = R"(
out vec4 fragColor;
uniform sampler2DMS uSource;
uniform vec3 uScale;    // the interface's veils over the picture: picture x scale + offset
uniform vec3 uOffset;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 c = vec3(0.0);
  for (int s = 0; s < SAMPLES; ++s) c += texelFetch(uSource, p, s).rgb;
  c *= 1.0 / float(SAMPLES);
  fragColor = vec4(c * uScale + uOffset, 1.0);
}
)";

// Yields the same vUv as the full-screen triangle, so kStretchFragment works with either. In a
// window 1920 wide, x 480 becomes uv 0.25 and clip position -0.5.
const char* const kStretchPiecesVertex = R"(
in vec3 aPosition;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aPosition.xy / uScreen;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Maps pixel 0 to -1 and the full width or height to 1, with y pointing up as in the interface's
// own coordinates.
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
void main() {
#ifdef TEXTURED
  fragColor = texture(uTexture, vUv) * vColor;
#else
  fragColor = vColor;   // plain fills skip the texture fetch, the dearest thing a software rasteriser does
#endif
}
)";

}  // namespace cabin::shaders
