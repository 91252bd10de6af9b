// The automation command parser as the control loop drives it: each line of the input is one
// command to Automation::execute over a real runtime with fake services, and every answer must
// be one line of valid JSON. A dump to a file is left out: the fuzzer must not write files.
#include <cstdlib>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/automation.h"
#include "engine/core/tests/fake_services.h"

namespace {

struct VirtualHost : eng::AutomationHost {
  explicit VirtualHost(eng::Runtime& runtime) : rt(runtime) {}
  void advance(double ms) override {
    // The clock is not what is fuzzed here: a long wait costs one frame.
    if (ms > 0) rt.step();
  }
  bool screenshot(const std::string&, std::string*) override { return true; }
  bool settle(double) override { return false; }
  eng::Runtime& rt;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::testing::Engine engine;
  VirtualHost host(engine.rt);
  eng::Automation automation(engine.rt, host);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "dump" && !second.empty()) continue;
    const eng::CommandResult r = automation.execute(line);
    // As the control loop answers: one JSON text a line.
    const std::string answer = eng::jsonText(r.toJson());
    if (answer.find('\n') != std::string::npos || nlohmann::json::parse(answer, nullptr, false).is_discarded())
      std::abort();
    if (r.quit) break;
  }
  return 0;
}
