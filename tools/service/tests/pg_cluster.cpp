/*
 * Runs a throwaway PostgreSQL server for tests. shared() starts it on first use by finding the
 * server programs, making a temporary folder, running initdb and then pg_ctl; if a step fails it
 * returns null and whyNot() has the reason. Tests then ask freshDatabase() for a connection string
 * to an empty database of their own. The destructor stops the server and deletes the folder.
 */
#include "tools/service/tests/pg_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace service::testing {
namespace {

std::string quote(const std::string& s) { return "'" + s + "'"; }

std::string findBin() {
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop instead of an exception.
  // Directory order is unspecified, so with several versions installed any one that has initdb may
  // be picked.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return (entry.path() / "bin").string();
  }
  return "";
}

std::string whyNotText;

}  // namespace

PgCluster* PgCluster::shared() {
  // A static local is initialized once, even with several threads calling. A failed start is
  // remembered as null too, so later calls do not try again.
  static std::unique_ptr<PgCluster> cluster = [] {
    std::unique_ptr<PgCluster> c(new PgCluster());
    const plenwick::Result<void> started = c->start();
    if (!started.ok()) {
      whyNotText = started.error();
      c.reset();
    }
    return c;
  }();
  return cluster.get();
}

const std::string& PgCluster::whyNot() { return whyNotText; }

plenwick::Result<void> PgCluster::start() {
  using Started = plenwick::Result<void>;
  bin_ = findBin();
  if (bin_.empty())
    return Started::failure(
        "no PostgreSQL server programs under /usr/lib/postgresql (scripts/setup installs postgresql)");
  std::string pattern = (std::filesystem::temp_directory_path() / "plenwick-pg-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable string, and creates the
  // folder for this user only.
  if (!mkdtemp(pattern.data())) return Started::failure("cannot make a temporary folder");
  // Set only once the folder exists, as the destructor deletes whatever this names.
  folder_ = pattern;
  // PostgreSQL refuses to run as root, so the folder is given to the postgres user and the
  // commands run as that user.
  if (geteuid() == 0) {
    passwd* pg = getpwnam("postgres");
    if (!pg || chown(folder_.c_str(), pg->pw_uid, pg->pw_gid) != 0)
      return Started::failure("running as root and there is no postgres user to run the server");
    runAs_ = "runuser -u postgres -- ";
  }
  // the server's user may not read the test's working folder
  runAs_ = "cd " + quote(folder_) + " && " + runAs_;
  std::string initdb = runAs_ + bin_ + "/initdb -D " + quote(folder_ + "/data") +
                       " -A trust -U postgres --no-sync -E UTF8 > " + quote(folder_ + "/initdb.log") + " 2>&1";
  if (std::system(initdb.c_str()) != 0)
    return Started::failure("initdb failed (see " + folder_ + "/initdb.log)");
  // no TCP at all: the socket in the private folder is the only way in
  std::string options = "-c listen_addresses='' -k " + folder_ + " -p 5432 -c fsync=off -c max_connections=200";
  // -w makes pg_ctl wait until the server accepts connections, so freshDatabase() can connect
  // right after this. The port number only names the socket file in the folder.
  std::string start = runAs_ + bin_ + "/pg_ctl -D " + quote(folder_ + "/data") + " -o " + quote(options) +
                      " -l " + quote(folder_ + "/server.log") + " -w -s start > /dev/null 2>&1";
  if (std::system(start.c_str()) != 0)
    return Started::failure("the PostgreSQL server did not start (see " + folder_ + "/server.log)");
  running_ = true;
  return Started::success();
}

PgCluster::~PgCluster() {
  if (running_) {
    // The server must be down before its folder is removed. Immediate mode skips the orderly
    // shutdown, which the data does not need as it is deleted next.
    std::string stop = runAs_ + bin_ + "/pg_ctl -D " + quote(folder_ + "/data") + " -m immediate -w -s stop > /dev/null 2>&1";
    (void)std::system(stop.c_str());
  }
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

std::string PgCluster::freshDatabase() {
  std::string name = "service_test_" + std::to_string(++databases_);
  PGconn* admin = PQconnectdb(("host=" + folder_ + " port=5432 user=postgres dbname=postgres").c_str());
  if (PQstatus(admin) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish, which is required
    // even after a failed connect.
    std::string why = PQerrorMessage(admin);
    PQfinish(admin);
    throw std::runtime_error("cannot reach the test cluster: " + why);
  }
  // the name is ours, made above from a counter: nothing outside reaches this text
  PGresult* r = PQexec(admin, ("CREATE DATABASE " + name).c_str());
  bool created = PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  PQfinish(admin);
  if (!created) throw std::runtime_error("cannot create database " + name);
  return "host=" + folder_ + " port=5432 user=postgres dbname=" + name;
}

std::string PgCluster::missingDatabase() const {
  // freshDatabase() makes only names starting with service_test_, so this one does not come from
  // there; the timeout bounds the wait for a connection.
  return "host=" + folder_ + " port=5432 user=postgres dbname=no_such_database connect_timeout=5";
}

}  // namespace service::testing
