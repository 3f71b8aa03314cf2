#include "render/gl/GlShader.h"

#include <string>

#include "cabin/Log.h"

namespace cabin {
namespace {

// Flip to build the phone variant; the sources themselves stay the same.
#ifdef CABIN_GLES
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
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

const char* GlShader::VersionPrefix() { return kVersion; }

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                     std::string_view defines, std::string_view fragmentPrefix) {
  std::string head = kVersion;
  head += defines;
  head += "\n";
  const GLuint vs = Compile(GL_VERTEX_SHADER, name, head + std::string(vertex));
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, head + std::string(fragmentPrefix) + std::string(fragment));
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
  glLinkProgram(program);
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
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace cabin
