#include "modules/our-games/showcase.h"

#include <algorithm>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/online/service_probe.h"
#include "modules/online/service_request.h"
#include "modules/online_windows/window_kit.h"
#include "modules/rategame/rate_texts.h"
#include "modules/tamberlo/tamberlo.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::our_games {

namespace {

constexpr double kRequestDelay = 10;
constexpr std::size_t kListBytes = 512 * 1024;  // 297 entries of a few hundred bytes
constexpr std::size_t kIconBytes = 2 * 1024 * 1024;
constexpr double kWindowW = 801.6, kWindowH = 618, kOpenFromRight = 700, kEdgeGap = 10, kSlide = 300;
constexpr double kVeilAlpha = 0.9, kNameWidth = 180;
constexpr double kTitleSize = 42, kTitleY = -250;
constexpr double kGridW = 548, kGridH = 400, kGridY = -10, kIconSide = 147.75, kNameBelow = 95, kNameSize = 21;
constexpr double kArrowW = 64, kArrowH = 72, kArrowX = kGridW / 2 + 60, kTurn = 200;
constexpr double kButtonW = 205, kButtonH = 73, kButtonY = 245, kRefreshScale = 0.72, kCaptionSize = 23;
constexpr double kCaptionX = 20, kCaptionWidth = 124;  // right of the icon
constexpr double kSpin = 1000;
constexpr const char* kImages = "modules/our-games/images/";
const eng::Color kCream{0.965f, 0.906f, 0.784f, 1}, kGold{1, 0.827f, 0.42f, 1};

}  // namespace

Showcase::Showcase(AppContext& app, ShowcaseFacts facts)
    : app_(app), facts_(std::move(facts)), cache_(facts_.documents),
      lang_(rategame::windowLanguage(facts_.uiLanguage)) {}

Showcase::~Showcase() = default;

void Showcase::requestList(std::function<void(const std::optional<std::string>&)> onAnswer) {
  // seeded with the time in seconds before each list request
  std::mt19937 random(static_cast<std::uint32_t>(app_.now()));
  const std::string rand = std::to_string(std::uniform_int_distribution<int>(1, 100000000)(random));
  std::string body = online::formBody({{"app_name", facts_.appName},
                                       {"system", facts_.platform},
                                       {"adv_id", facts_.deviceIdNetwork},
                                       {"action", "get_banners"},
                                       {"rand", rand}});
  online::sendBoundedRequest(app_.http, online::serviceRequest(facts_.mainHost, kListPath, kListAgent, body, kListBytes),
                             kListBytes, std::move(onAnswer));
}

void Showcase::refreshAtStart() {
  online::probeService(app_.http, facts_.mainHost, [this] {
    app_.timers().performWithDelay(kRequestDelay, [this](const eng::TimerEvent&) {
      requestList([this](const std::optional<std::string>& answer) {
        if (!answer || !cache_.save(*answer)) return;
        if (auto list = parseList(*answer)) downloadIcons(*list);
      });
    });
  });
}

void Showcase::downloadIcons(const std::vector<GameEntry>& list) {
  std::error_code ec;
  std::filesystem::create_directories(facts_.caches, ec);
  for (const GameEntry& e : list) {
    const std::string name = e.image + ".png";
    if (e.image.empty() || !online::isPlainFileName(name)) continue;  // used only as a plain name
    if (std::filesystem::exists(facts_.caches / name, ec)) continue;
    eng::HttpRequest request{.method = "GET", .url = facts_.mainHost + "/games/" + name};
    request.maxAnswerBytes = kIconBytes;
    const std::string where = request.url;
    app_.http->download(std::move(request), facts_.caches, name,
                        [where](const eng::HttpResult& r) { online::answerText(r, where); });
  }
}

int Showcase::counter() {
  auto text = cache_.cached();
  auto list = text ? parseList(*text) : std::nullopt;
  if (!list) return 0;
  int count = 0;
  for (const GameEntry& e : *list) count += e.installed ? 0 : 1;
  return count;
}

std::vector<GameEntry> Showcase::currentList() {
  auto text = cache_.cached();
  auto list = text ? parseList(*text) : std::nullopt;
  return list && !list->empty() ? *list : builtInList();
}

void Showcase::show(eng::Group& group, const std::string& font) {
  group_ = std::static_pointer_cast<eng::Group>(group.shared_from_this());
  font_ = font;
  build(false);
}

std::string Showcase::iconFile(const GameEntry& e) const {
  std::error_code ec;
  const std::string name = e.image + ".png";
  if (!e.image.empty() && online::isPlainFileName(name) && std::filesystem::exists(facts_.caches / name, ec))
    return (facts_.caches / name).string();
  const std::string builtIn = "modules/our-games/games/" + name;
  double w = 0, h = 0;
  if (online::isPlainFileName(name) && app_.rt.images().size(builtIn, &w, &h)) return builtIn;
  return std::string(kImages) + "norvane-square.png";
}

