#pragma once
// A test's connection to a database file; a file that cannot be opened fails the test and
// gives a closed connection, whose statements all fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/data/database.h"

namespace eng::testing {

inline Database openDatabase(const std::filesystem::path& file) {
  DbResult<Database> opened = Database::open(file);
  EXPECT_TRUE(opened.ok()) << file << ": " << opened.error().text;
  return std::move(opened).valueOr(Database());
}

}  // namespace eng::testing
