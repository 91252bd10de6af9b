#pragma once
// Starts a program of the project (the game, the service) as a child whose standard input and
// output are pipes to its starter, as the soak and the tests that drive a real binary need.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace plenwick {

struct ChildOptions {
  bool pipeInput = true;    // false: the child keeps its starter's standard input
  std::string errorsFile;   // its standard error is added to this file; empty: its starter's
  std::vector<std::string> environment;  // "NAME=value" entries; empty: its starter's
};

struct Child {
  pid_t pid = 0;
  FILE* input = nullptr;   // what is written here the child reads (null without pipeInput)
  FILE* output = nullptr;  // what the child writes
};

// Throws std::runtime_error when the program cannot be started.
inline Child startChild(std::vector<std::string> args, const ChildOptions& options = {}) {
  int in[2] = {-1, -1}, out[2];
  if ((options.pipeInput && pipe(in) != 0) || pipe(out) != 0) throw std::runtime_error("pipe");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = options.environment;
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.pipeInput) {
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
  }
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (!options.errorsFile.empty())
    posix_spawn_file_actions_addopen(&actions, 2, options.errorsFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  Child child;
  const int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (options.pipeInput) close(in[0]);
  close(out[1]);
  if (rc != 0) {
    if (options.pipeInput) close(in[1]);
    close(out[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  if (options.pipeInput) child.input = fdopen(in[1], "w");
  child.output = fdopen(out[0], "r");
  return child;
}

}  // namespace plenwick