void Showcase::build(bool open) {
  auto group = group_.lock();
  if (!group || group->isRemoved()) return;
  tamberlo::Display& display = app_.tamberlo->display();
  const ScreenFigures& s = app_.screen;
  targets_.clear();
  page_ = 1;
  open_ = true;
  app_.cur_app_state = AppState::Window;

  auto veilGroup = display.newGroup(group.get());
  veilGroup->name = "showcase veil";
  veil_ = veilGroup;
  online_windows::addVeil(app_, *veilGroup, 1, [this] {
    if (open_) slideOut();
  });
  veilGroup->alpha = open ? kVeilAlpha : 0;
  // where the veil shows: the band above the window (a mark for the dump; it takes no touch)
  auto uncovered = display.newRect(veilGroup.get(), s.W / 2, (s.H - kWindowH) / 4, 10, 10);
  uncovered->isVisible = false;
  targets_.push_back({"veil", uncovered});

  auto window = display.newGroup(group.get());
  window->name = "showcase window";
  window_ = window;
  window->y = s.H / 2;
  // 700 units from the right edge would leave the right arrow off every screen: the window stops
  // where it fits whole, against the right edge
  // where the screen is narrower than the window, it is centred, so both arrows show
  const double openX = s.W < kWindowW + 2 * kEdgeGap ? s.W / 2
                                                      : std::min(s.W - kOpenFromRight, s.W - kWindowW - kEdgeGap) + kWindowW / 2;
  window->x = open ? openX : s.W + kWindowW / 2;
  auto frame = display.newImageRect(window.get(), std::string(kImages) + "big-window.png", kWindowW, kWindowH);
  frame->addTouchListener([](eng::TouchEvent&) { return true; });  // the window swallows touches
  auto title = display.newText(window.get(), "NORVANE GAMES", 0, kTitleY, {font_, kTitleSize, 0, eng::TextAlign::Center});
  title->fill = kGold;
  const std::vector<GameEntry> list = currentList();
  buildGrid(*window, list);
  buildControls(*window);
  if (!open) {
    app_.rt.tweens().to(window, {{eng::Prop::X, openX}}, {.time = kSlide, .easing = eng::Easing::InOutCubic});
    app_.rt.tweens().to(veilGroup, {{eng::Prop::Alpha, kVeilAlpha}}, {.time = kSlide});
  }
}

void Showcase::buildGrid(eng::Group& window, const std::vector<GameEntry>& list) {
  tamberlo::Display& display = app_.tamberlo->display();
  auto area = display.newContainer(&window, kGridW, kGridH);
  area->y = kGridY;
  auto grid = display.newGroup(area.get());
  grid->x = -kGridW / 2;  // the grid's origin is the area's top-left corner
  grid->y = -kGridH / 2;
  grid_ = grid;
  entries_ = std::min(static_cast<int>(list.size()), kMaxEntries);
  pages_ = pageCount(entries_);
  for (int n = 1; n <= entries_; ++n) {
    const GameEntry& e = list[n - 1];
    const GridPlace at = gridPlace(n);
    auto cell = display.newGroup(grid.get());
    cell->x = at.x;
    cell->y = at.y;
    auto icon = display.newImageRect(cell.get(), iconFile(e), kIconSide, kIconSide);
    if (!icon) icon = display.newImageRect(cell.get(), std::string(kImages) + "norvane-square.png", kIconSide, kIconSide);
    auto name = display.newText(cell.get(), lang_ == "ru" ? e.nameRu : e.nameEn, 0, kNameBelow,
                                {font_, kNameSize, 0, eng::TextAlign::Center});
    name->fill = kCream;
    if (name->width() > kNameWidth) name->xScale = name->yScale = kNameWidth / name->width();
    if (e.installed) {
      icon->alpha = name->alpha = 0.5;
      display.newImageRect(cell.get(), std::string(kImages) + "galko.png", 45, 44);
    } else {
      auto badge = display.newImageRect(cell.get(), std::string(kImages) + "download.png", 53, 55);
      badge->x = kIconSide / 2 - 10;
      badge->y = -kIconSide / 2 + 10;
    }
    online_windows::onRelease(icon, [this, e] { openEntry(e); });
    targets_.push_back({"game " + std::to_string(n), icon});
  }
}

