#include "tools/service/extras_admin.h"

#include <map>

#include "tools/service/service_form.h"

namespace service {
namespace {

// The words after `skip` as "--name value" pairs; false when one is malformed or not allowed.
bool readFlags(const std::vector<std::string>& words, std::size_t skip, const std::vector<std::string>& allowed,
               std::map<std::string, std::string>& flags, std::ostream& err) {
  for (std::size_t i = skip; i < words.size(); i += 2) {
    bool known = false;
    for (const auto& a : allowed) known = known || words[i] == a;
    if (!known || i + 1 >= words.size()) {
      err << "plenwick-service: " << (known ? words[i] + " needs a value" : "unknown option " + words[i]) << "\n";
      return false;
    }
    flags[words[i]] = words[i + 1];
  }
  return true;
}

// The code as players type it: the app sends it in upper case.
std::string upperAscii(std::string s) {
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
  if (c.size() < 3 || c[1] != "add" || !readFlags(c, 3, {"--uses"}, flags, err)) {
    err << "plenwick-service: promo add CODE [--uses N] | promo list\n";
    return 2;
  }
  const std::string code = upperAscii(c[2]);
  auto uses = parseId(flags.count("--uses") ? flags["--uses"] : "1");
  if (!textFault("code", code, {32, false}).empty() || code.find_first_of("&= ") != std::string::npos || !uses) {
    err << "plenwick-service: a code is up to 32 printable bytes without &, = or spaces, and --uses a number above 0\n";
    return 2;
  }
  if (!store.addPromoCode(code, *uses)) {
    err << "plenwick-service: the code " << code << " exists already\n";
    return 1;
  }
  return 0;
}

}  // namespace

bool isExtrasCommand(const std::vector<std::string>& command) {
  return !command.empty() && command[0] == "promo";
}

int runExtrasAdmin(ExtrasStore& store, const std::vector<std::string>& command, std::ostream& out, std::ostream& err) {
  if (command.at(0) == "promo") return promo(store, command, out, err);
  err << "plenwick-service: unknown admin command (see --help)\n";
  return 2;
}

}  // namespace service
