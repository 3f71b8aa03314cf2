#pragma once
// GLSL sources of the renderer's programs, without a version line (GlShader adds it), written in
// the subset that GL 3.3 core and GLES 3.00 share. Lighting, fog and (without a texture) the whole
// colour with its grading are worked out per vertex; per pixel only texture, vignette and blending
// remain, so a frame costs about one cheap pass over the screen even on a software rasteriser.
#include <string>
#include <string_view>

namespace cabin::shaders {

// A whole shader stage: the version header (desktop "330 core" or phone "300 es" with its precision
// lines), the variant's #defines, helper functions, then the body.
std::string Compose(bool es, std::string_view defines, std::string_view helpers, std::string_view body);
// The #define lines of a surface program variant (GlSurfaceProgram flags).
std::string SurfaceDefines(unsigned flags);

// Helpers put in front of the sources of variants that define GRADE: GradeColor(colour, offset),
// the colour part of the grading, for both stages; Vignette(), per pixel, for fragment stages.
extern const char* const kGradeColorFunction;
extern const char* const kVignetteFunction;
// The helpers a stage of a graded variant needs.
std::string GradeHelpers(bool fragment);
// Variants by #define: LIT (sun, hemisphere ambient, point and spot lights, emission), TEXTURED,
// ADDITIVE (adds onto the image and fades out in fog), GRADE (colour grading and vignette), BAKED
// (with LIT: the sun and the sky weighed by the aLight attribute, no highlight) and LOCAL_LIGHTS
// (with LIT: the point and spot lights).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The sky dome (GRADE as above), and the sun disc drawn onto it.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
// Full-screen passes of the bloom.
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kAddFragment;
// The scene's picture stretched onto the window, tinted by the interface's folded veils.
extern const char* const kStretchFragment;
// The multisampled picture resolved onto the window (SAMPLES defined to its sample count), tinted
// like the stretch; GL 3.3 only (GLES 3.0 has no multisampled textures).
extern const char* const kResolveFragment;
// The stretch drawn as rectangles given in window pixels (around a hole the interface covers).
extern const char* const kStretchPiecesVertex;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace cabin::shaders