void Showcase::buildControls(eng::Group& window) {
  tamberlo::Display& display = app_.tamberlo->display();
  for (int side : {-1, 1}) {
    auto arrow = display.newImageRect(&window, std::string(kImages) + (side < 0 ? "arrow-to-left.png" : "arrow-to-right.png"),
                                      kArrowW, kArrowH);
    arrow->x = side * kArrowX;
    arrow->y = kGridY;
    online_windows::onRelease(arrow, [this, side] { turnPage(side); });
    targets_.push_back({side < 0 ? "left" : "right", arrow});
  }
  auto button = display.newGroup(&window);
  button->y = kButtonY;
  auto face = display.newImageRect(button.get(), std::string(kImages) + "button.png", kButtonW, kButtonH);
  auto icon = display.newImageRect(button.get(), std::string(kImages) + "refresh.png", 64, 64);
  icon->xScale = icon->yScale = kRefreshScale;
  icon->x = -kButtonW / 2 + 38;
  refreshIcon_ = icon;
  const std::string caption = lang_ == "ru" ? "ОБНОВИТЬ" : "REFRESH";
  for (int copy = 0; copy < 2; ++copy) {  // a black copy beneath as the shadow
    auto text = display.newText(button.get(), caption, kCaptionX + (copy == 0 ? 2 : 0), copy == 0 ? 2 : 0,
                                {font_, kCaptionSize, 0, eng::TextAlign::Center});
    if (text->width() > kCaptionWidth) text->xScale = text->yScale = kCaptionWidth / text->width();
    text->fill = copy == 0 ? eng::Color{0, 0, 0, 1} : kCream;
    text->alpha = copy == 0 ? 0.5 : 1;
  }
  online_windows::onRelease(face, [this] { refresh(); });
  targets_.push_back({"refresh", face});
}

void Showcase::turnPage(int delta) {
  const int page = std::clamp(page_ + delta, 1, pages_);
  if (page == page_) return;
  page_ = page;
  if (auto grid = grid_.lock())
    app_.rt.tweens().to(grid, {{eng::Prop::X, -kGridW / 2 - kGridW * (page_ - 1)}}, {.time = kTurn});
}

void Showcase::slideOut() {
  open_ = false;
  app_.cur_app_state = AppState::Menu;
  if (auto window = window_.lock())
    app_.rt.tweens().to(window, {{eng::Prop::X, app_.screen.W + kWindowW / 2}}, {.time = kSlide, .easing = eng::Easing::InOutCubic});
  if (auto veil = veil_.lock()) {
    // a closed window takes no touch: the veil stays in its group, hidden
    for (const auto& child : veil->children()) child->isHitTestable = false;
    app_.rt.tweens().to(veil, {{eng::Prop::Alpha, 0}}, {.time = kSlide, .onComplete = [](eng::DisplayObject& o) {
                                                        o.isVisible = false;
                                                      }});
  }
}

void Showcase::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  ++refreshes_;
  auto spinOnce = [this] {
    if (auto icon = refreshIcon_.lock()) {
      icon->rotation = 0;
      app_.rt.tweens().to(icon, {{eng::Prop::Rotation, 360}}, {.time = kSpin});
    }
  };
  spinOnce();
  spin_ = app_.timers().performWithDelay(kSpin, [spinOnce](const eng::TimerEvent&) { spinOnce(); }, 0);
  requestList([this](const std::optional<std::string>& answer) {
    if (answer) (void)cache_.save(*answer);  // a failure is logged; the shown list stays
    // new icons are not downloaded here: the next start brings them
    app_.timers().cancel(spin_);
    app_.rt.tweens().cancelAll();
    refreshing_ = false;
    auto veil = veil_.lock();
    auto window = window_.lock();
    if (veil) app_.tamberlo->display().remove(veil);
    if (window) app_.tamberlo->display().remove(window);
    if (veil && window) build(true);
  });
}

void Showcase::openEntry(const GameEntry& e) {
  const std::string link = facts_.platform == "android" ? e.android : e.ios;
  std::string body = online::formBody({{"action", "redirect_save"},
                                       {"app", e.yourAppId},
                                       {"adv_id", facts_.deviceIdNetwork},
                                       {"path", link},
                                       {"to_app", e.id}});
  online::sendBoundedRequest(app_.http, online::serviceRequest(facts_.mainHost, kListPath, kListAgent, body, 64), 64,
                             [](const std::optional<std::string>&) {});
  if (!online::isOpenableLink(link)) return;
  lastOpened_ = link;
  app_.rt.native().openURL(link);
}

eng::DumpValue Showcase::dump() const {
  eng::DumpValue targets = eng::DumpValue::array();
  for (const auto& [name, object] : targets_)
    if (auto d = online_windows::dumpTarget(name, object)) targets.push(std::move(*d));
  auto window = window_.lock();
  auto grid = grid_.lock();
  const bool idle = window && app_.rt.tweens().activeOn(window.get()).empty() &&
                    (!grid || app_.rt.tweens().activeOn(grid.get()).empty());
  return eng::DumpValue::object()
      .set("open", open_ && window && !window->isRemoved())
      .set("idle", idle)
      .set("page", page_)
      .set("pages", pages_)
      .set("entries", entries_)
      .set("refreshing", refreshing_)
      .set("refreshes", refreshes_)
      .set("targets", std::move(targets))
      .set("lastOpened", lastOpened_);
}

}  // namespace plenwick::our_games
