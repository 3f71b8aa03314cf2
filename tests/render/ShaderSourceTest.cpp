// Every shader the renderer can build compiles both as desktop GLSL 3.30 and as phone GLSL ES 3.00,
// checked by the reference compiler without any display. Skips where glslangValidator is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/gl/ShaderSources.h"

using namespace cabin;

namespace {

// One program to check. The name goes into the file name, so it is also what a failure shows;
// graded decides whether Compose gets the grading helpers or an empty string.
struct Stage {
  std::string name;
  std::string defines;
  bool graded;
  const char* vertex;
  const char* fragment;
};

std::vector<Stage> AllPrograms() {
  std::vector<Stage> all;
  // Six flag bits give 64 combinations, of which 40 stay: the 32 with bit 1, and the 8 that lack
  // bits 1, 16 and 32. So 17 is built and 16 is skipped.
  for (unsigned flags = 0; flags < 64; ++flags) {
    // Baking and local lights are kinds of lighting.
    if ((flags & 48u) && !(flags & 1u)) continue;
    all.push_back({"surface" + std::to_string(flags), shaders::SurfaceDefines(flags), (flags & 8u) != 0,
                   shaders::kSurfaceVertex, shaders::kSurfaceFragment});
  }
  all.push_back({"sky", "", false, shaders::kSkyVertex, shaders::kSkyFragment});
  all.push_back({"sky-graded", "#define GRADE 1\n", true, shaders::kSkyVertex, shaders::kSkyFragment});
  all.push_back({"sun", "", false, shaders::kSunVertex, shaders::kSunFragment});
  all.push_back({"bright", "", false, shaders::kFullscreenVertex, shaders::kBrightFragment});
  all.push_back({"blur", "", false, shaders::kFullscreenVertex, shaders::kBlurFragment});
  all.push_back({"add", "", false, shaders::kFullscreenVertex, shaders::kAddFragment});
  all.push_back({"ui", "", false, shaders::kUiVertex, shaders::kUiFragment});
  all.push_back({"ui-textured", "#define TEXTURED 1\n", false, shaders::kUiVertex, shaders::kUiFragment});
  return all;
}

TEST(ShaderSourceTest, EveryVariantCompilesForDesktopAndPhone) {
  if (std::system("command -v glslangValidator > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "glslangValidator (Debian glslang-tools) is not installed";
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir = ::testing::TempDir() + "cabin_shaders_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  for (const bool es : {false, true})
    for (const Stage& p : AllPrograms())
      for (const bool vertex : {true, false}) {
        // The validator tells the stage from the extension, so .vert and .frag must match the
        // source written.
        const std::string file =
            (dir / (p.name + (es ? "-es" : "-gl") + (vertex ? ".vert" : ".frag"))).string();
        // The unnamed stream closes at the end of this statement, so the whole source is on disk
        // before the validator opens it.
        std::ofstream(file) << shaders::Compose(es, p.defines,
                                                p.graded ? shaders::GradeHelpers(!vertex) : std::string(),
                                                vertex ? p.vertex : p.fragment);
        const std::string log = file + ".log";
        const int status = std::system(("glslangValidator " + file + " > " + log + " 2>&1").c_str());
        std::ifstream in(log);
        const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failure does not stop the loops, so one run names every variant that breaks. The log's
        // text goes into the message because the folder is deleted below.
        EXPECT_EQ(status, 0) << file << ":\n" << words;
      }
  std::filesystem::remove_all(dir);
}

}  // namespace
