#pragma once
// Runs the real game binary headless with a script, in a folder of its own, and reads back
// what it left: dumps, screenshots and the documents folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace plenwick::scenario {

namespace fs = std::filesystem;

class GameRun {
 public:
  GameRun() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    static int made = 0;
    dir_ = fs::temp_directory_path() / ("plenwick-scenario-" + std::string(info->test_suite_name()) + "-" +
                                        info->name() + "-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(++made));
    fs::remove_all(dir_);
    fs::create_directories(documents());
  }
  ~GameRun() {
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_);
  }

  fs::path documents() const { return dir_ / "docs"; }
  fs::path file(const std::string& name) const { return dir_ / name; }

  // Runs the script; returns the exit status. Output lands in out.txt and err.txt.
  int run(const std::vector<std::string>& script, const std::string& options = "") {
    std::ofstream(file("script.txt")) << join(script);
    std::string cmd = "TZ=UTC " + std::string(PLENWICK_BINARY) + " --headless --documents '" + documents().string() +
                      "' --caches '" + (dir_ / "caches").string() + "' --temp '" + (dir_ / "tmp").string() +
                      "' --script '" + file("script.txt").string() + "' " + options + " > '" +
                      file("out.txt").string() + "' 2> '" + file("err.txt").string() + "'";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  nlohmann::json json(const std::string& name) const { return nlohmann::json::parse(read(name)); }
  std::string dumpTo(const std::string& name) const { return "dump " + file(name).string(); }

 private:
  static std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
  fs::path dir_;
};

// The first object in the dumped tree whose name is `name` (depth first), or null.
inline const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const auto& c : node["children"])
      if (const auto* hit = findNamed(c, name)) return hit;
  return nullptr;
}

}  // namespace plenwick::scenario
