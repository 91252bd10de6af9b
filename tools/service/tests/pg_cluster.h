#pragma once
// A throw-away PostgreSQL cluster for one test process: initdb and pg_ctl in a private folder,
// reached only through a socket in that folder. PostgreSQL refuses to run as root, so as root
// the server runs as the `postgres` user that the package creates.
#include <memory>
#include <string>

#include "base/result.h"

namespace service::testing {

class PgCluster {
 public:
  // The process's cluster, started on first use; nullptr when it cannot run here, with the
  // reason in whyNot().
  static PgCluster* shared();
  static const std::string& whyNot();

  // A new, empty database in the cluster; its libpq conninfo.
  std::string freshDatabase();
  // A conninfo for a database that is not there.
  std::string missingDatabase() const;

  ~PgCluster();

 private:
  PgCluster() = default;
  plenwick::Result<void> start();

  std::string folder_, bin_, runAs_;
  int databases_ = 0;
  bool running_ = false;
};

}  // namespace service::testing
