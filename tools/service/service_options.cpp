/*
 * Turns the argument list into an Options value for one of two modes, serving or an admin command.
 * parseOptions maps option names to the strings they fill, walks the arguments once, and
 * afterwards checks and converts the collected texts, so --listen may come before or after --db.
 * Digest words still missing then are looked up in the settings file or the environment. What the
 * helpers here refuse is thrown as std::invalid_argument with a message for the user.
 */
#include "tools/service/service_options.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/service/cors.h"

namespace service {

// The defaults and limits are written out by hand, so a change to them in the code has to be
// repeated here. The header's extern declaration gives this const external linkage; without it
// other files could not link to it.
const char* const usageText =
    "usage: plenwick-service --listen HOST:PORT --sync-listen HOST:PORT (--db FILE | --pg CONNINFO)\n"
    "                        [--threads N] [--per-address N] [--share-port]\n"
    "                        [--settings FILE] [--digest-p1 W --digest-p2 W --digest-p3 W]\n"
    "                        [--allow-origins ORIGIN,...]\n"
    "       plenwick-service admin (--db FILE | --pg CONNINFO) COMMAND\n"
    "\n"
    "Serves the game's identity gateway and install registry on --listen and the collection sync\n"
    "on --sync-listen (port 0 picks a free port; the first line on standard output names both).\n"
    "--db keeps everything in one SQLite file (one instance); --pg in PostgreSQL, which several\n"
    "instances can share. Every request is logged on standard error, a refused or failed one\n"
    "with its reason.\n"
    "--threads N: event loops a listener (8; a request waiting for its store holds none).\n"
    "--per-address N: open connections one client address may hold (256; 0 for none, as behind\n"
    "a proxy that connects for everyone).\n"
    "A request must come whole within 10 s of connecting or of the last answer.\n"
    "--share-port: let several instances listen on one port (SO_REUSEPORT); without it a port\n"
    "in use is an error.\n"
    "The request digest's three words are the app's build settings DIGEST_P1, DIGEST_P2 and\n"
    "DIGEST_P3: from the options, else --settings FILE (NAME=value lines, e.g. the build tree's\n"
    "build-settings.dev), else the environment variables PLENWICK_DIGEST_P1, _P2 and _P3.\n"
    "--allow-origins names the web pages (scheme://host:port, comma-separated) whose scripts may\n"
    "call the service from a browser; none may without it.\n"
    "\n"
    "Admin commands:\n"
    "  players              one line per player: its id, then name, device, country, system,\n"
    "                       push token, replacement and notification plan\n"
    "  installs             one line per install registration, its id first\n"
    "  collections          the platform player ids that have a collection\n"
    "  collection GCID      that player's cards: sync key and count, one a line\n"
    "  replace ID NEWID     checkUser answers NEWID for ID from now on\n"
    "  promo add CODE [--uses N]  a promo code that N devices may redeem, each once (1)\n"
    "  promo list           one line per code: the code, its uses and how many were redeemed\n"
    "  announce --title T --text X [--image FILE] [--button B] [--ios-link URL] [--android-link URL]\n"
    "           [--languages L,L]   publishes an announcement (the current one is retired); its id\n"
    "  announce --retire    retires the current announcement\n"
    "  announcements        one line per announcement, newest first\n"
    "  games add --name-en T [--name-ru T] [--icon FILE.png] [--android URL] [--ios URL]\n"
    "                       adds a game to the showcase's list; its id\n"
    "  games list | games remove ID\n"
    "  errors flags [--reports-ios 0|1] [--reports-android 0|1] [--screenshots 0|1]\n"
    "                       which error reports the app sends (all off until set)\n"
    "  errors list          one line per received report, its id first\n"
    "  errors screenshot ID FILE   writes that report's screenshot\n";

namespace {

ListenAddress parseAddress(const std::string& option, const std::string& text) {
  // The last colon splits, so a host may hold colons itself: [::1]:80 gives the host [::1],
  // brackets included, and port 80.
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw std::invalid_argument(option + " wants HOST:PORT, not \"" + text + "\"");
  }
  std::string port = text.substr(colon + 1);
  // Digits and length are tested before std::stoi, which would throw its own error on other text
  // or a huge number. Five digits fit an int, and 99999 then fails the range test; port 0 passes.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) > 65535) {
    throw std::invalid_argument(option + ": \"" + port + "\" is not a port number");
  }
  return {text.substr(0, colon), std::stoi(port)};
}

