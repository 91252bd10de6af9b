// plenwick: the game binary. Parses the options, builds the platform and the runtime, starts
// the app and then runs the window or the automation.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "app/app_fonts.h"
#include "app/options.h"
#include "base/failure_log.h"
#include "engine/core/alert_view.h"
#include "engine/core/automation.h"
#include "engine/net/http_client.h"
#include "engine/net/request_log.h"
#include "engine/core/stop_signal.h"
#include "engine/data/preferences.h"
#include "engine/sdl/platform_factory.h"
#include "startup/startup.h"
#include "storage/folder_lock.h"

namespace fs = std::filesystem;

namespace {

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The interface language and country from $LANG ("ru_RU.UTF-8" -> "ru_RU", "RU").
eng::DeviceFacts desktopDefaults() {
  eng::DeviceFacts d;
  d.appVersion = PLENWICK_VERSION;
  std::string lang = envOr("LC_ALL", envOr("LANG", ""));
  lang = lang.substr(0, lang.find('.'));
  if (lang.empty() || lang == "C" || lang == "POSIX") lang = "English";
  d.uiLanguage = lang;
  if (auto u = lang.find('_'); u != std::string::npos && lang.size() >= u + 3) d.localeCountry = lang.substr(u + 1, 2);
  return d;
}

std::string xdgFolder(const char* var, const std::string& homeRelative) {
  std::string base = envOr(var, envOr("HOME", "/tmp") + "/" + homeRelative);
  return base + "/plenwick";
}

std::string randomHex(int n) {
  std::random_device rd;
  std::string out;
  const char* digits = "0123456789abcdef";
  for (int i = 0; i < n; ++i) out += digits[rd() % 16];
  return out;
}

// The asset tree beside the binary: build/assets in a build, share/plenwick/assets where
// `cmake --install` put it (bin/ and share/ under one prefix).
std::string assetRootBesideBinary() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  const fs::path prefix = exe.parent_path().parent_path();
  if (fs::is_directory(prefix / "assets", ec)) return (prefix / "assets").string();
  return (prefix / "share" / "plenwick" / "assets").string();
}

eng::Folders appFolders(const plenwick::Options& opt) {
  eng::Folders folders;
  folders.documents = opt.documents.value_or(xdgFolder("XDG_DATA_HOME", ".local/share"));
  folders.caches = opt.caches.value_or(xdgFolder("XDG_CACHE_HOME", ".cache"));
  folders.temporary = opt.temp.value_or(envOr("TMPDIR", "/tmp") + "/plenwick-" + std::to_string(getuid()));
  folders.assets = opt.assets.value_or(assetRootBesideBinary());
  return folders;
}

bool createFolders(const eng::Folders& folders) {
  for (const auto& dir : {folders.documents, folders.caches, folders.temporary}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
      std::cerr << "plenwick: cannot create folder " << dir << ": " << ec.message() << "\n";
      return false;
    }
  }
  return true;
}

// The window or the headless backend; null, having said why, when it cannot start.
std::unique_ptr<eng::Platform> startPlatform(const plenwick::Options& opt, const eng::Folders& folders) {
  eng::PlatformOptions popt;
  popt.headless = opt.headless;
  popt.assetRoot = folders.assets;
  popt.fonts = plenwick::appFontTable();
  popt.pixelWidth = opt.device.pixelWidth;
  popt.pixelHeight = opt.device.pixelHeight;
  popt.title = "Plenwick Solitaire";
  popt.fitDesktop = !opt.sizeGiven;
  popt.placeFile = (fs::path(folders.documents) / "window.json").string();
  popt.renderer = opt.renderer.empty() ? envOr("PLENWICK_RENDERER", "") : opt.renderer;
  popt.iconFile = "icons/plenwick-64.png";
  plenwick::Result<std::unique_ptr<eng::Platform>> made = eng::makePlatform(popt);
  if (!made.ok())
    std::cerr << "plenwick: " << made.error() << (opt.headless ? "" : " (without a display, try --headless)") << "\n";
  return std::move(made).valueOr(nullptr);
}

