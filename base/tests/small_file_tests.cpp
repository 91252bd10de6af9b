// Small files are read only when they are regular files of a sane size (never blocking, never
// past the bound) and written whole or not at all.
#include "base/small_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/failure_log.h"

namespace plenwick {
namespace {

namespace fs = std::filesystem;

// A new folder for one test, deleted with all it holds when the object goes, so tests share no
// files and names() can be compared with an exact list.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "plenwick-small-file-XXXXXX").string();
    // mkdtemp replaces the X's in pattern with the name it made. Without a folder no test here can
    // run, so the program stops.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~Folder() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  // Finds the files by the prefix asideName gives them, since the time stamp after it is not known
  // to the test.
  std::vector<fs::path> setAside(const std::string& name) const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(path_))
      if (e.path().filename().string().starts_with(name + ".damaged-")) found.push_back(e.path());
    return found;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(path_)) found.push_back(e.path().filename().string());
    return found;
  }

 private:
  fs::path path_;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Something that is not a file of ours where one is expected.
struct NotAFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// Each maker puts one obstacle at the given path. The folder is not empty, so it has to be moved
// as a whole; the FIFO has no writer, so a blocking open would hang; /dev/zero never ends, so only
// the check of its kind stops a read.
const NotAFile kNotFiles[] = {
    {"aFolder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    {"aFifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
    {"aLinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    {"aFileOf200MiB", [](const fs::path& f) {
       std::ofstream(f) << "{}";
       fs::resize_file(f, 200u << 20);  // sparse: costs no disk
     }}};

class SmallFileNotAFile : public ::testing::TestWithParam<NotAFile> {
 protected:
  // The log belongs to the process, so entries of earlier tests would spoil the count of one
  // below.
  void SetUp() override { clearFailureLog(); }
  Folder dir;
};

TEST_P(SmallFileNotAFile, IsSetAsideWithOneLineAndTheNextWriteReplacesIt) {
  const fs::path file = dir / "preferences.json";
  GetParam().make(file);
  EXPECT_EQ(readSmallFile(file), std::nullopt);
  ASSERT_EQ(loggedFailures().size(), 1u);
  EXPECT_EQ(loggedFailures()[0].where, file.string());
  EXPECT_EQ(dir.setAside("preferences.json").size(), 1u) << "kept, under another name";
  // Looks at the link itself: for the link to /dev/zero a check that follows links would ask about
  // the device instead.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));

  // The read above has already freed the name, so this write finds nothing in its way.
  ASSERT_TRUE(writeFileAtomically(file, "{\"id\": 1}\n").ok());
  EXPECT_EQ(readSmallFile(file), "{\"id\": 1}\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallFileNotAFile, ::testing::ValuesIn(kNotFiles),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SmallFile, AMissingFileIsNothingAndSaysNothing) {
  clearFailureLog();
  Folder dir;
  EXPECT_EQ(readSmallFile(dir / "window.json"), std::nullopt);
  EXPECT_TRUE(loggedFailures().empty());
}

// With a bound of 64, the 64-byte file passes and leaves no entry, while the 65-byte one is
// refused by its size alone. The single entry is therefore the one for over.json.
TEST(SmallFile, AFileAtTheBoundIsReadAndOneByteMoreIsNot) {
  clearFailureLog();
  Folder dir;
  std::ofstream(dir / "at.json") << std::string(64, 'x');
  std::ofstream(dir / "over.json") << std::string(65, 'x');
  EXPECT_EQ(readSmallFile(dir / "at.json", 64), std::string(64, 'x'));
  EXPECT_EQ(readSmallFile(dir / "over.json", 64), std::nullopt);
  EXPECT_EQ(loggedFailures().size(), 1u);
}

TEST(SmallFile, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  Folder dir;
  const fs::path file = dir / "gameservice.json";
  ASSERT_TRUE(writeFileAtomically(file, "first").ok());
  ASSERT_TRUE(writeFileAtomically(file, "second").ok());
  EXPECT_EQ(contents(file), "second");
  // The exact list also shows that neither write left its ".tmp-" file, and that a regular file is
  // replaced without being set aside.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gameservice.json"});
}

// A disk that fills up half way through the write, made with a file-size limit in a child.
TEST(SmallFile, AWriteThatFailsHalfWayKeepsTheOldFileAndSaysWhy) {
  Folder dir;
  const fs::path file = dir / "gameservice.json";
  ASSERT_TRUE(writeFileAtomically(file, "old and whole").ok());
  // The size limit cannot be raised again by an ordinary process, so it is set in a child and the
  // parent goes on without it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    // Of the 10000 bytes the first write can take 4096; writeAll then tries the remaining 5904 and
    // gets an error, which becomes the "cannot write" reason.
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Result<void> written = writeFileAtomically(file, std::string(10000, 'n'));
    // The verdict travels as the exit status, 0 for the expected failure. _exit runs no
    // destructors, so the child does not delete the folder that the parent still looks into.
    _exit(!written.ok() && written.error().find("cannot write") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reported its failure";
  EXPECT_EQ(contents(file), "old and whole");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"gameservice.json"}) << "the cut-short copy is removed";
}

TEST(SmallFile, AWriteIntoAMissingFolderFails) {
  Folder dir;
  // Nothing creates the folder "no", so making the temporary file in it already fails.
  EXPECT_FALSE(writeFileAtomically(dir / "no" / "window.json", "{}").ok());
}

TEST(SmallFile, ACheckedWriteToAFullDeviceFails) {
  Folder dir;
  EXPECT_TRUE(writeFileChecked(dir / "dump.json", "{}").ok());
  EXPECT_EQ(contents(dir / "dump.json"), "{}");
  // Writes to /dev/full fail as on a full disk; the check is skipped on systems without that
  // device.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(writeFileChecked("/dev/full", "{}").ok());
  }
  // The length 9 is needed to keep the name whole: 3 letters, the NUL and 5 more. Made from the
  // literal alone, the string would end after "cut".
  EXPECT_FALSE(writeFileChecked(dir / std::string("cut\0short", 9), "{}").ok()) << "a NUL byte in the name";
}

TEST(SmallFile, AsideNamesCarryTheTimeAndNeverReplaceAFile) {
  Folder dir;
  const fs::path file = dir / "settings.db";
  const fs::path first = asideName(file, 1767225600);  // 2026-01-01 00:00:00 UTC
  EXPECT_EQ(first.filename(), "settings.db.damaged-20260101-000000");
  // Takes the first name, so that the same second asked for again has to give the "-2" one.
  std::ofstream(first) << "x";
  EXPECT_EQ(asideName(file, 1767225600).filename(), "settings.db.damaged-20260101-000000-2");
}

}  // namespace
}  // namespace plenwick
