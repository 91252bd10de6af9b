/*
 * Fetches one announcement from the game service, keeps it in memory until the menu asks for it,
 * and builds the window that shows it. Control runs through callbacks: checkAnnouncement probes
 * the host, waits briefly and sends the request, saveAnnouncement turns the answer into current_
 * and starts the picture download, and show later builds the window from current_ and the picture
 * file, if that has arrived. newAnnouncement_ and shown_ are set once and not reset, which limits
 * a run to one window. Retired ids live in announces.db, while the day's silence goes to the app's
 * settings. The callbacks capture this, so the object must outlive them.
 */
#include "modules/announcement/announcement.h"

#include <nlohmann/json.hpp>

#include "modules/online/json_text.h"

#include <system_error>
#include <utility>

#include "base/failure_log.h"
#include "base/setting_value.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "engine/core/scroll_view.h"
#include "modules/announcement/announcement_language.h"
#include "modules/online/service_probe.h"
#include "modules/online/service_request.h"
#include "modules/online_windows/window_kit.h"
#include "modules/tamberlo/tamberlo.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::announcement {

namespace {

constexpr double kRequestDelay = 10;                 // ms after the probe answered
constexpr std::size_t kAnswerBytes = 64 * 1024;      // a title, a text and four short fields
constexpr std::size_t kPictureBytes = 8 * 1024 * 1024;
constexpr double kWindowW = 891, kWindowH = 686;
constexpr double kTitleSize = 40, kTitleTop = 34, kWrap = 750;
constexpr double kScrollTop = 100, kScrollH = 460, kTextGap = 19, kTextSize = 25, kHandOver = 10;
constexpr double kButtonW = 205, kButtonH = 73, kButtonLabel = 30, kBottomRow = 58;
constexpr double kTickW = 33, kTickH = 35, kTickLeft = 70, kTickLabel = 20;
constexpr double kCloseSide = 60, kVeilAlpha = 0.5, kFadeIn = 700, kFadeOut = 350;
const eng::Color kCream{0.965f, 0.906f, 0.784f, 1}, kGold{1, 0.827f, 0.42f, 1};
constexpr const char* kImages = "modules/announcement/images/";

std::string systemName(const std::string& platform) {
  if (platform == "android") return "Android";
  if (platform == "ios") return "iOS";
  if (platform == "macos") return "macOS";
  if (platform == "win32") return "Windows";
  return "Linux";
}

}  // namespace

Announcement::Announcement(AppContext& app, AnnouncementFacts facts) : app_(app), facts_(std::move(facts)) {
  eng::DbResult<eng::Database> opened = eng::openWithSchema(
      facts_.documents / "announces.db",
      {"CREATE TABLE IF NOT EXISTS settings (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, value TEXT)"});
  if (opened.ok())
    db_ = std::move(opened).value();
  else
    logFailure("announces.db", opened.error().text);  // a closed connection: banners are not kept
}

// Defined here because scroll_ is a unique_ptr to a type the header only declares; deleting it
// needs the full eng::ScrollView.
Announcement::~Announcement() = default;

// Nothing comes back for a missing name, a failed query or a value that is not text, so callers
// see all three as not set. Ordering by id makes the oldest row win if a name occurs twice.
std::optional<std::string> Announcement::getSettingBanner(const std::string& name) {
  auto rows = db_.query("SELECT value FROM settings WHERE name = ?1 ORDER BY id LIMIT 1", name).valueOr({});
  if (rows.empty()) return std::nullopt;
  const auto* text = std::get_if<std::string>(&rows[0][0]);
  return text ? std::optional(*text) : std::nullopt;
}

// The table has no unique key on name, so the query decides between insert and update; inserting
// without it would add a second row, and getSettingBanner would go on reading the first.
void Announcement::setSettingBanner(const std::string& name, const std::string& value) {
  const eng::DbResult<void> written = db_.query("SELECT 1 FROM settings WHERE name = ?1", name).valueOr({}).empty()
                                          ? db_.exec("INSERT INTO settings (name, value) VALUES (?1, ?2)", name, value)
                                          : db_.exec("UPDATE settings SET value = ?2 WHERE name = ?1", name, value);
  if (!written.ok()) logFailure("announces.db", written.error().text);
}

void Announcement::checkAnnouncement() {
  online::probeService(app_.http, facts_.mainHost, [this] {
    // the locale may have changed since the module was loaded
    lang_ = announcementLanguage(facts_.locale);
    // The body is built inside the timer, from the lang_ set just before; lang_ is kept because
    // the tick box's label is later looked up in the language the announcement was asked in.
    app_.timers().performWithDelay(kRequestDelay, [this](const eng::TimerEvent&) {
      std::string body = online::formBody(
          {{"app_name", facts_.appName}, {"system", systemName(facts_.platform)}, {"lang", lang_}});
      online::sendBoundedRequest(
          app_.http, online::serviceRequest(facts_.mainHost, kAnnouncementPath, kAnnouncementAgent, body, kAnswerBytes),
          kAnswerBytes, [this](const std::optional<std::string>& answer) { saveAnnouncement(answer); });
    });
  });
}

