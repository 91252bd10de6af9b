/*
 * Turns the argument list into an Options value, or into a failure whose text names what was
 * wrong. parseOptions begins with the caller's device facts, handles the plain flags itself and
 * looks the other names up in a table of setters that write straight into the Options being built.
 * The first argument that does not fit ends the parse. Rules that join several options wait until
 * the last argument has been read, so their order on the command line does not matter.
 */
#include "app/options.h"

#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/numbers.h"

namespace plenwick {

namespace {

// The largest value --now takes; the help text repeats this number, so the two change together.
constexpr double kMaxEpochSeconds = 253402300799;  // 9999-12-31 23:59:59 UTC

// Splits at the first 'x' and writes the two sides only when both are good, so a refused size
// leaves the old one in place.
bool parseSize(const std::string& v, int* w, int* h) {
  auto x = v.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    int ww = std::stoi(v.substr(0, x), &a), hh = std::stoi(v.substr(x + 1), &b);
    // stoi stops quietly at the first character that is not part of a number, so the counts it
    // read must cover each half: in "1920x1080p" b is 4 while the right half has 5 characters, and
    // the size is refused.
    if (a != x || b != v.size() - x - 1 || ww < 1 || hh < 1 || ww > eng::kMaxScreenPixels || hh > eng::kMaxScreenPixels) return false;
    *w = ww, *h = hh;
    return true;
  } catch (...) {
    // stoi throws on a half with no number, as in "1920x", and on one too large for an int; both
    // are simply a bad size.
    return false;
  }
}

// A whole number written in decimal digits only (no sign, point, exponent or "0x"), at most hi.
bool parseWhole(const std::string& v, double hi, double* out) {
  // The empty and non-digit cases must go before stod, which throws on the one and would accept
  // "1.5" or "0x10" of the other. Fifteen digits stay below 2^53, so the double holds the number
  // exactly.
  if (v.empty() || v.size() > 15 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  const double n = std::stod(v);
  if (n > hi) return false;
  *out = n;
  return true;
}

// A host name of letters, digits, dots and hyphens, or an IPv6 address in brackets; then an
// optional port of 1 to 65535.
bool isHostAndPort(const std::string& v) {
  std::string host = v, port;
  if (!v.empty() && v[0] == '[') {
    const auto close = v.find(']');
    // Without a closing bracket there is no address, and a close at 1 means "[]", an empty one.
    if (close == std::string::npos || close == 1 ||
        v.substr(1, close - 1).find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
      return false;
    // The brackets stay on the host, which is how the check further down knows to skip the name's
    // alphabet. "[::1]:8765" has close = 4, so the host is "[::1]" and the port starts at index 6.
    host = v.substr(0, close + 1);
    if (close + 1 < v.size()) {
      if (v[close + 1] != ':') return false;
      port = v.substr(close + 2);
      if (port.empty()) return false;
    }
  } else if (const auto colon = v.find(':'); colon != std::string::npos) {
    // The first colon divides host from port, so a bare "::1" gives an empty host and is refused;
    // an IPv6 address needs its brackets.
    host = v.substr(0, colon);
    port = v.substr(colon + 1);
    // "host:" must fail here, because an empty port below means that none was given.
    if (port.empty()) return false;
  }
  if (host.empty() || (host[0] != '[' && host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                 "0123456789.-") != std::string::npos))
    return false;
  double number = 0;
  // parseWhole bounds only the top and would let 0 through, hence the second test.
  return port.empty() || (parseWhole(port, 65535, &number) && number >= 1);
}

// An http or https URL of a host, with an optional port and no path.
bool isHostUrl(const std::string& v) {
  for (const char* scheme : {"http://", "https://"}) {
    std::string s(scheme);
    if (v.rfind(s, 0) == 0) return isHostAndPort(v.substr(s.size()));
  }
  return false;
}

// Four whole pixels, each within a screen's side.
bool parseInsets(const std::string& v, eng::SafeArea* out) {
  std::stringstream ss(v);
  std::string part;
  double n[4];
  int i = 0;
  while (std::getline(ss, part, ',')) {
    // The count is tested first, so a fifth part is refused before it could be written past the
    // end of n. An empty part, as in "1,,2,3", fails in parseWhole.
    if (i == 4 || !parseWhole(part, eng::kMaxScreenPixels, &n[i])) return false;
    ++i;
  }
  // Fewer than four parts would leave some of n unset; out is written only past this point.
  if (i != 4) return false;
  *out = {n[0], n[1], n[2], n[3]};
  return true;
}

}  // namespace

// The bounds and defaults in this text are typed by hand, so a change to a limit or to an accepted
// name in the parsers has to be made here too.
std::string helpText() {
  return R"(Usage: plenwick [options]
Plenwick Solitaire: a patience game of 52 cards, four cells and four foundations.

Modes:
  --headless              no window: offscreen drawing, silent sound, a virtual clock
                          that moves only when the automation says (needs --script or --control)
  --script FILE           run automation commands from FILE (headless: exit when it ends)
  --control -             read automation commands from standard input, one a line,
                          and answer each with one JSON line on standard output

Screen and device (every fact can be set, so tests can play any device):
  --size WxH              screen size in pixels, 1 to 16384 a side (default 768x1024; a window
                          without it opens where it was last closed, or shrunk to fit the desktop)
  --renderer NAME         the window's renderer: opengl or software (default: $PLENWICK_RENDERER,
                          else OpenGL where the host has a graphics device, else software)
  --safe-area T,L,B,R     safe-area insets in pixels (0 to 16384 each; they must leave
                          some of the screen between them)
  --platform NAME         android, ios, macos, win32 or linux (default linux)
  --model NAME            model name
  --device-id ID          the platform's device identifier (default: made at first start)
  --advertising-id ID     the advertising identifier (default: none)
  --vendor-id ID          the identifier for vendor (default: none)
  --ui-language TEXT      interface language as the platform names it (default from $LANG)
  --locale-country CC     the locale's country code (default from $LANG)
  --target-store NAME     the store the build targets (default none)
  --now EPOCH_SECONDS     start of the clock and of the date, 0 to 253402300799 (default: now)

Game service (default: the hosts the build was made with):
  --service URL           the main host, e.g. http://127.0.0.1:8765 (no path)
  --sync-service URL      the collection sync host, e.g. http://127.0.0.1:8766
  --push-token TOKEN      the push service's token of this device (the desktop has no
                          push service: without this option no token is sent)
  --game-player ID        the player signed in to the platform's game service (default:
                          one made from the device identifier), as on a second device

