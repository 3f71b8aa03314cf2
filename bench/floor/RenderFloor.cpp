// cabin_render_floor: what this machine's GL can do at all at the game's window size, so a frame of
// the game can be judged against it. Opens a window the way the game does (same context, same size,
// no vsync) and times three frames that no real frame can beat: a clear and swap, one flat
// full-screen pass, and one full-screen pass reading a window-sized texture. Each is timed from
// one swap to the next, as the game's own --summary times its frames.
// Two more frames show what 4x multisampling costs by itself, as the highest quality level draws:
// a 4x picture with depth at the window's size cleared and resolved into the window (the least such
// a frame can do), and the same with the textured pass drawn into it before the resolve.
//   cabin_render_floor [--window WxH] [--frames N]
// prints one line per test: `floor textured: mean 5.21 ms, p99 6.80 ms`.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/SdlWindow.h"

namespace {

const char* kVertex = R"(#version 330 core
out vec2 uv;
void main() {
  // One triangle that covers the screen: no diagonal seam, every pixel shaded once.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFlat = R"(#version 330 core
out vec4 color;
void main() { color = vec4(0.42, 0.55, 0.61, 1.0); })";

const char* kTextured = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, uv); })";

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "render_floor: shader did not build: %s\n", log);
    std::exit(1);
  }
  return shader;
}

GLuint Program(const char* fragment) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "render_floor: program did not link\n");
    std::exit(1);
  }
  return program;
}

// A window-sized picture with detail in it, so the texture cache works as it would on a real image.
GLuint Picture(int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<unsigned char>(x * 255 / width);
      p[1] = static_cast<unsigned char>(y * 255 / height);
      p[2] = static_cast<unsigned char>(((x / 8 + y / 8) & 1) * 200);
      p[3] = 255;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// A 4x multisampled picture with depth, the size of the window, as the highest level draws into.
struct Multisampled {
  GLuint fbo = 0, color = 0, depth = 0;
  bool Make(int width, int height) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
  }
  // Resolves into the window's back buffer, as the game does at its highest level.
  void ResolveIntoWindow(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

struct Result {
  double mean = 0, p99 = 0;
};

template <typename Draw>
Result Time(cabin::SdlWindow& window, int frames, Draw draw) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 30; ++i) {  // warm-up: shaders specialised, buffers allocated
    draw();
    window.Present();
  }
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  auto last = Clock::now();
  for (int i = 0; i < frames; ++i) {
    draw();
    window.Present();
    const auto now = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  Result r;
  for (double m : ms) r.mean += m;
  r.mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  r.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(ms.size())))];
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  cabin::SdlWindow::Options options;
  options.vsync = false;
  options.title = "Cabin Road render floor";
  int frames = 600;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--window")) {
      if (std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
          options.height <= 0) {
        std::fprintf(stderr, "render_floor: --window wants WxH\n");
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--frames")) {
      frames = std::max(10, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: cabin_render_floor [--window WxH] [--frames N]\n");
      return 2;
    }
  }
  auto window = cabin::SdlWindow::Open(options);
  if (!window) {
    std::fprintf(stderr, "render_floor: no window (is there a display?)\n");
    return 1;
  }
  const int w = window->drawableWidth(), h = window->drawableHeight();
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  const GLuint flat = Program(kFlat);
  const GLuint textured = Program(kTextured);
  const GLuint picture = Picture(w, h);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);

  const Result clear = Time(*window, frames, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  const Result flatPass = Time(*window, frames, [&] {
    glUseProgram(flat);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  });
  const Result texturedPass = Time(*window, frames, [&] {
    glUseProgram(textured);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  });
  std::printf("floor clear: mean %.2f ms, p99 %.2f ms\n", clear.mean, clear.p99);
  std::printf("floor flat: mean %.2f ms, p99 %.2f ms\n", flatPass.mean, flatPass.p99);
  std::printf("floor textured: mean %.2f ms, p99 %.2f ms\n", texturedPass.mean, texturedPass.p99);

  Multisampled ms;
  if (!ms.Make(w, h)) {
    std::fprintf(stderr, "render_floor: no 4x multisampled picture; its lines are left out\n");
  } else {
    const Result resolve = Time(*window, frames, [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, ms.fbo);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      ms.ResolveIntoWindow(w, h);
    });
    const Result msTextured = Time(*window, frames, [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, ms.fbo);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glUseProgram(textured);
      glBindTexture(GL_TEXTURE_2D, picture);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ms.ResolveIntoWindow(w, h);
    });
    std::printf("floor msaa-resolve: mean %.2f ms, p99 %.2f ms\n", resolve.mean, resolve.p99);
    std::printf("floor msaa-textured: mean %.2f ms, p99 %.2f ms\n", msTextured.mean, msTextured.p99);
  }
  std::printf("window %dx%d, %d frames each\n", w, h, frames);
  return 0;
}
