#pragma once
// The game's windows module: the window that asks, once per installation on iOS, whether the
// game may send notifications. The main menu opens it.
#include <functional>
#include <memory>

#include "engine/core/display.h"
#include "context/app_context.h"
#include "engine/core/dump_value.h"

namespace plenwick {

// The platform's push-notification service, as far as the window needs it.
class PushService {
 public:
  virtual ~PushService() = default;
  // Asks the platform to register the device for notifications.
  virtual void registerForNotifications() = 0;
  // Calls `fn` at the next notification event only, then stops listening.
  virtual void onceOnNotification(std::function<void()> fn) = 0;
};

class Popups {
 public:
  // `push` may be null where the service is not loaded; `updatePushToken` refreshes the
  // stored push token once the platform reports its first notification after the player agreed.
  Popups(AppContext& app, PushService* push, std::function<void()> updatePushToken);
  ~Popups();
  Popups(const Popups&) = delete;
  Popups& operator=(const Popups&) = delete;

  // Shows the window in `parent` (the stage without one), only on iOS, only while
  // "allow_notifications_request" of the game database is not 1 and no such window is open.
  void allowNotifications(eng::Group* parent = nullptr);

  // The open window, or null.
  std::shared_ptr<eng::Group> window() const;
  std::shared_ptr<eng::DisplayObject> greenButton() const { return green_.lock(); }
  std::shared_ptr<eng::DisplayObject> closeButton() const { return close_.lock(); }
  // Whether the window is open, its opacity, whether its dark layer still swallows touches.
  eng::DumpValue dump() const;

 private:
  void buildSuits(eng::Group& w, double cx, double cy);
  void buildTitle(eng::Group& w, double cx, double cy);
  void buildPanel(eng::Group& w, double cx, double cy);
  void buildGreenButton(eng::Group& w, double cx, double cy);
  void buildCloseButton(eng::Group& w, double cx, double cy);
  bool onButtonTouch(eng::TouchEvent& e, bool agreed, const std::shared_ptr<eng::DisplayObject>& pushed);
  void answer(bool agreed);
  void fadeOutAndRemove();

  AppContext& app_;
  PushService* push_;
  std::function<void()> updatePushToken_;
  std::weak_ptr<eng::Group> window_;
  std::weak_ptr<eng::DisplayObject> dark_, green_, close_;
  bool answered_ = false;
};

}  // namespace plenwick