Folders (defaults follow the XDG conventions):
  --documents DIR         the app's documents (databases, preferences)
  --caches DIR            downloaded pictures
  --temp DIR              temporary files
  --assets DIR            the asset tree (default: beside the binary)

  --help                  show this text
  --version               show the version

Automation commands (coordinates in content units):
  wait MS | tap X Y [COUNT] | touch began|moved|ended|cancelled X Y | drag X1 Y1 X2 Y2 [MS]
  key back|LETTER|ctrl+LETTER|f1..f12 | resize W H | orient portrait|portraitUpsideDown|landscapeLeft|landscapeRight
  alert BUTTON|none | type TEXT | screenshot FILE | dump [FILE]
  settle | solve (the demo plays the game) | quit
  Bounds: MS of wait 0 to 600000, of drag 0 to 60000; COUNT 1 to 100; X and Y within
  -100000 to 100000; W and H 1 to 16384; a line at most 65536 bytes. SIGTERM, SIGINT, SIGHUP,
  SIGQUIT or SIGPIPE ends a run cleanly at any moment (exit status 128 + the signal's number).
)";
}

namespace {

using Setter = std::function<bool(const std::string&)>;

// The options that take a value, each with what it sets; false when the value does not fit.
std::map<std::string, Setter> valuedOptions(Options& o) {
  // The setters hold pointers into o, so o must stay where it is for as long as the table is used.
  // They store first and judge afterwards, which is harmless because parseOptions gives up the
  // whole Options on false.
  auto text = [](std::string* dst) { return Setter([dst](const std::string& v) { *dst = v; return !v.empty(); }); };
  auto optText = [](std::optional<std::string>* dst) {
    return Setter([dst](const std::string& v) { *dst = v; return !v.empty(); });
  };
  // a folder is kept absolute: a path inside it is handed on (a downloaded picture's) and must not
  // be read against another folder, such as the assets'
  auto optFolder = [](std::optional<std::string>* dst) {
    return Setter([dst](const std::string& v) {
      std::error_code ec;
      // With "/home/u" as the current folder, "./C" becomes "/home/u/./C" and then "/home/u/C". An
      // error from absolute, such as an unreadable current folder, counts as a bad value.
      if (!v.empty()) *dst = std::filesystem::absolute(v, ec).lexically_normal().string();
      return !v.empty() && !ec;
    });
  };
  std::map<std::string, Setter> valued = {
      {"--script", text(&o.script)},
      {"--control", [&o](const std::string& v) { o.control = true; return v == "-"; }},
      {"--size",
       [&o](const std::string& v) {
         // Remembered apart from the numbers, since a size equal to the default must still count
         // as asked for: main fits the window to the desktop only when this is false.
         o.sizeGiven = true;
         return parseSize(v, &o.device.pixelWidth, &o.device.pixelHeight);
       }},
      {"--renderer",
       [&o](const std::string& v) {
         o.renderer = v;
         return v == "opengl" || v == "software";
       }},
      {"--safe-area", [&o](const std::string& v) { return parseInsets(v, &o.device.safeArea); }},
      {"--platform",
       [&o](const std::string& v) {
         o.device.platform = v;
         return v == "android" || v == "ios" || v == "macos" || v == "win32" || v == "linux";
       }},
      {"--model", text(&o.device.model)},
      {"--device-id", optText(&o.deviceId)},
      {"--advertising-id", text(&o.device.advertisingId)},
      {"--vendor-id", text(&o.device.vendorId)},
      {"--ui-language", text(&o.device.uiLanguage)},
      {"--locale-country", text(&o.device.localeCountry)},
      {"--target-store", text(&o.device.targetStore)},
      {"--now",
       [&o](const std::string& v) {
         double d;
         // d has no value until parseWhole succeeds, so it may be read only after this test.
         if (!parseWhole(v, kMaxEpochSeconds, &d)) return false;
         o.now = d;
         return true;
       }},
      {"--service", [&o](const std::string& v) { o.serviceHost = v; return isHostUrl(v); }},
      {"--sync-service", [&o](const std::string& v) { o.syncHost = v; return isHostUrl(v); }},
      {"--push-token", optText(&o.pushToken)},
      {"--game-player", optText(&o.gamePlayer)},
      {"--documents", optFolder(&o.documents)},
      {"--caches", optFolder(&o.caches)},
      {"--temp", optFolder(&o.temp)},
      {"--assets", optText(&o.assets)},
  };
  return valued;
}

// What the options say together; "" when they fit.
std::string combinationProblem(const Options& o) {
  // A headless run has no window to take input from, so it needs a source of commands; --help and
  // --version are let through because they are answered before anything starts.
  if (o.headless && o.script.empty() && !o.control && !o.help && !o.version)
    return "--headless needs --script FILE or --control -";
  if (!o.script.empty() && o.control) return "--script and --control cannot be used together";
  // Uses whichever size stands at the end, given or default: on a 768 wide screen, left 400 and
  // right 368 leave nothing.
  if (!eng::leavesContentArea(o.device.safeArea, o.device.pixelWidth, o.device.pixelHeight))
    return "--safe-area leaves no content area on a " + std::to_string(o.device.pixelWidth) + "x" +
           std::to_string(o.device.pixelHeight) + " screen";
  return {};
}

}  // namespace

