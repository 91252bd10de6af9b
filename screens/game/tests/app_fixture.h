#pragma once
// A real runtime over fake services and a real app context (settings, local database, utility
// library, sounds and translations) in a folder of its own, for tests of the game screen's parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/tests/fake_services.h"
#include "l10n/localisation.h"
#include "context/app_context.h"
#include "context/app_services_factory.h"
#include "engine/core/runtime.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::testing {

struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& prefix) {
    const auto* unit = ::testing::UnitTest::GetInstance();
    path = std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(unit->random_seed()) + "-" + unit->current_test_info()->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

struct AppFixture {
  TempFolder tmp;
  eng::testing::Engine engine;
  AppContext app{engine.rt};

  explicit AppFixture(const std::string& prefix) : tmp(prefix) {
    makeAppServices(app, {.documents = tmp.path.string()});
  }
};

}  // namespace plenwick::testing
