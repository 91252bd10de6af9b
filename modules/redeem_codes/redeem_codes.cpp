/*
 * Builds the promo code button and its coupon, and turns the player's input and the service's
 * answers into form changes. A press on the button opens the coupon with its entry form. Edits of
 * an invisible text field are mirrored on a visible display, and the displayed text is what gets
 * sent. An answer to a sent code swaps the entry form for a result form inside the same window.
 * formName_ records which form is up, and late answers are checked against it. Screen objects are
 * held by weak pointers, so their groups decide how long they live.
 */
#include "modules/redeem_codes/redeem_codes.h"

#include <map>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/text_field.h"
#include "modules/online/service_probe.h"
#include "modules/online/service_request.h"
#include "modules/online_windows/window_kit.h"
#include "modules/redeem_codes/code_text.h"
#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/tamberlo.h"
#include "modules/tamberlo/text_breaker.h"

namespace plenwick::redeem_codes {

namespace {

constexpr const char* kFont = "PTSansCaptionBold";  // the module's own typeface on every platform
constexpr const char* kFolder = "modules/redeem-codes/";
constexpr std::size_t kAnswerBytes = 32;            // a number
constexpr double kButtonW = 160, kButtonH = 164;
constexpr double kCouponW = 432, kCouponH = 631;
constexpr double kVeilAlpha = 0.8, kFade = 300;
// 370 of the coupon's 432 units leave 31 free on each side of a caption.
constexpr double kCaptionWidth = 370, kWordSpacing = 3.5;
// Offsets from the coupon's centre; negative values lie towards its top.
constexpr double kEntryCaptionY = -165, kResultCaptionY = 95, kIconY = -75, kIconSide = 149;
constexpr double kCodeSize = 59, kCodeAreaW = 400, kCodeAreaH = 150;
constexpr double kRedeemY = 185, kRedeemW = 270, kRedeemH = 109, kRedeemLabelSize = 39;
constexpr double kCloseSide = 68, kCloseInset = 40;
constexpr double kOffScreen = -10000;  // the hidden field that takes the keyboard

// addCaption picks a look by form index, so the rows of the table below must stay in the order of
// the 0, 1 and 2 its callers pass.
struct CaptionLook {
  double size;
  tamberlo::Rgba255 color;
  double lineHeight;
};
// entry, accepted, refused
constexpr CaptionLook kCaptions[3] = {{49, {45, 97, 84}, 43}, {42, {97, 106, 23}, 44}, {43, {165, 13, 25}, 44}};

// The reference points into a static table, so it outlives the call. A key missing from the chosen
// table makes at() throw, so a new key belongs in both.
const std::string& text(const std::string& lang, const std::string& key) {
  using Table = std::map<std::string, std::string>;
  static const Table en{{"enter_promocode", "ENTER PROMO CODE"},
                        {"redeem", "REDEEM"},
                        {"promocode_redeemed", "PROMO CODE REDEEMED!"},
                        {"wrong_promocode", "WRONG PROMO CODE"}};
  static const Table ru{{"enter_promocode", "ВВЕДИТЕ ПРОМОКОД"},
                        {"redeem", "ПОГАСИТЬ"},
                        {"promocode_redeemed", "ПРОМОКОД УСПЕШНО ПОГАШЕН!"},
                        {"wrong_promocode", "НЕВЕРНЫЙ ПРОМОКОД"}};
  return (lang == "ru" ? ru : en).at(key);
}

// The prefix test takes "ru" and "ru-RU" alike, while the language's own name must match whole.
// Case counts: "RU" gives "en".
std::string moduleLanguage(const std::string& uiLanguage) {
  return uiLanguage.rfind("ru", 0) == 0 || uiLanguage == "Русский" || uiLanguage == "русский" ? "ru" : "en";
}

// Shifts only the bytes A to Z, so the result does not depend on the locale and the bytes of
// non-Latin UTF-8 letters pass unchanged.
std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string picture(const AppContext&, const std::string& name) { return kFolder + name + ".png"; }

}  // namespace

// lang_ reads the member facts_, since the parameter has already been moved from. This relies on
// the class declaring facts_ before lang_: members are initialised in declaration order.
RedeemCodes::RedeemCodes(AppContext& app, RedeemFacts facts)
    : app_(app), facts_(std::move(facts)), lang_(moduleLanguage(facts_.uiLanguage)) {}

// Defined here because the header only forward-declares eng::TextField, and unique_ptr needs the
// complete type to delete it.
RedeemCodes::~RedeemCodes() = default;

eng::HttpRequest RedeemCodes::request(const std::string& action, const std::string& signedValue,
                                      const std::string& extraName, const std::string& extraValue) {
  // one time for the digest and the field
  const std::string t = std::to_string(app_.now());
  // The digest input is the signed value, the time and the app ID joined without separators:
  // "AB12C", 50 and "app7" give "AB12C50app7". Both callers pass the same text as signedValue and
  // extraValue, so the value that was hashed is also the one sent.
  return online::serviceRequest(
      facts_.mainHost, kRedeemPath, kRedeemAgent,
      online::formBody({{"action", action},
                        {"hash", online::enhashdid(facts_.digest, signedValue + t + facts_.appID, facts_.deviceIdNetwork)},
                        {"deviceID", facts_.deviceIdNetwork},
                        {"t", t},
                        {"app", facts_.appID},
                        {extraName, extraValue}}),
      kAnswerBytes);
}

// Without an app ID, or when the answer is absent, not a number or below 1, the button stays at
// alpha 0 and available_ stays false.
void RedeemCodes::show(eng::Group& parent, double x, double y, eng::Group& windowLayer) {
  available_ = false;
  auto button = app_.tamberlo->display().newImageRect(&parent, picture(app_, "promocode-" + lang_), kButtonW, kButtonH);
  if (!button) return;
  button->name = "promo-code button";
  button->anchorY = 0;
  button->x = x;
  // below a notch: a button under it could not be tapped
  button->y = y + app_.rt.safeAreaContent().top;
  button->alpha = 0;
  button_ = button;
  // The press handler holds the layer weakly, so the button does not keep it alive.
  // shared_from_this requires that a shared_ptr already owns the layer.
  std::weak_ptr<eng::Group> layer = std::static_pointer_cast<eng::Group>(windowLayer.shared_from_this());
  online_windows::attachPress(app_, button, button, [this, layer] {
    if (auto l = layer.lock(); l && !l->isRemoved()) showPopup(*l);
  });
  if (facts_.appID.empty()) return;
  const std::string platform = lowerAscii(facts_.platform);
  std::weak_ptr<eng::DisplayObject> weakButton = button;
  online::sendBoundedRequest(app_.http, request("checkAvailability", platform, "p", platform), kAnswerBytes,
                             [this, weakButton](const std::optional<std::string>& answer) {
                               // An answer of "1" or more reveals the button, "0" does not. The
                               // button may have been removed while the request was under way,
                               // hence the second lock.
                               auto number = answer ? online::wholeNumber(*answer) : std::nullopt;
                               auto shown = weakButton.lock();
                               if (!number || *number < 1 || !shown || shown->isRemoved()) return;
                               shown->alpha = 1;
                               available_ = true;
                             });
}

void RedeemCodes::showPopup(eng::Group& layer) {
  // Closing first means that the members below describe one coupon at a time; an earlier one may
  // still be fading out.
  closePopup();
  tamberlo::Display& display = app_.tamberlo->display();
  auto popup = display.newGroup(&layer);
  popup->name = "coupon popup";
  popup_ = popup;
  // nothing behind is touched until the coupon is in
  auto blocker = online_windows::addVeil(app_, *popup, 0);
  online_windows::addVeil(app_, *popup, kVeilAlpha);
  auto window = display.newGroup(popup.get());
  window->x = app_.screen.W / 2;
  window->y = app_.screen.H / 2;
  // Must be set before buildEntryForm, because newForm finds its parent through window_.
  window_ = window;

  // The limit of 64 leaves room beyond the five characters of a code, so it is onEdited that
  // refuses a sixth.
  field_ = std::make_unique<eng::TextField>(app_.rt, window.get(), kOffScreen, kOffScreen,
                                            eng::TextFieldStyle{.maxLength = 64});
  field_->view()->isVisible = false;
  field_->onEdited = [this](const std::string& t) { onEdited(t); };
  field_->onSubmitted = [this](const std::string&) { field_->blur(); };
  buildEntryForm();

  auto close = display.newImageRect(window.get(), picture(app_, "close-btn"), kCloseSide, kCloseSide);
  // Positions count from the window's centre: x is 432 / 2 - 40 = 176 and y is -631 / 2 + 40 =
  // -275.5, the top right corner.
  close->x = kCouponW / 2 - kCloseInset;
  close->y = -kCouponH / 2 + kCloseInset;
  closeButton_ = close;
  online_windows::attachPress(app_, close, close, [this] { closePopup(); });

  std::weak_ptr<eng::DisplayObject> weakBlocker = blocker;
  popup->alpha = 0;
  // Veil and window are children of the popup, so one tween fades both in. The blocker is held
  // weakly because the coupon may be gone before the fade ends.
  app_.rt.tweens().to(popup, {{eng::Prop::Alpha, 1}}, {.time = kFade, .onComplete = [this, weakBlocker](eng::DisplayObject&) {
                                                         if (auto b = weakBlocker.lock()) app_.tamberlo->display().remove(b);
                                                       }});
}

// Replaces the current form while the window, its hidden field and the close button stay. Needs an
// open window, and formName_ must already be set because the group's name is made from it.
std::shared_ptr<eng::Group> RedeemCodes::newForm(const std::string& background) {
  auto window = window_.lock();
  if (auto old = form_.lock()) app_.tamberlo->display().remove(old);
  auto form = app_.tamberlo->display().newGroup(window.get());
  form->name = "coupon " + formName_;
  window->insertAt(0, form);  // under the close button
  form_ = form;
  app_.tamberlo->display().newImageRect(form.get(), picture(app_, background), kCouponW, kCouponH);
  return form;
}

void RedeemCodes::addCaption(eng::Group& form, const std::string& key, int formIndex, double y) {
  const CaptionLook& look = kCaptions[formIndex];
  auto caption = app_.tamberlo->display().newGroup(&form);
  tamberlo::TextBreakerParams params{.size = look.size,
                                     .font = kFont,
                                     .color = look.color,
                                     .replacecolor = tamberlo::Rgba255{152, 215, 246},
                                     .shadow = tamberlo::Rgba255{0, 0, 0, 0},
                                     .shadowShiftX = 0,
                                     .shadowShiftY = 0,
                                     .width = kCaptionWidth,
                                     .wordspacing = kWordSpacing,
                                     .lineheight = look.lineHeight,
                                     .align = eng::TextAlign::Center};
  tamberlo::textBreaker(app_.tamberlo->display(), text(lang_, key), *caption, params);
  // The height is known only after the text has been broken into lines, so the caption is centred
  // on y afterwards: a box 88 high at y = 95 starts at 51.
  const eng::Bounds box = caption->contentBounds();
  caption->x = -kCaptionWidth / 2;
  caption->y = y - (box.yMax - box.yMin) / 2;
}

void RedeemCodes::buildEntryForm() {
  formName_ = "entry";
  auto form = newForm("coupon-bg1");
  addCaption(*form, "enter_promocode", 0, kEntryCaptionY);
  tamberlo::Display& display = app_.tamberlo->display();
  // The sample text stands in the display until a tap on the code area makes onBegan clear it and
  // darken the colour.
  auto code = display.newText(form.get(), "ZZZZZ", 0, 0, {kFont, kCodeSize, 0, eng::TextAlign::Center});
  code->name = "code display";
  tamberlo::hexColor(*code, "897F75");
  display_ = code;
  auto area = online_windows::addTapArea(app_, *form, 0, 0, kCodeAreaW, kCodeAreaH);
  codeArea_ = area;
  online_windows::onRelease(area, [this] { onBegan(); });

  auto redeem = display.newGroup(form.get());
  redeem->y = kRedeemY;
  auto face = display.newImageRect(redeem.get(), picture(app_, "redeem-btn"), kRedeemW, kRedeemH);
  auto label = display.newText(redeem.get(), text(lang_, "redeem"), 0, -4, {kFont, kRedeemLabelSize, 0, eng::TextAlign::Center});
  tamberlo::hexColor(*label, "EBDBC4");
  redeemButton_ = face;
  online_windows::attachPress(app_, face, redeem, [this] { sendCode(); });
}

// Index 1 or 2 selects the caption's look, matching the accepted and refused rows of kCaptions.
void RedeemCodes::buildResultForm(bool accepted) {
  formName_ = accepted ? "accepted" : "refused";
  auto form = newForm(accepted ? "coupon-bg2" : "coupon-bg3");
  auto icon = app_.tamberlo->display().newImageRect(form.get(), picture(app_, accepted ? "success-icon" : "unsuccess-icon"),
                                                    kIconSide, kIconSide);
  icon->y = kIconY;
  addCaption(*form, accepted ? "promocode_redeemed" : "wrong_promocode", accepted ? 1 : 2, kResultCaptionY);
  // The entry form is gone. With display_ empty, a late edit or press returns early in onEdited,
  // onBegan and sendCode.
  codeArea_.reset();
  redeemButton_.reset();
  display_.reset();
  if (field_) field_->blur();
}

// The field takes the keyboard: the display starts afresh, and so does the field, so both say the same.
void RedeemCodes::onBegan() {
  auto code = display_.lock();
  if (!code || !field_) return;
  field_->setText("");
  field_->focus();
  code->setText("");
  tamberlo::hexColor(*code, "474342");
}

// editCode also gets the text now shown, so a refused edit can restore it. With "ABCDE" shown, a
// field of "ABCDEf" leaves the display alone and is set back to "ABCDE".
void RedeemCodes::onEdited(const std::string& fieldText) {
  auto code = display_.lock();
  if (!code) return;
  const CodeEdit edit = editCode(fieldText, code->text());
  code->setText(edit.display);
  if (edit.fieldReset) field_->setText(*edit.fieldReset);
}

// Does nothing without an entry form, a code or an app ID. The counter and lastCode_ record the
// sending, whatever the answer turns out to be.
void RedeemCodes::sendCode() {
  auto code = display_.lock();
  if (!code || code->text().empty() || facts_.appID.empty()) return;
  const std::string sent = code->text();
  lastCode_ = sent;
  ++codesSent_;
  online::sendBoundedRequest(app_.http, request("checkCode", sent, "code", sent), kAnswerBytes,
                             [this](const std::optional<std::string>& answer) {
                               // a failed check shows nothing: the entry form stays for another try
                               if (!answer || formName_ != "entry" || !window_.lock()) return;
                               // Only the exact text "1" is accepted; "0" or "2" builds the
                               // refused form. Once a result is up, formName_ is no longer
                               // "entry", so the answer to a second press changes nothing.
                               buildResultForm(*answer == "1");
                             });
}

// Does nothing harmful when no coupon is open. Clearing formName_ at once makes a pending answer
// find no entry form, although the popup itself is still on screen for the fade.
void RedeemCodes::closePopup() {
  if (field_) field_->blur();
  field_.reset();
  formName_.clear();
  if (auto popup = popup_.lock()) online_windows::fadeOutAndRemove(app_, popup, kFade);
  popup_.reset();
  window_.reset();
}

eng::DumpValue RedeemCodes::dump() const {
  eng::DumpValue targets = eng::DumpValue::array();
  // The targets depend on formName_, so a coupon that is still fading out no longer lists any.
  for (const auto& [name, object] : {std::pair{"code", codeArea_}, {"redeem", redeemButton_}, {"close", closeButton_}})
    if (!formName_.empty())
      if (auto d = online_windows::dumpTarget(name, object)) targets.push(std::move(*d));
  auto code = display_.lock();
  return eng::DumpValue::object()
      .set("buttonShown", available_)
      .set("button", online_windows::dumpTarget("button", button_).value_or(nullptr))
      .set("form", formName_)
      .set("display", code ? eng::DumpValue(code->text()) : eng::DumpValue(nullptr))
      .set("fieldFocused", field_ && field_->focused())
      .set("codesSent", codesSent_)
      .set("lastCode", lastCode_)
      .set("targets", std::move(targets));
}

}  // namespace plenwick::redeem_codes
