/*
 * Runs the operator's commands for promo codes, announcements, the game list and error reports
 * against an ExtrasStore. runExtrasAdmin picks a function by the first word; that function checks
 * the remaining words, calls the store, and writes results to out and complaints to err. Status 2
 * means the command or its input was malformed, 1 that the named thing exists already or was not
 * found, 0 that it ran. Options go through readFlags, which fills a map that the commands read
 * with empty text for an absent option.
 */
#include "tools/service/extras_admin.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "tools/service/service_form.h"

namespace service {
namespace {

// The words after `skip` as "--name value" pairs; false when one is malformed or not allowed.
bool readFlags(const std::vector<std::string>& words, std::size_t skip, const std::vector<std::string>& allowed,
               std::map<std::string, std::string>& flags, std::ostream& err) {
  // Words are taken in pairs. For "promo add X --uses 5" skip is 3, so words[3] is the name and
  // words[4] its value.
  for (std::size_t i = skip; i < words.size(); i += 2) {
    bool known = false;
    for (const auto& a : allowed) known = known || words[i] == a;
    // An unknown name is reported as such even when it stands last; a known name in last place
    // lacks its value.
    if (!known || i + 1 >= words.size()) {
      err << "plenwick-service: " << (known ? words[i] + " needs a value" : "unknown option " + words[i]) << "\n";
      return false;
    }
    // A repeated option overwrites the earlier value, so the last one counts.
    flags[words[i]] = words[i + 1];
  }
  return true;
}

// The code as players type it: the app sends it in upper case.
std::string upperAscii(std::string s) {
  // Changes a to z alone, independent of the locale; other bytes, such as those of UTF-8 letters,
  // stay as they are.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

int promo(ExtrasStore& store, const std::vector<std::string>& c, std::ostream& out, std::ostream& err) {
  if (c.size() == 2 && c[1] == "list") {
    for (const PromoCode& p : store.promoCodes())
      out << p.code << " uses=" << p.uses << " redeemed=" << p.redeemed << "\n";
    return 0;
  }
  std::map<std::string, std::string> flags;
  // The size is tested before c[1] is read. When readFlags fails it has printed its own reason,
  // and the usage line follows it.
  if (c.size() < 3 || c[1] != "add" || !readFlags(c, 3, {"--uses"}, flags, err)) {
    err << "plenwick-service: promo add CODE [--uses N] | promo list\n";
    return 2;
  }
  const std::string code = upperAscii(c[2]);
  // Without --uses a code can be redeemed once.
  auto uses = parseId(flags.count("--uses") ? flags["--uses"] : "1");
  // The code is checked in its upper-case form, the one that gets stored.
  if (!textFault("code", code, {32, false}).empty() || code.find_first_of("&= ") != std::string::npos || !uses) {
    err << "plenwick-service: a code is up to 32 printable bytes without &, = or spaces, and --uses a number above 0\n";
    return 2;
  }
  // False means the code is taken, and its number of uses is left as it was.
  if (!store.addPromoCode(code, *uses)) {
    err << "plenwick-service: the code " << code << " exists already\n";
    return 1;
  }
  return 0;
}

// The file's bytes when it is a readable regular file of at most 8 MiB.
std::optional<std::string> readPicture(const std::string& file, std::ostream& err) {
  std::error_code ec;
  // The error_code overloads report a missing file through ec instead of throwing. The size is
  // known before the read, so a file above 8388608 bytes is not loaded.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec) || size > 8 * 1024 * 1024) {
    err << "plenwick-service: --image wants a picture file of at most 8 MiB: " << file << "\n";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes;
}

int announce(ExtrasStore& store, const std::vector<std::string>& c, std::ostream& out, std::ostream& err) {
  if (c.size() == 2 && c[1] == "--retire") {
    // Having nothing to retire is reported but still counts as success, so the command can be
    // repeated.
    if (!store.retireAnnouncement()) err << "plenwick-service: no announcement to retire\n";
    return 0;
  }
  std::map<std::string, std::string> f;
  const std::vector<std::string> allowed = {"--title", "--text", "--image", "--button",
                                            "--ios-link", "--android-link", "--languages"};
  // operator[] creates an empty entry for an absent option, so a missing title and an empty one
  // are refused alike.
  if (!readFlags(c, 1, allowed, f, err) || f["--title"].empty() || f["--text"].empty()) {
    err << "plenwick-service: announce --title T --text X [--image FILE] [--button B] [--ios-link URL]"
           " [--android-link URL] [--languages L,L] | announce --retire\n";
    return 2;
  }
  AnnouncementEntry a{.title = f["--title"], .text = f["--text"], .button = f["--button"],
                      .iosLink = f["--ios-link"], .androidLink = f["--android-link"], .languages = f["--languages"]};
  if (!f["--image"].empty()) {
    auto bytes = readPicture(f["--image"], err);
    // A bad picture ends the command before the store is called, so the current announcement stays
    // in place.
    if (!bytes) return 2;
    // Just the last part of the path is kept, with its extension: "art/new.png" is stored as
    // "new.png".
    a.image = std::filesystem::path(f["--image"]).filename().string();
    a.picture = std::move(*bytes);
  }
  // Prints the new announcement's id.
  out << store.publishAnnouncement(a) << "\n";
  return 0;
}

int games(ExtrasStore& store, const std::vector<std::string>& c, std::ostream& out, std::ostream& err) {
  if (c.size() == 2 && c[1] == "list") {
    for (const GameListEntry& g : store.games())
      out << g.id << " name_en=" << g.nameEn << " name_ru=" << g.nameRu << " image=" << g.image
          << " android=" << g.android << " ios=" << g.ios << "\n";
    return 0;
  }
  // An ID that parseId refuses does not match here and ends at the usage line below.
  if (c.size() == 3 && c[1] == "remove" && parseId(c[2])) {
    if (store.removeGame(*parseId(c[2]))) return 0;
    err << "plenwick-service: no game " << c[2] << "\n";
    return 1;
  }
  std::map<std::string, std::string> f;
  if (c.size() < 2 || c[1] != "add" || !readFlags(c, 2, {"--name-en", "--name-ru", "--icon", "--android", "--ios"}, f, err) ||
      f["--name-en"].empty()) {
    err << "plenwick-service: games add --name-en T [--name-ru T] [--icon FILE.png] [--android URL] [--ios URL]"
           " | games list | games remove ID\n";
    return 2;
  }
  // Without a Russian name the English one fills both, so nameRu is not left empty.
  GameListEntry g{.nameEn = f["--name-en"], .nameRu = f["--name-ru"].empty() ? f["--name-en"] : f["--name-ru"],
                  .android = f["--android"], .ios = f["--ios"]};
  if (!f["--icon"].empty()) {
    auto bytes = readPicture(f["--icon"], err);
    if (!bytes) return 2;
    // Unlike an announcement's image, an icon is named without its extension: "icons/chess.png"
    // becomes "chess".
    g.image = std::filesystem::path(f["--icon"]).stem().string();
    g.icon = std::move(*bytes);
  }
  out << store.addGame(g) << "\n";
  return 0;
}

int errors(ExtrasStore& store, const std::vector<std::string>& c, std::ostream& out, std::ostream& err) {
  if (c.size() == 2 && c[1] == "list") {
    for (const ErrorReport& r : store.errorReports())
      out << r.id << " at=" << r.receivedAt << " screenshot=" << (r.screenshot.empty() ? 0 : r.screenshot.size())
          << " json=" << r.json << "\n";
    return 0;
  }
  if (c.size() == 4 && c[1] == "screenshot" && parseId(c[2])) {
    // Searches the full list, as no lookup of a single report is used here. An unknown id and a
    // report without a screenshot end in the same message.
    for (const ErrorReport& r : store.errorReports())
      if (r.id == *parseId(c[2]) && !r.screenshot.empty()) {
        std::ofstream(c[3], std::ios::binary) << r.screenshot;
        return 0;
      }
    err << "plenwick-service: report " << c[2] << " has no screenshot\n";
    return 1;
  }
  std::map<std::string, std::string> f;
  if (c.size() < 2 || c[1] != "flags" || !readFlags(c, 2, {"--reports-ios", "--reports-android", "--screenshots"}, f, err)) {
    err << "plenwick-service: errors flags [--reports-ios 0|1] [--reports-android 0|1] [--screenshots 0|1]"
           " | errors list | errors screenshot ID FILE\n";
    return 2;
  }
  // Starts from the stored flags, so options that were not given keep their value when all three
  // are written back. "errors flags" alone thus prints the present state.
  ErrorFlags flags = store.errorFlags();
  auto set = [&](const char* name, bool& value) {
    // "1" turns a flag on; another value turns it off.
    if (f.count(name)) value = f[name] == "1";
  };
  set("--reports-ios", flags.reportsIos);
  set("--reports-android", flags.reportsAndroid);
  set("--screenshots", flags.screenshots);
  store.setErrorFlags(flags);
  out << "reports_ios=" << flags.reportsIos << " reports_android=" << flags.reportsAndroid
      << " screenshots=" << flags.screenshots << "\n";
  return 0;
}

void listAnnouncements(ExtrasStore& store, std::ostream& out) {
  // Retired announcements are listed too, marked by their second word.
  for (const AnnouncementEntry& a : store.announcements())
    out << a.id << (a.retired ? " retired" : " current") << " title=" << a.title << " image=" << a.image
        << " button=" << a.button << " ios=" << a.iosLink << " android=" << a.androidLink
        << " languages=" << a.languages << "\n";
}

}  // namespace

bool isExtrasCommand(const std::vector<std::string>& command) {
  // These words must match the ones runExtrasAdmin handles: a command added there alone would not
  // be recognised here.
  return !command.empty() && (command[0] == "promo" || command[0] == "announce" || command[0] == "announcements" ||
                               command[0] == "games" || command[0] == "errors");
}

// at(0) throws on an empty command, so callers ask isExtrasCommand first. "announcements" takes no
// further words; with extra ones it ends as an unknown command.
int runExtrasAdmin(ExtrasStore& store, const std::vector<std::string>& command, std::ostream& out, std::ostream& err) {
  if (command.at(0) == "promo") return promo(store, command, out, err);
  if (command.at(0) == "announce") return announce(store, command, out, err);
  if (command.at(0) == "games") return games(store, command, out, err);
  if (command.at(0) == "errors") return errors(store, command, out, err);
  if (command.at(0) == "announcements" && command.size() == 1) {
    listAnnouncements(store, out);
    return 0;
  }
  err << "plenwick-service: unknown admin command (see --help)\n";
  return 2;
}

}  // namespace service
