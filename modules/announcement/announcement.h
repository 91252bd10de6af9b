#pragma once
// Announcements (`announcement`): the game service publishes one at a time; the app fetches it at
// start-up and the menu shows it once, over itself. Following its link retires it on this device
// for good (announces.db); "No more for today" silences announcements until midnight.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "context/app_context.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"
#include "engine/data/database.h"

namespace eng {
class ScrollView;
}

namespace plenwick::announcement {

inline constexpr const char* kAnnouncementPath = "/announcements.php";
inline constexpr const char* kAnnouncementAgent = "Collector Network Agent/1.00";

struct AnnouncementFacts {
  std::string mainHost;
  std::string platform;  // android, ios, ...
  std::string locale;    // the interface language as the platform names it
  std::string appName;
  std::filesystem::path documents, caches;
};

struct AnnouncementRecord {
  std::string id, title, text, image, buttonText, iosLink, androidLink;
};

class Announcement {
 public:
  Announcement(AppContext& app, AnnouncementFacts facts);
  ~Announcement();

  // The probe, then the request; its answer makes the announcement waiting.
  void checkAnnouncement();
  // Whether an announcement waits to be shown (at most one window a run).
  bool waiting() const { return newAnnouncement_ && !shown_; }
  // The window in group, which the caller centred on the screen.
  void show(eng::Group& group, const std::string& font);
  eng::DumpValue dump() const;

  std::optional<std::string> getSettingBanner(const std::string& name);
  void setSettingBanner(const std::string& name, const std::string& value);

 private:
  void saveAnnouncement(const std::optional<std::string>& answer);
  void downloadPicture();
  std::string platformLink() const;
  void buildContent(eng::Group& window, const std::string& font);
  void buildBottomRow(eng::Group& window, const std::string& font);
  void followLink();
  void toggleTick();
  void close();

  AppContext& app_;
  AnnouncementFacts facts_;
  eng::Database db_;
  bool newAnnouncement_ = false;
  bool shown_ = false;
  AnnouncementRecord current_;
  std::string lang_;
  std::weak_ptr<eng::Group> window_;
  std::unique_ptr<eng::ScrollView> scroll_;
  std::weak_ptr<eng::DisplayObject> picture_, button_, tick_, closeArea_, tickEmpty_, tickFull_;
  bool ticked_ = false;
  std::string lastOpened_;
};

}  // namespace plenwick::announcement