Result<Options> parseOptions(const std::vector<std::string>& args, const eng::DeviceFacts& defaults) {
  using Parsed = Result<Options>;
  Options o;
  o.device = defaults;
  // Built once for this o; the final move out of o comes after the last setter has run.
  const std::map<std::string, Setter> valued = valuedOptions(o);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--push-token=a=b" carries the value "a=b". A short "-h" is
    // never split.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    if (a == "--headless" || a == "--help" || a == "-h" || a == "--version") {
      if (inlineValue) return Parsed::failure("option " + a + " takes no value");
      if (a == "--headless") o.headless = true;
      else if (a == "--version") o.version = true;
      else o.help = true;
      continue;
    }
    auto it = valued.find(a);
    if (it == valued.end()) return Parsed::failure("unknown option '" + args[i] + "' (see --help)");
    // "--size=" counts as having an inline value, an empty one, so it is refused and does not
    // swallow the next argument.
    if (!inlineValue) {
      if (i + 1 >= args.size()) return Parsed::failure("option " + a + " needs a value");
      // Advancing i here keeps the loop from reading the value as an option. When an option is
      // repeated, its setter runs again and the last value stands.
      value = args[++i];
    }
    if (!it->second(value)) return Parsed::failure("bad value for " + a + ": '" + value + "'");
  }
  if (std::string problem = combinationProblem(o); !problem.empty()) return Parsed::failure(problem);
  return Parsed::success(std::move(o));
}

}  // namespace plenwick
