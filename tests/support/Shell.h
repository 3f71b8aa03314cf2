#pragma once
// Runs a shell command line and collects what it prints on stdout, with its exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ShellResult {
  int exitCode = -1;
  std::string out;
};

inline ShellResult Shell(const std::string& command) {
  ShellResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
