/*
 * Turns one admin command line into either a listing of stored records on `out` or a single change
 * to the store. runAdmin picks the branch by command name and argument count, and its return value
 * is the process status: 0 done, 1 refused because of what the store holds, 2 a malformed command.
 * Results go to `out` and complaints to `err`, so a listing can be piped on its own. Only
 * `replace` writes, and it does so after its checks against the store have passed.
 */
#include "tools/service/admin.h"

#include <nlohmann/json.hpp>

#include "tools/service/service_form.h"

namespace service {
namespace {

// Starting from an explicit array makes an empty plan print as [] rather than null.
std::string planJson(const std::vector<PlannedNotification>& plan) {
  nlohmann::json list = nlohmann::json::array();
  for (const PlannedNotification& n : plan) list.push_back({{"pt", n.kind}, {"t", n.delaySeconds}});
  return list.dump();
}

// Values are quoted JSON strings so names with spaces stay one readable field.
std::string quoted(const std::string& s) {
  // Indent -1 keeps the value on one line, and line breaks inside a name come out escaped, so a
  // record cannot spill over. The replace handler substitutes invalid UTF-8, where the default one
  // would throw and end the listing midway.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void printPlayers(ServiceStore& store, std::ostream& out) {
  for (const PlayerRecord& p : store.players()) {
    out << p.id << " name=" << quoted(p.name) << " device=" << quoted(p.deviceId) << " app=" << quoted(p.app)
        << " country=" << quoted(p.country) << " system=" << p.system << " push=" << quoted(p.pushToken)
        << " replaced_by=" << p.replacedBy << " plan=" << planJson(p.plan) << "\n";
  }
}

void printInstalls(ServiceStore& store, std::ostream& out) {
  for (const InstallRecord& r : store.installs()) {
    const NewInstall& i = r.install;
    out << r.id << " game=" << quoted(i.game) << " platform=" << i.platform << " did=" << quoted(i.did)
        << " adid=" << quoted(i.adid) << " name=" << quoted(i.name) << " country=" << quoted(i.country)
        << " referrer=" << quoted(r.referrer) << "\n";
  }
}

// Why ID may not be answered as NEWID from now on, or "" when it may: the device keeps the id
// checkUser answers, so that id must be a player, must not read as "valid" (1), must not be
// ID itself and must not lead back to ID through the replacements already stored.
std::string replacementFault(ServiceStore& store, std::int64_t id, std::int64_t newId) {
  if (!store.player(id)) return "no player " + std::to_string(id);
  if (newId == 1) return "NEWID 1 cannot be given: checkUser's answer 1 means the id is valid";
  if (newId == id) return "ID and NEWID are the same player: the device would be told to keep asking";
  // Follows the stored replacements from NEWID on. With 7 replaced by 9 and 9 by 5, asking for 5
  // to become 7 visits 7, then 9, and is refused there because 9 leads back to 5.
  std::int64_t next = newId;
  for (int steps = 0; next > 0; ++steps) {
    auto player = store.player(next);
    if (!player) return "no player " + std::to_string(next) + (next == newId ? "" : " (in NEWID's replacements)");
    if (player->replacedBy == id) return "NEWID " + std::to_string(newId) + " is replaced by " + std::to_string(id) +
                                         " in turn: a cycle";
    // Stops on a loop already stored that does not pass through ID, which the test above would
    // never meet.
    if (steps > 1000) return "NEWID's replacements do not end";
    next = player->replacedBy;
  }
  return "";
}

int replace(ServiceStore& store, const std::vector<std::string>& command, std::ostream& err) {
  if (command.size() != 3) {
    err << "plenwick-service: replace wants ID NEWID\n";
    return 2;
  }
  auto id = parseId(command[1]), newId = parseId(command[2]);
  if (!id || !newId) {
    // When both are unreadable, the first one is named.
    err << "plenwick-service: replace: \"" << (id ? command[2] : command[1]) << "\" is no player id\n";
    return 2;
  }
  if (std::string fault = replacementFault(store, *id, *newId); !fault.empty()) {
    err << "plenwick-service: replace: " << fault << "\n";
    return 1;
  }
  store.setReplacement(*id, *newId);
  return 0;
}

}  // namespace

int runAdmin(ServiceStore& store, const std::vector<std::string>& command, std::ostream& out,
             std::ostream& err) {
  // at() throws std::out_of_range on an empty command, so the caller must pass at least a name.
  const std::string& name = command.at(0);
  if (name == "players" && command.size() == 1) {
    printPlayers(store, out);
  } else if (name == "installs" && command.size() == 1) {
    printInstalls(store, out);
  } else if (name == "collections" && command.size() == 1) {
    for (const std::string& gcid : store.collectionOwners()) out << gcid << "\n";
  } else if (name == "collection" && command.size() == 2) {
    for (const auto& [card, count] : store.collection(command[1])) out << card << " " << count << "\n";
  } else if (name == "replace") {
    return replace(store, command, err);
  } else if (name == "collection" || name == "players" || name == "installs" || name == "collections") {
    // Reached only with a wrong argument count, as the right counts matched above.
    err << "plenwick-service: " << name << (name == "collection" ? " wants one GCID" : " takes no arguments")
        << "\n";
    return 2;
  } else {
    err << "plenwick-service: unknown admin command " << name << " (see --help)\n";
    return 2;
  }
  return 0;
}

}  // namespace service