void addDumpProviders(eng::Automation& automation, plenwick::App& app, const eng::HttpClient& http) {
  automation.addDumpProvider("currentScene", [&] { return nlohmann::json(app.context().currentScene); });
  automation.addDumpProvider("cur_app_state", [&] { return nlohmann::json(appStateNumber(app.context().cur_app_state)); });
  automation.addDumpProvider("globals", [&] { return eng::toJson(app.dumpGlobals()); });
  automation.addDumpProvider("failures", [] {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& f : plenwick::loggedFailures()) list.push_back({{"where", f.where}, {"why", f.why}});
    return list;
  });
  for (const char* member : plenwick::AppContext::kScreenDumpNames)
    automation.addDumpProvider(member, [&app, member] { return app.context().screenDump(member); });
  automation.addDumpProvider("requests", [&http] { return eng::requestLogJson(http.requestLog()); });
}

// Ends the run: the app hears "quitting" (and writes what it holds), then the status says how
// the run ended: 128 + the signal when one stopped it.
int finish(eng::Runtime& runtime, int status) {
  runtime.announceQuitting();
  if (int signal = eng::stopSignal()) return 128 + signal;
  return status;
}

// In a window the commands arrive on a reader thread and are answered between frames, by the
// same control loop as headless. The lines are shared through the heap: the reader may outlive main.
void runWindowWithControl(eng::Platform& platform, eng::Automation& automation, std::ostream& out) {
  struct Inbox {
    std::mutex m;
    std::vector<std::pair<eng::LineRead, std::string>> lines;
  };
  auto inbox = std::make_shared<Inbox>();
  std::thread([inbox] {
    std::string line;
    for (eng::LineRead read; (read = eng::readCommandLine(std::cin, line)) != eng::LineRead::End;) {
      if (read == eng::LineRead::NotCommands) break;
      std::lock_guard<std::mutex> lock(inbox->m);
      inbox->lines.emplace_back(read, line);
    }
  }).detach();
  eng::ControlLoop loop(automation, out);
  platform.run([&] {
    std::vector<std::pair<eng::LineRead, std::string>> batch;
    {
      std::lock_guard<std::mutex> lock(inbox->m);
      batch.swap(inbox->lines);
    }
    for (const auto& [read, line] : batch)
      if (read == eng::LineRead::TooLong) {
        loop.refuseTooLong();
      } else if (!loop.answer(line)) {
        automation.runtime().requestQuit();
        break;
      }
  });
}

// On the desktop the device identifier is made at first start and kept with the preferences.
std::string deviceIdentifier(const plenwick::Options& opt, eng::Preferences& preferences) {
  if (opt.deviceId) return *opt.deviceId;
  if (auto stored = preferences.get("device_identifier"); stored && std::holds_alternative<std::string>(*stored))
    return std::get<std::string>(*stored);
  const std::string made = randomHex(32);
  (void)preferences.set("device_identifier", made);  // unwritten: a new one next run; logged
  return made;
}

// The demo plays the rest of the game, as the D key starts it.
void addSolveCommand(eng::Automation& automation, eng::Runtime& runtime) {
  automation.addCommand({"solve", "solve", [&runtime](const eng::CommandLine& c) {
                           if (c.argCount() != 0) return eng::Command::badUsage();
                           runtime.key(eng::Key::plain('d'));
                           return eng::Command::done();
                         }});
}

// The exit status of a run that ends before anything starts: a bad command line, --help,
// --version, or a script that is a folder.
std::optional<int> answerWithoutRunning(const plenwick::Result<plenwick::Options>& parsed) {
  if (!parsed.ok()) {
    std::cerr << "plenwick: " << parsed.error() << "\n";
    return 2;
  }
  const plenwick::Options& opt = parsed.value();
  if (opt.help) {
    std::cout << plenwick::helpText();
    return 0;
  }
  if (opt.version) {
    std::cout << "plenwick " << PLENWICK_VERSION << "\n";
    return 0;
  }
  if (!opt.script.empty() && fs::is_directory(opt.script)) {
    std::cerr << "plenwick: --script " << opt.script << " is a folder, not a file of commands\n";
    return 2;
  }
  // Before any folder is made: a script that cannot be read would only end the run later.
  if (!opt.script.empty() && ::access(opt.script.c_str(), R_OK) != 0) {
    std::cerr << "plenwick: --script " << opt.script << " cannot be read (" << std::strerror(errno) << ")\n";
    return 2;
  }
  return std::nullopt;
}

