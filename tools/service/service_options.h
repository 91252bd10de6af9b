#pragma once
// The service's command line.
#include <optional>
#include <string>
#include <vector>

#include "tools/service/endpoints.h"
#include "tools/service/service_server.h"

namespace service {

struct StoreChoice {
  std::string sqliteFile;  // --db
  std::string pgConninfo;  // --pg
};

struct ServeOptions {
  ListenAddress listen, syncListen;
  StoreChoice store;
  DigestKeys keys;
  ServerLimits limits;
};

struct AdminOptions {
  StoreChoice store;
  std::vector<std::string> command;  // e.g. {"players"}, {"collection", "GCID"}
};

struct Options {
  bool help = false;
  bool admin = false;
  ServeOptions serve;
  AdminOptions adminOptions;
};

// Parses the arguments after the program name; throws std::invalid_argument with a message
// for the user. Digest words come from --digest-p1/-p2/-p3, else a --settings file of
// NAME=value lines (DIGEST_P1, DIGEST_P2, DIGEST_P3), else the environment (PLENWICK_DIGEST_P1...).
Options parseOptions(const std::vector<std::string>& args);

extern const char* const usageText;

}  // namespace service