void Announcement::saveAnnouncement(const std::optional<std::string>& answer) {
  // The first accepted announcement stays for the whole run; a later answer must not replace
  // current_, because an open window still reads it when its link is followed.
  if (!answer || newAnnouncement_) return;
  const nlohmann::json j = nlohmann::json::parse(*answer, nullptr, false);
  if (!j.is_object() || online::jsonText(j, "id").empty()) return;
  const std::string id = online::jsonText(j, "id");
  if (getSettingBanner(id) == "1") return;  // its link was followed: retired on this device
  current_ = {id,
              online::jsonText(j, "title"),
              online::jsonText(j, "text"),
              online::jsonText(j, "image"),
              online::jsonText(j, "button_text"),
              online::jsonText(j, "ios_link"),
              online::jsonText(j, "android_link")};
  // Waiting begins before the picture is there: show may run while it is still loading, and then
  // leaves it out.
  newAnnouncement_ = true;
  downloadPicture();
}

void Announcement::downloadPicture() {
  const std::string& image = current_.image;
  if (image.empty() || !app_.http) return;
  // The name comes from the service and becomes part of both a cache path and a URL, so it has to
  // be a plain file name. Clearing a refused one also keeps buildContent from looking for that
  // file.
  if (!online::isPlainFileName(image)) {
    logFailure(facts_.mainHost + kAnnouncementPath, "picture name \"" + image + "\" is no plain file name; not downloaded");
    current_.image.clear();
    return;
  }
  std::error_code ec;
  // A file of that name counts as the same picture, so a changed picture is fetched only under a
  // new name.
  if (std::filesystem::exists(facts_.caches / image, ec)) return;
  std::filesystem::create_directories(facts_.caches, ec);
  eng::HttpRequest request{.method = "GET", .url = facts_.mainHost + "/announcements/" + image};
  request.maxAnswerBytes = kPictureBytes;
  const std::string where = request.url;
  app_.http->download(std::move(request), facts_.caches, image, [where](const eng::HttpResult& r) {
    online::answerText(r, where);  // a failure is only logged
  });
}

// Every platform except Android takes the iOS link, desktops too. An empty result means no button
// and no touchable picture.
std::string Announcement::platformLink() const {
  return facts_.platform == "android" ? current_.androidLink : current_.iosLink;
}

void Announcement::show(eng::Group& group, const std::string& font) {
  if (!waiting()) return;
  shown_ = true;
  app_.cur_app_state = AppState::Window;
  tamberlo::Display& display = app_.tamberlo->display();
  auto window = display.newGroup(&group);
  window->name = "announcement window";
  window_ = window;
  // the group is centred on the screen and may be scaled: the veil covers the screen in its units
  const double scale = group.xScale > 0 ? group.xScale : 1;
  auto veil = display.newRect(window.get(), 0, 0, app_.screen.W / scale + 2, app_.screen.H / scale + 2);
  veil->fill = {0, 0, 0, 1};
  veil->alpha = kVeilAlpha;
  veil->addTouchListener([](eng::TouchEvent&) { return true; });
  veil->addTapListener([](eng::TapEvent&) { return true; });
  display.newImageRect(window.get(), kImages + std::string("big-window") + ".png", kWindowW, kWindowH);
  auto title = display.newText(window.get(), current_.title, 0, -kWindowH / 2 + kTitleTop,
                               {font, kTitleSize, kWrap, eng::TextAlign::Center});
  title->anchorY = 0;
  title->fill = kGold;
  buildContent(*window, font);
  buildBottomRow(*window, font);
  const eng::Point cross = online_windows::closeCrossOffset(kWindowW, kWindowH);
  auto close = online_windows::addTapArea(app_, *window, cross.x, cross.y, kCloseSide, kCloseSide);
  closeArea_ = close;
  online_windows::onRelease(close, [this] { this->close(); });
  online_windows::fadeIn(app_, window, kFadeIn);
}

