/*
 * Turns a pair of GLSL sources into one linked program. Each stage is composed with the same
 * version choice and defines but its own helpers, then compiled, and the two are linked with fixed
 * attribute slots. Failures at either step are logged under the program's name and leave no new GL
 * objects behind.
 */
#include "render/gl/GlShader.h"

#include <string>

#include "cabin/Log.h"
#include "render/gl/ShaderSources.h"

namespace cabin {
namespace {

// Defined for the phone build; the sources themselves stay the same.
#ifdef CABIN_GLES
constexpr bool kEs = true;
#else
constexpr bool kEs = false;
#endif

GLuint Compile(GLenum type, std::string_view name, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
    Log("render: shader '" + std::string(name) + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
        ") does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// GL must be callable here, so the owner has to go while the context is still current.
GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                     std::string_view defines, std::string_view vertexHelpers,
                     std::string_view fragmentHelpers) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, name, shaders::Compose(kEs, defines, vertexHelpers, vertex));
  const GLuint fs =
      Compile(GL_FRAGMENT_SHADER, name, shaders::Compose(kEs, defines, fragmentHelpers, fragment));
  // Both stages are compiled before either is checked, so one attempt logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Fixed attribute slots, so every mesh's vertex layout serves every program.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUv");
  glBindAttribLocation(program, 3, "aColor");
  glBindAttribLocation(program, 4, "aLight");  // baked light weights, in their own buffer
  // The slot bindings above take effect only at linking, so they must come before it; a name the
  // shader does not use is simply ignored.
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
    Log("render: shader '" + std::string(name) + "' does not link: " + info);
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only after the new one has linked, so a failed rebuild leaves the
  // previous one usable. Uniform locations fetched before a successful rebuild must be fetched
  // again.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace cabin