// The network: answers arrive once a frame on this thread; settle waits for them, for the
// app's background jobs and for a synced collection being written.
void connectNetwork(eng::Platform& platform, eng::Runtime& runtime, eng::HttpClient& http, plenwick::App& app) {
  platform.setNetworkHooks({[&http, &app] {
                              auto& jobs = app.context().backgroundJobs;
                              return http.inFlight() + (jobs ? jobs() : 0) + app.onlineWork();
                            },
                            [&http] { http.poll(); }});
  runtime.addQuittingListener([&http] { http.cancelAll(); });
  app.context().http = &http;
}

// Ctrl+Q ends the run on every screen, as closing the window does.
void addQuitKey(eng::Runtime& runtime) {
  runtime.addKeyListener([&runtime](const eng::KeyEvent& e) {
    if (e.key != eng::Key::ctrl('q')) return false;
    if (e.phase == eng::KeyPhase::Up) runtime.requestQuit();
    return true;
  });
}

// Runs the script, the command input or the window until the run ends; returns the exit status.
// Answers and dumps go to standard output through a stream that a stop signal cuts short.
int play(const plenwick::Options& opt, eng::Runtime& runtime, eng::Platform& platform, eng::Automation& automation) {
  eng::StopAwareOutput answers(STDOUT_FILENO);
  std::ostream out(&answers);
  if (!opt.script.empty()) {
    std::ifstream in(opt.script);
    if (!in) {
      std::cerr << "plenwick: cannot read script " << opt.script << "\n";
      return finish(runtime, 2);
    }
    bool quit = false;
    int failures = eng::runScript(automation, in, out, std::cerr, &quit);
    if (opt.headless || quit || runtime.quitRequested()) return finish(runtime, failures ? 1 : 0);
  } else if (opt.control && opt.headless) {
    eng::runControl(automation, std::cin, out);
    return finish(runtime, 0);
  }
  if (opt.control) runWindowWithControl(platform, automation, out);
  else platform.run();
  return finish(runtime, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  plenwick::Result<plenwick::Options> parsed = plenwick::parseOptions(args, desktopDefaults());
  if (const std::optional<int> status = answerWithoutRunning(parsed)) return *status;
  plenwick::Options& opt = parsed.value();
  eng::installStopSignals();
  plenwick::FolderLock::takePart(true);  // a second copy on the same documents saves nothing

  eng::Folders folders = appFolders(opt);
  if (!createFolders(folders)) return 1;

  eng::Preferences preferences(fs::path(folders.documents) / "preferences.json");
  opt.device.deviceId = deviceIdentifier(opt, preferences);

  std::unique_ptr<eng::Platform> platform = startPlatform(opt, folders);
  if (!platform) return 1;

  double epoch = opt.now.value_or(static_cast<double>(std::time(nullptr)));
  eng::Runtime runtime(opt.device, folders, platform->services(), epoch);
  platform->attach(runtime);
  runtime.setScreenCapture([p = platform.get()](const std::string& path) { return p->screenshot(path).ok(); });
  eng::AlertView alerts(runtime);  // its keys come before the app's: Escape and Enter answer an open alert
  // a run driven by commands dumps the sounds it played; a game played by hand keeps none
  if (!opt.script.empty() || opt.control) runtime.audio().setRecording(true);

  eng::HttpClient http;
  plenwick::App app(runtime, preferences);
  connectNetwork(*platform, runtime, http, app);
  app.setOnlineOptions({opt.serviceHost, opt.syncHost, opt.pushToken, opt.gamePlayer});
  addQuitKey(runtime);
  runtime.guarded([&] { app.start(); });

  eng::Automation automation(runtime, *platform);
  addDumpProviders(automation, app, http);
  addSolveCommand(automation, runtime);

  return play(opt, runtime, *platform, automation);
}