std::map<std::string, std::string> readSettingsFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("--settings: cannot read " + path);
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(in, line);) {
    // The first = splits, so a value may hold more of them: A=b=c gives A the value b=c. Lines
    // without a name before the = are skipped, a repeated name keeps its last value, and spaces
    // stay part of both sides.
    auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// The command line wins over the file and the file over the environment. A name the file sets to
// nothing still hides the environment variable, and the call then ends in the error below.
void fillKey(std::string& key, const std::string& name, const std::string& option,
             const std::map<std::string, std::string>& file) {
  if (!key.empty()) return;
  if (auto it = file.find(name); it != file.end()) {
    key = it->second;
  } else if (const char* env = std::getenv(("PLENWICK_" + name).c_str())) {
    key = env;
  }
  if (key.empty()) {
    throw std::invalid_argument("no " + name + ": give " + option + ", --settings FILE or PLENWICK_" + name);
  }
}

long number(const std::string& option, const std::string& text, long min, long max) {
  // At most six digits keep std::stol from overflowing and still admit the largest limit in use,
  // 100000.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos ||
      std::stol(text) < min || std::stol(text) > max) {
    throw std::invalid_argument(option + " wants a number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return std::stol(text);
}

void checkStore(const StoreChoice& store) {
  // Equal means that both are given or neither is, and both cases are refused.
  if (store.sqliteFile.empty() == store.pgConninfo.empty()) {
    throw std::invalid_argument("give exactly one of --db FILE and --pg CONNINFO");
  }
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  o.admin = !args.empty() && args[0] == "admin";
  // A reference, so that the shared handling of --db and --pg fills the store of the chosen mode.
  StoreChoice& store = o.admin ? o.adminOptions.store : o.serve.store;
  std::string listen, syncListen, threads, perAddress, settingsFile, origins;
  // The pointers go into o and the locals above, which must stay in place during the loop. A text
  // left empty counts as not given in the checks after it.
  std::map<std::string, std::string*> texts = {{"--db", &store.sqliteFile}, {"--pg", &store.pgConninfo}};
  if (!o.admin) {
    texts.insert({{"--listen", &listen}, {"--sync-listen", &syncListen}, {"--threads", &threads}, {"--per-address", &perAddress},
                  {"--settings", &settingsFile}, {"--allow-origins", &origins}, {"--digest-p1", &o.serve.keys.p1},
                  {"--digest-p2", &o.serve.keys.p2}, {"--digest-p3", &o.serve.keys.p3}});
  }
  for (std::size_t i = o.admin ? 1 : 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help returns before the checks, so it works without a store or addresses.
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    }
    if (a == "--share-port" && !o.admin) {
      o.serve.limits.sharePort = true;
      continue;
    }
    // Looked up before the command words, so --db and --pg count even after the command. The next
    // argument is taken as the value whatever it looks like, and a repeated option keeps its last
    // value. In admin mode promo add X --uses 3 becomes a command of five words, while an unknown
    // dash option ahead of the command word is an error.
    if (auto it = texts.find(a); it != texts.end()) {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      *it->second = args[++i];
    } else if (o.admin && (!a.starts_with("-") || !o.adminOptions.command.empty())) {
      // after the command word its own options follow
      o.adminOptions.command.push_back(a);
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  checkStore(store);
  if (o.admin) {
    if (o.adminOptions.command.empty()) throw std::invalid_argument("admin needs a command");
    return o;
  }
  if (listen.empty() || syncListen.empty()) throw std::invalid_argument("give both --listen and --sync-listen");
  o.serve.listen = parseAddress("--listen", listen);
  o.serve.syncListen = parseAddress("--sync-listen", syncListen);
  // A limit that is not given keeps the default it has in ServerLimits.
  if (!threads.empty()) o.serve.limits.threads = static_cast<int>(number("--threads", threads, 1, 256));
  if (!perAddress.empty()) o.serve.limits.perAddress = static_cast<unsigned>(number("--per-address", perAddress, 0, 100000));
  if (!origins.empty()) o.serve.limits.allowedOrigins = parseOrigins(origins);
  auto file = settingsFile.empty() ? std::map<std::string, std::string>{} : readSettingsFile(settingsFile);
  fillKey(o.serve.keys.p1, "DIGEST_P1", "--digest-p1", file);
  fillKey(o.serve.keys.p2, "DIGEST_P2", "--digest-p2", file);
  fillKey(o.serve.keys.p3, "DIGEST_P3", "--digest-p3", file);
  return o;
}

}  // namespace service