// Puts the picture, if there is one, and the text below it into a scroll area 750 wide and 460
// high whose top is at y -343 + 100 = -243. Positions inside start from the content's top left
// corner, hence the zero anchors.
void Announcement::buildContent(eng::Group& window, const std::string& font) {
  scroll_ = std::make_unique<eng::ScrollView>(app_.rt, window, -kWrap / 2, -kWindowH / 2 + kScrollTop,
                                              eng::ScrollViewParams{.width = kWrap, .height = kScrollH,
                                                                    .handOverDistance = kHandOver});
  eng::Group& content = scroll_->content();
  double textTop = 0;
  std::error_code ec;
  const std::filesystem::path file = facts_.caches / current_.image;
  if (!current_.image.empty() && std::filesystem::exists(file, ec)) {
    // a picture that does not decode is left out
    if (auto picture = app_.tamberlo->display().newImage(&content, file.string()); picture && picture->width() > 0) {
      picture->anchorX = picture->anchorY = 0;
      // Both axes take the same factor, so the proportions stay: a picture of 1500 by 800 gets 750
      // / 1500 = 0.5, shows 400 high and puts the text at 400 + 19 = 419.
      picture->xScale = picture->yScale = kWrap / picture->width();
      picture_ = picture;
      textTop = picture->height() * picture->yScale + kTextGap;
      if (!platformLink().empty()) {
        eng::ScrollView* scroll = scroll_.get();
        picture->addTouchListener([this, scroll](eng::TouchEvent& e) {
          // Asked before the phase is looked at: once the scroll view has taken the touch, its end
          // must not open the link.
          if (scroll->takeFocusIfMoved(e)) return true;
          if (e.phase == eng::Phase::Ended) followLink();
          return true;
        });
      }
    }
  }
  auto text = app_.tamberlo->display().newText(&content, current_.text, 0, textTop,
                                               {font, kTextSize, kWrap, eng::TextAlign::Left});
  text->anchorX = text->anchorY = 0;
  text->fill = kCream;
}

void Announcement::buildBottomRow(eng::Group& window, const std::string& font) {
  tamberlo::Display& display = app_.tamberlo->display();
  const double rowY = kWindowH / 2 - kBottomRow;
  if (!current_.buttonText.empty() && !platformLink().empty()) {
    auto group = display.newGroup(&window);
    group->y = rowY;
    auto face = display.newImageRect(group.get(), kImages + std::string("button") + ".png", kButtonW,
                                     kButtonH);
    auto label = display.newText(group.get(), current_.buttonText, 0, -2, {font, kButtonLabel, 0, eng::TextAlign::Center});
    label->fill = kCream;
    button_ = face;
    online_windows::attachPress(app_, face, group, [this] { followLink(); });
  }
  const double boxX = -kWindowW / 2 + kTickLeft;
  for (bool full : {false, true}) {
    auto box = display.newImageRect(&window, kImages + std::string(full ? "purchased" : "not-purchased") + ".png",
                                    kTickW, kTickH);
    box->x = boxX;
    box->y = rowY;
    box->isVisible = !full;  // the box always starts empty
    (full ? tickFull_ : tickEmpty_) = box;
  }
  auto label = display.newText(&window, noMoreTodayLabel(lang_), boxX + kTickW, rowY, {font, kTickLabel, 0, eng::TextAlign::Left});
  label->anchorX = 0;
  label->fill = kCream;
  const double areaW = kTickW + 12 + label->width();
  // The area is placed by its centre, so half its width is added to the box's left edge. With a
  // label 200 wide, areaW is 33 + 12 + 200 = 245 and x is -375.5 - 16.5 + 122.5 = -269.5.
  auto area = online_windows::addTapArea(app_, window, boxX - kTickW / 2 + areaW / 2, rowY, areaW, kTickH + 20);
  tick_ = area;
  ticked_ = false;
  online_windows::onRelease(area, [this] { toggleTick(); });
}

// Retires the announcement before the link is checked, so it is not offered again even when the
// link is refused. Nothing here closes the window.
void Announcement::followLink() {
  setSettingBanner(current_.id, "1");
  const std::string link = platformLink();
  if (!online::isOpenableLink(link)) return;
  lastOpened_ = link;
  app_.rt.native().openURL(link);
}

void Announcement::toggleTick() {
  ticked_ = !ticked_;
  // Written at each tap, not on closing: a tick stores today's local day, such as 2024-3-7, and
  // taking it back stores 0.
  app_.settings().set("doNotShowAnnounces", ticked_ ? dayText(app_.now()) : std::string("0"));
  if (auto e = tickEmpty_.lock()) e->isVisible = !ticked_;
  if (auto f = tickFull_.lock()) f->isVisible = ticked_;
}

// Hands the app state back to the menu at once, while the window is still fading. Dropping window_
// keeps a second call from starting another fade and makes dump report the window as closed, with
// no tap targets.
void Announcement::close() {
  app_.cur_app_state = AppState::Menu;
  if (auto window = window_.lock()) online_windows::fadeOutAndRemove(app_, window, kFadeOut);
  window_.reset();
}

eng::DumpValue Announcement::dump() const {
  eng::DumpValue targets = eng::DumpValue::array();
  for (const auto& [name, object] : {std::pair{"picture", picture_}, {"button", button_}, {"tick", tick_}, {"close", closeArea_}})
    if (window_.lock())
      if (auto d = online_windows::dumpTarget(name, object)) targets.push(std::move(*d));
  auto window = window_.lock();
  return eng::DumpValue::object()
      .set("waiting", waiting())
      .set("open", window && !window->isRemoved())
      .set("id", current_.id)
      .set("lang", lang_)
      .set("ticked", ticked_)
      .set("targets", std::move(targets))
      .set("lastOpened", lastOpened_);
}

}  // namespace plenwick::announcement
