#pragma once
// GLSL sources of the renderer's programs, without a version line (GlShader adds it), written in
// the subset that GL 3.3 core and GLES 3.00 share.
namespace cabin::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;  // LIT defined: sun, ambient, point/spot lights, emission
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace cabin::shaders
