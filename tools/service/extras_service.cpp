/*
 * Turns request bodies, paths and headers into answers, with no HTTP types in sight. The form
 * gateways choose a branch by the body's action field, check the fields that branch needs, and
 * then call the store; an action they don't know ends as a bad request. The promo-code branches
 * also check a digest before they reach the store. A StoreError from the store is caught in the
 * public method and becomes a storeFault answer. The support page is built from the query alone.
 */
#include "tools/service/extras_service.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include <ctime>

#include "tools/service/service_form.h"

namespace service {
namespace {

Answer ok(std::string body) { return {200, std::move(body)}; }
// The trailing underscore is needed because unsigned is a keyword.
Answer unsigned_() { return {403, "0", "the digest does not sign the request for its device"}; }

// CRYPTO_memcmp takes the same time wherever the bytes differ, so the timing doesn't tell how much
// of a digest was right. It reads the same length from both sides, hence the size test first.
bool sameDigest(const std::string& expected, const std::string& sent) {
  return expected.size() == sent.size() && CRYPTO_memcmp(expected.data(), sent.data(), sent.size()) == 0;
}

// Escapes a value for use in HTML text or a quoted attribute: a<b becomes a&lt;b. Each input
// character is handled once, so the ampersands it adds are not escaped again.
std::string html(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

ExtrasService::ExtrasService(ExtrasStore& store, DigestKeys keys, Clock clock)
    : store_(store), keys_(std::move(keys)), clock_(std::move(clock)) {
  // Calling an empty std::function throws, so the default Clock is replaced here by the system
  // time in seconds.
  if (!clock_) clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

// The caller passes as v the field its action is about: the platform for checkAvailability, the
// code for checkCode. With v AB, t 17 and app 3 the signed text is AB173, and the device goes in
// as an argument of its own. A malformed field gives false just as a wrong digest does, so both
// end as the same 403.
bool ExtrasService::signedBy(const FormFields& f, const std::string& v) {
  std::string device = f.rawOr("deviceID"), t = f.rawOr("t"), app = f.rawOr("app");
  if (!textFault("deviceID", device, {128, false}).empty() || !parseId(t) ||
      !textFault("app", app, {32, false}).empty())
    return false;
  return sameDigest(enhashdid(keys_, v + t + app, device), f.rawOr("hash"));
}

Answer ExtrasService::redeemGateway(std::string_view body) {
  FormFields f(body);
  const std::string action = f.rawOr("action");
  // The two helpers let a StoreError pass through; this is where it turns into an answer.
  try {
    if (action == "checkAvailability") return checkAvailability(f);
    if (action == "checkCode") return checkCode(f);
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
  return badRequest("unknown action");
}

// The platform is checked and signed but does not narrow the count, which covers all codes. A body
// of 0 with status 200 means no code is left, while a refused digest sends 0 with 403.
Answer ExtrasService::checkAvailability(const FormFields& f) {
  std::string platform = f.rawOr("p");
  if (auto why = textFault("p", platform, {16, false}); !why.empty()) return badRequest(why);
  if (!signedBy(f, platform)) return unsigned_();
  return ok(std::to_string(store_.redeemableCodes()));
}

// The digest is checked before the attempt is noted, so a wrongly signed request doesn't use up
// the allowance of the device it names.
Answer ExtrasService::checkCode(const FormFields& f) {
  std::string code = f.rawOr("code");
  if (auto why = textFault("code", code, {32, false}); !why.empty()) return badRequest(why);
  if (!signedBy(f, code)) return unsigned_();
  const std::string device = f.rawOr("deviceID");
  const std::int64_t now = clock_();
  // The check is noted before it is counted, so the count includes this one: with a limit of 10,
  // the tenth check in the hour goes on to redeem and the eleventh gets 429. Refused checks are
  // noted too, so a device that keeps trying stays over the limit.
  if (store_.noteCodeCheck(device, now, now - 3600) > kCodeChecksPerHour) return {429, "0", "more than " + std::to_string(kCodeChecksPerHour) + " code checks this hour"};
  // a used, used-up or unknown code is refused alike: the app only tells accepted from not
  return ok(store_.redeem(code, device) == RedeemOutcome::redeemed ? "1" : "0");
}

namespace {

// Whether the announcement is for the language ("" is for every language).
bool forLanguage(const std::string& languages, const std::string& lang) {
  if (languages.empty()) return true;
  // Commas around both sides make only whole entries match: in en,ru the language ru is found but
  // r is not. The list must have no spaces, since ru would not match in "en, ru".
  const std::string list = "," + languages + ",";
  return !lang.empty() && list.find("," + lang + ",") != std::string::npos;
}

// Goes by the name's ending alone and minds its case, so a.PNG is served as
// application/octet-stream.
std::string pictureType(const std::string& name) {
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

Answer ExtrasService::announcements(std::string_view body) {
  FormFields f(body);
  try {
    auto a = store_.currentAnnouncement();
    // Only the current announcement is considered: if it is for other languages the answer is an
    // empty body with status 200, not an older announcement.
    if (!a || !forLanguage(a->languages, f.rawOr("lang"))) return ok("");
    nlohmann::json j = {{"id", std::to_string(a->id)},   {"title", a->title},       {"text", a->text},
                        {"image", a->image},             {"button_text", a->button}, {"ios_link", a->iosLink},
                        {"android_link", a->androidLink}};
    return ok(j.dump());
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
}

Answer ExtrasService::announcementPicture(const std::string& path) {
  // Only the prefix's length is used, so the caller must pass a path that starts with it:
  // /announcements/a.png gives a.png. A path shorter than the prefix would make substr throw.
  const std::string name = path.substr(std::string(announcementPicturesPath).size());
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return {404, "error", "no such picture"};
  try {
    auto bytes = store_.announcementPicture(name);
    if (!bytes) return {404, "error", "no such picture"};
    return {200, std::move(*bytes), "", pictureType(name)};
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
}

Answer ExtrasService::gameList(std::string_view body) {
  FormFields f(body);
  const std::string action = f.rawOr("action");
  try {
    if (action == "get_banners") {
      // Made an array explicitly, so that an empty showcase is sent as [] and not as null.
      nlohmann::json list = nlohmann::json::array();
      for (const GameListEntry& g : store_.games())
        list.push_back({{"id", g.id}, {"your_app_id", g.id}, {"name_en", g.nameEn}, {"name_ru", g.nameRu},
                        {"image", g.image}, {"android", g.android}, {"ios", g.ios}});
      return ok(list.dump());
    }
    if (action == "redirect_save") {
      // The id only has to parse; it is not looked up among the games.
      auto toGame = parseId(f.rawOr("to_app"));
      const std::string device = f.rawOr("adv_id"), path = f.rawOr("path");
      if (!toGame) return badRequest("to_app is no game id");
      if (auto why = textFault("adv_id", device, {128, false}); !why.empty()) return badRequest(why);
      if (auto why = textFault("path", path, {512}); !why.empty()) return badRequest(why);
      store_.noteRedirect(device, *toGame, path);
      return ok("1");
    }
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
  return badRequest("unknown action");
}

Answer ExtrasService::gameIcon(const std::string& path) {
  std::string name = path.substr(std::string(gameIconsPath).size());
  // The ending is demanded here because it is cut off below: /games/abc.png asks the store for the
  // image abc.
  if (!name.ends_with(".png") || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return {404, "error", "no such icon"};
  try {
    auto bytes = store_.gameIcon(name.substr(0, name.size() - 4));
    if (!bytes) return {404, "error", "no such icon"};
    return {200, std::move(*bytes), "", "image/png"};
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
}

Answer ExtrasService::errorGateway(std::string_view body) {
  FormFields f(body);
  const std::string action = f.rawOr("action");
  try {
    if (action == "getErrorStatus") {
      // The flags go out as the numbers 1 and 0, not as JSON booleans.
      const ErrorFlags flags = store_.errorFlags();
      nlohmann::json j = {{"error", 0},
                          {"send_error_reports", flags.reportsIos ? 1 : 0},
                          {"send_error_reports_android", flags.reportsAndroid ? 1 : 0},
                          {"send_error_screenshots", flags.screenshots ? 1 : 0}};
      return ok(j.dump());
    }
    if (action == "logError") {
      const std::string json = f.rawOr("json");
      if (auto why = textFault("json", json, {256 * 1024, false, true}); !why.empty()) return badRequest(why);
      // Read once and used for both the stored report and the answer, so the app gets an id
      // exactly when the report was stored as waiting for a screenshot. That id comes back in the
      // id header of errorUpload.
      const bool screenshot = store_.errorFlags().screenshots;
      const std::int64_t id = store_.addErrorReport(json, screenshot);
      return ok(screenshot ? std::to_string(id) : "0");
    }
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
  return badRequest("unknown action");
}

Answer ExtrasService::errorUpload(const std::string& body, const std::map<std::string, std::string>& headers) {
  // The lookup minds case, so the caller must supply the header names in lower case; a missing one
  // reads as empty.
  auto header = [&](const char* name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  };
  auto id = parseId(header("id"));
  if (!id || header("action") != "upload_image") return badRequest("no upload id or action");
  // A JPEG starts with FF D8, and FF opens the next marker. Nothing after these three bytes is
  // examined.
  if (body.size() < 3 || body.compare(0, 3, "\xFF\xD8\xFF") != 0) return badRequest("the body is no JPEG");
  try {
    // With the SQLite store this 404 covers an unknown id, a report that wanted no screenshot and
    // one that already has it.
    if (!store_.attachScreenshot(*id, body)) return {404, "0", "no report waits for a screenshot with this id"};
    return ok("1");
  } catch (const StoreError& e) {
    return storeFault(e.what());
  }
}

Answer ExtrasService::supportPage(const std::map<std::string, std::string>& query) {
  auto value = [&](const char* name) {
    auto it = query.find(name);
    // Cuts before html() escapes, so an entity is never split; the limit counts bytes of the raw
    // value.
    return it == query.end() ? std::string() : it->second.substr(0, 128);
  };
  // Anything but exactly ru, a missing lang included, gives the English page.
  const bool ru = value("lang") == "ru";
  // Query values reach the page only through html(), while lang merely chooses between fixed
  // texts. The std::string around the first choice is needed because two plain literals can't be
  // joined with +.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"" + std::string(ru ? "ru" : "en") +
      "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
      "<title>Support</title></head><body>\n<h1>" +
      (ru ? "Поддержка" : "Support") + "</h1>\n<p>" +
      (ru ? "Расскажите, что не так, и мы ответим." : "Tell us what is wrong and we will answer.") +
      "</p>\n<p>game " + html(value("game")) + ", version " + html(value("version")) + ", device " +
      html(value("device_id")) + "</p>\n<p><a href=\"closewindow\">" + (ru ? "Закрыть" : "Close") +
      "</a></p>\n</body></html>\n";
  return {200, std::move(page), "", "text/html; charset=utf-8"};
}

}  // namespace service
