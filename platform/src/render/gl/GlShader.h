#pragma once
// One linked GLSL program. Sources are written once for both desktop GL 3.3 core and GLES 3.00; the
// version line (and the precision line ES needs) is put in front here.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace cabin {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; false (with the compiler's words in the log) on failure. `defines` lines
  // go after the version line of both stages, so one source serves several variants; the helper
  // functions of each stage go after them.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string_view defines = {}, std::string_view vertexHelpers = {},
             std::string_view fragmentHelpers = {});
  GLuint program() const { return program_; }
  // -1 when the uniform does not exist (or was optimised away).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

}  // namespace cabin
