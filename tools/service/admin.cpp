/*
 * Carries out one admin command against the store and prints records as text lines. runAdmin
 * chooses a branch by the first word and the exact word count, so a known word with a wrong number
 * of arguments ends as an unknown command. Findings go to out and complaints to err, and store
 * exceptions pass through to the caller.
 */
#include "tools/service/admin.h"

#include <nlohmann/json.hpp>

#include "tools/service/service_form.h"

namespace service {
namespace {

std::string planJson(const std::vector<PlannedNotification>& plan) {
  // Starting from an array makes an empty plan print as [] instead of null; kind 3 after 60
  // seconds prints as [{"pt":3,"t":60}].
  nlohmann::json list = nlohmann::json::array();
  for (const PlannedNotification& n : plan) list.push_back({{"pt", n.kind}, {"t", n.delaySeconds}});
  return list.dump();
}

// Values are quoted JSON strings so names with spaces stay one readable field.
std::string quoted(const std::string& s) {
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw and cut
  // the listing short.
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

}  // namespace

int runAdmin(ServiceStore& store, const std::vector<std::string>& command, std::ostream& out,
             std::ostream& err) {
  const std::string& name = command.at(0);
  if (name == "players" && command.size() == 1) {
    printPlayers(store, out);
  } else if (name == "installs" && command.size() == 1) {
    printInstalls(store, out);
  } else if (name == "collections" && command.size() == 1) {
    for (const std::string& gcid : store.collectionOwners()) out << gcid << "\n";
  } else if (name == "collection" && command.size() == 2) {
    for (const auto& [card, count] : store.collection(command[1])) out << card << " " << count << "\n";
  } else if (name == "replace" && command.size() == 3 && parseId(command[1]) && parseId(command[2])) {
    // An UPDATE on an absent id changes no row and reports nothing, so this lookup is what gives
    // the operator status 1.
    if (!store.player(*parseId(command[1]))) {
      err << "plenwick-service: no player " << command[1] << "\n";
      return 1;
    }
    store.setReplacement(*parseId(command[1]), *parseId(command[2]));
  } else {
    err << "plenwick-service: unknown admin command (see --help)\n";
    return 2;
  }
  return 0;
}

}  // namespace service
