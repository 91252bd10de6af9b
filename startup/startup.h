#pragma once
// The start-up sequence: globals, stores, texts, art and sounds, then the saved game at once or
// the intro followed by the main menu. It runs once per process.
#include <memory>

#include "context/app_context.h"
#include "engine/core/dump_value.h"
#include "startup/online_extras.h"
#include "startup/online_modules.h"

namespace eng {
class Group;
class Preferences;
class Runtime;
}  // namespace eng

namespace plenwick {

class PlatformGameService;
namespace collection {
class CollectionSettings;
}

class App {
 public:
  App(eng::Runtime& runtime, eng::Preferences& preferences);
  ~App();
  // The hosts and push token of this run; before start().
  void setOnlineOptions(OnlineOptions options) { onlineOptions_ = std::move(options); }
  void start();
  // Ends the run: every scene is taken down, so what the one showing still had to write
  // (a move made a moment ago) is written first.
  void stop();

  AppContext& context() { return app_; }
  PlatformGameService& gameService() { return *gameService_; }
  // Work of the online modules still running off the event thread (a synced collection being
  // written), for the automation's settle.
  int onlineWork() const { return online_ && online_->busy() ? 1 : 0; }
  // The globals as the automation's dump shows them.
  eng::DumpValue dumpGlobals() const;

 private:
  // the steps of start(), in their order
  void makeRootGroups();
  void setGlobals();
  void makeDeckTable();
  void readPlayerValues();
  void registerScenes();
  void startOnlineModules();
  void prepareGameServiceLogin();
  void fastResumeOrIntro();

  eng::Preferences& preferences_;
  AppContext app_;
  std::unique_ptr<PlatformGameService> gameService_;
  std::shared_ptr<eng::Group> introGroup_;
  std::unique_ptr<collection::CollectionSettings> collectionSettings_;
  OnlineOptions onlineOptions_;
  std::unique_ptr<OnlineModules> online_;
  std::unique_ptr<OnlineExtras> onlineExtras_;  // the rating prompt and the other extras of the menu
};

}  // namespace plenwick
