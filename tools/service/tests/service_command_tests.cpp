// The plenwick-service binary: its command line, its errors, serving, logging and admin.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <thread>

#include "tools/service/tests/service_fixture.h"

// Runs the real service binary as a child process and judges it by exit status, output files and
// log. Commands that end by themselves go through run(), which waits for them, while the serving
// test calls spawn() directly, reads the chosen ports from the child's output, sends requests and
// stops it with SIGTERM. Admin commands then open the same SQLite file, so what the server stored
// is checked through a second process. Exit status 2 stands for a bad command line and 1 for a
// well-formed command that could not be carried out.
extern char** environ;

namespace service::testing {
namespace {

// A file that does not exist yet reads as an empty string, which lets the serving test poll for
// output before the child has created it.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Starts the binary with stdout and stderr into files; the environment loses any digest words.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& out,
            const std::filesystem::path& err) {
  // Without this filter, digest words set in the developer's shell could reach the child, and the
  // case that expects "no DIGEST_P1" would depend on the machine.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!std::string(*e).starts_with("PLENWICK_DIGEST_")) env.emplace_back(*e);
  }
  pid_t pid = fork();
  if (pid == 0) {
    // O_TRUNC empties the files for each run, so the same two names can be used again without
    // output from an earlier command.
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    // execve takes arrays of mutable char pointers that end in a null pointer. The pointers refer
    // to the strings in args and env, which stay alive in the child until the new program replaces
    // it.
    std::vector<char*> argv{const_cast<char*>(PLENWICK_SERVICE_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails. _exit leaves without the exit handlers and buffered output
    // that the child copied from the test process, and 127 shows up as the status.
    _exit(127);
  }
  return pid;
}

struct Outcome {
  // The exit code, or -1 when the process did not exit normally, for example when a signal ended
  // it.
  int status;
  std::string out, err;
};

class ServiceCommandTest : public ::testing::Test {
 protected:
  eng::testing::TempDir dir;

  // Blocks until the child ends, with no time limit, so it suits only commands that finish by
  // themselves. A server that started successfully would hold the test here.
  Outcome run(const std::vector<std::string>& args) {
    pid_t pid = spawn(args, dir / "out.txt", dir / "err.txt");
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
  }
  std::vector<std::string> keys() const {
    return {"--digest-p1", testKeys.p1, "--digest-p2", testKeys.p2, "--digest-p3", testKeys.p3};
  }
  // Adds the three digest words after the given arguments, so a case built with it can fail only
  // for the reason it names, not for missing keys.
  std::vector<std::string> serveArgs(std::vector<std::string> args) const {
    for (const auto& k : keys()) args.push_back(k);
    return args;
  }
};

TEST_F(ServiceCommandTest, HelpAndBadCommandLines) {
  Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: plenwick-service --listen HOST:PORT"), std::string::npos);
  std::string db = (dir / "s.db").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {serveArgs({"--listen", "nohost", "--sync-listen", "127.0.0.1:0", "--db", db}), "--listen wants HOST:PORT"},
      {serveArgs({"--listen", "127.0.0.1:99999", "--sync-listen", "127.0.0.1:0", "--db", db}), "is not a port"},
      {serveArgs({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0"}), "exactly one of --db"},
      {serveArgs({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", db, "--pg", "x"}),
       "exactly one of --db"},
      {serveArgs({"--listen", "127.0.0.1:0", "--db", db}), "both --listen and --sync-listen"},
      {{"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", db}, "no DIGEST_P1"},
      {serveArgs({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", db, "--threads", "0"}),
       "--threads"},
      {{"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", db, "--settings", "/no/such"},
       "cannot read /no/such"},
      {{"--db"}, "--db needs a value"},
      {{"admin", "--db", db}, "admin needs a command"},
  };
  // Each case must end with 2 and name its own mistake on stderr. The rows without serveArgs carry
  // no digest words: one of them tests just that, and the others are expected to report a
  // different mistake.
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ServiceCommandTest, APortInUseOrAnUnreachableDatabaseIsAClearError) {
  // Holds a port with a listening socket of the test's own. addr starts with port 0, so the system
  // picks a free one, and getsockname then writes the chosen number back into addr.
  int busy = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(busy, 1), 0);
  socklen_t len = sizeof addr;
  getsockname(busy, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string port = std::to_string(ntohs(addr.sin_port));

  Outcome inUse = run(serveArgs({"--listen", "127.0.0.1:" + port, "--sync-listen", "127.0.0.1:0", "--db",
                             (dir / "s.db").string()}));
  // The socket is closed only after the run, since the port has to stay taken while the service
  // tries to bind it.
  close(busy);
  EXPECT_EQ(inUse.status, 1);
  EXPECT_NE(inUse.err.find("cannot listen on 127.0.0.1:" + port), std::string::npos) << inUse.err;

  // SQLite creates a missing file but not a missing folder, so this open fails.
  Outcome noFolder = run(serveArgs({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db",
                                "/no/such/folder/s.db"}));
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find("cannot open /no/such/folder/s.db"), std::string::npos) << noFolder.err;

  // libpq takes a host that starts with a slash as the folder of a Unix socket. No server listens
  // in this test's temporary folder, so connecting fails without relying on the network.
  Outcome noServer = run(serveArgs({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--pg",
                                "host=" + dir.path().string() + " port=1 connect_timeout=2"}));
  EXPECT_EQ(noServer.status, 1);
  EXPECT_NE(noServer.err.find("cannot connect to PostgreSQL"), std::string::npos) << noServer.err;
}

TEST_F(ServiceCommandTest, ServesLogsEachRequestAndAdminReadsTheStore) {
  std::string db = (dir / "service.db").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the child starts. The digest words come only from this file here, not from options.
  std::ofstream(dir / "settings.txt") << "MAIN_HOST=http://x\nDIGEST_P1=" << testKeys.p1
                                      << "\nDIGEST_P2=" << testKeys.p2 << "\nDIGEST_P3=" << testKeys.p3 << "\n";
  pid_t pid = spawn({"--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", db, "--settings",
                     (dir / "settings.txt").string()},
                    dir / "serve-out.txt", dir / "serve-err.txt");
  // The matches point into the string that was searched, so first has to outlive ports and stay
  // unchanged once the loop has ended.
  std::smatch ports;
  std::string first;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::regex line(R"(plenwick-service: main 127\.0\.0\.1:(\d+) sync 127\.0\.0\.1:(\d+)\n)");
  // The pattern ends in a newline, so a half-written line does not match and the loop reads the
  // file again, for up to ten seconds.
  while (!std::regex_search(first = slurp(dir / "serve-out.txt"), ports, line) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A match has three parts: the whole line and the two ports. After a failed search ports is
  // empty, and the message shows what the child printed.
  ASSERT_EQ(ports.size(), 3u) << first << slurp(dir / "serve-err.txt");
  std::string main = "http://127.0.0.1:" + ports[1].str(), syncUrl = "http://127.0.0.1:" + ports[2].str();

  std::string id = exchange(main + gatewayPath, "action=getNewID&playerName=Pad #1&deviceID=dev1&app=free").body;
  std::string b = exchange(main + gatewayPath, "action=getNewID&playerName=B&deviceID=dev2&app=free").body;
  std::string c = exchange(main + gatewayPath, "action=getNewID&playerName=C&deviceID=dev3&app=free").body;
  EXPECT_EQ(exchange(syncUrl + syncPath, R"(gcid=G:7&collection={"1011":2,"3211":1})").body, "ok");
  // These two bytes begin a three-byte UTF-8 character whose last byte is missing, so the name is
  // not valid text.
  EXPECT_EQ(exchange(main + gatewayPath, "action=getNewID&playerName=\xe3\x82&deviceID=d&app=free").status, 400);
  EXPECT_EQ(exchange(syncUrl + syncPath, R"(gcid=G:7&collection={"1013":1000000})").status, 400);
  // The log and the database are read only after the child has ended, so both are complete. The
  // status must be a normal exit with 0, which a process simply killed by the signal would not
  // give.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string log = slurp(dir / "serve-err.txt");
  EXPECT_NE(log.find("main 127.0.0.1 POST /solitaire/gateway.php action=getNewID status=200"), std::string::npos)
      << log;
  // The sync request has no action field, so the log shows "-" in its place.
  EXPECT_NE(log.find("sync 127.0.0.1 POST /solitaire/sync.php action=- status=200"), std::string::npos) << log;
  // a refusal says why
  EXPECT_NE(log.find(" status=400 bytes=49 reason=playerName is not UTF-8\n"), std::string::npos)
      << log;
  // The byte count is the length of the request's body: 20 for "gcid=G:7&collection=" and 16 for
  // the JSON make 36.
  EXPECT_NE(log.find(" status=400 bytes=36 reason=collection's count of card 1013 is out of range\n"),
            std::string::npos)
      << log;

  Outcome players = run({"admin", "--db", db, "players"});
  EXPECT_EQ(players.status, 0) << players.err;
  EXPECT_TRUE(players.out.starts_with(id + " name=\"Pad #1\" device=\"dev1\"")) << players.out;
  // The whole output is compared, so the refused sync request must have left nothing behind,
  // neither another collection nor a card 1013 in the listing after this one.
  EXPECT_EQ(run({"admin", "--db", db, "collections"}).out, "G:7\n");
  EXPECT_EQ(run({"admin", "--db", db, "collection", "G:7"}).out, "1011 2\n3211 1\n");

  // a replacement the device could live with, or a message that says what is wrong with it
  EXPECT_EQ(run({"admin", "--db", db, "replace", id, b}).status, 0);
  EXPECT_EQ(run({"admin", "--db", db, "replace", b, c}).status, 0);  // a chain: id -> b -> c
  // The chain now runs from id to b to c, so giving c the replacement b would close a loop.
  // Requests that the stored players rule out end with 1, and malformed commands end with 2.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"replace", "999", b}, 1, "replace: no player 999"},
      {{"replace", c, "999"}, 1, "replace: no player 999"},
      {{"replace", c, "1"}, 1, "NEWID 1 cannot be given"},
      {{"replace", c, c}, 1, "ID and NEWID are the same player"},
      {{"replace", c, b}, 1, "a cycle"},
      {{"replace", "abc", b}, 2, "replace: \"abc\" is no player id"},
      {{"replace", c}, 2, "replace wants ID NEWID"},
      {{"collection"}, 2, "collection wants one GCID"},
      {{"players", "x"}, 2, "players takes no arguments"},
      {{"drop"}, 2, "unknown admin command drop"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> args{"admin", "--db", db};
    args.insert(args.end(), k.args.begin(), k.args.end());
    Outcome r = run(args);
    EXPECT_EQ(r.status, k.status) << k.message;
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
  }
  // The refused commands must have changed nothing: id still points to b, and c, the end of the
  // chain, still has 0 for no replacement.
  std::string after = run({"admin", "--db", db, "players"}).out;
  EXPECT_NE(after.find(id + " name=\"Pad #1\" device=\"dev1\" app=\"free\" country=\"\" system=0 push=\"\" replaced_by=" + b),
            std::string::npos)
      << after;
  EXPECT_NE(after.find(c + " name=\"C\" device=\"dev3\" app=\"free\" country=\"\" system=0 push=\"\" replaced_by=0"),
            std::string::npos)
      << after;
}

}  // namespace
}  // namespace service::testing
