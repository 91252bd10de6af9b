/*
 * Builds the display objects of one settings row at a time and changes the parts that move or fade
 * later. A band, an entry and a choice all start from row(), which places a group at the row's top
 * in the list's content; texts, pictures and the line are then added to that group in the row's
 * own coordinates. What comes back is a SettingsRow that shares ownership of the parts needed
 * later. setSwitch, setTick and flash work from that row alone, without the builder, and do
 * nothing to a part the row lacks.
 */
#include "screens/settings/settings_rows.h"

#include <iostream>

#include "screens/settings/settings_tuning.h"
#include "base/failure_log.h"

namespace plenwick {

namespace t = settings_tuning;

namespace {
constexpr const char* kArrowImage = "modules/settings/images/arrow-to-right.png";
constexpr const char* kTrackImage = "modules/settings/images/switcher-bg.png";
constexpr const char* kKnobImage = "modules/settings/images/switcher.png";
constexpr const char* kLockImage = "modules/settings/images/locked.png";
constexpr const char* kTickImage = "modules/settings/images/galko.png";
// The knob of a switch that is off.
constexpr eng::Color kKnobOff{0.62f, 0.62f, 0.62f, 1};
// The track of a switch that is off shows faintly, so on and off read apart at a glance.
constexpr double kTrackOffAlpha = 0.35;

// The track's x is its centre, so half its width leads to the right edge. The row must have a
// track.
double trackRight(const SettingsRow& row) { return row.track->x + t::kTrackW / 2; }
}  // namespace

// The components are narrowed to float but not scaled, so they must already be in the engine's
// range of 0 to 1.
eng::Color colour(const Rgb& rgb, double alpha) {
  return {static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b), static_cast<float>(alpha)};
}

// The group's y is the row's top edge and the rect is centred within it: a row at 120, 60 high,
// has its background centred at 30 in the group and covers 120 to 180. The colour spans the full
// width, insets included.
SettingsRow RowBuilder::row(eng::Group& content, double top, double height, const Rgb& background) {
  SettingsRow r;
  r.top = top;
  r.height = height;
  r.group = display_.newGroup(&content);
  r.group->y = top;
  r.background = display_.newRect(r.group.get(), look_.width / 2, height / 2, look_.width, height);
  r.background->fill = colour(background);
  return r;
}

// `x` counts from the safe area, and anchorX 0 makes it the text's left edge: an inset of 44 and
// an x of 16 start the text at 60, however long it is.
std::shared_ptr<eng::Text> RowBuilder::text(eng::Group& group, const std::string& s, double x, double y, double size,
                                            const Rgb& fill) {
  auto label = display_.newText(&group, s, look_.leftInset + x, y, {look_.font, size, 0, eng::TextAlign::Left});
  label->anchorX = 0;
  label->fill = colour(fill);
  return label;
}

// The line is drawn half its width above the bottom edge so that it stays within the row: 60 high
// with a line of 2 gives y 59, covering 58 to 60.
void RowBuilder::separator(SettingsRow& row, const Rgb& fill) {
  auto line =
      display_.newLine(row.group.get(), 0, row.height - t::kLineWidth / 2, look_.width, row.height - t::kLineWidth / 2);
  line->strokeColor = colour(fill);
  line->strokeWidth = t::kLineWidth;
}

// Images of different widths line up by their right edges: on a width of 400 with no inset and a
// margin of 16, one 20 wide is centred at 374 and ends at 384.
std::shared_ptr<eng::Image> RowBuilder::rightImage(SettingsRow& row, const std::string& path, double w, double h) {
  auto image = display_.newImageRect(row.group.get(), path, w, h);
  image->x = look_.width - look_.rightInset - t::kSideMargin - w / 2;
  image->y = row.height / 2;
  return image;
}

// A band gets neither entry nor highlight, so flash leaves it alone.
SettingsRow RowBuilder::band(eng::Group& content, double top, const SettingsGroup& group) {
  SettingsRow r = row(content, top, t::kBandHeight, look_.prefs.window_bg);
  r.kind = SettingsRow::Kind::Band;
  r.title = text(*r.group, group.group.in(look_.lang), t::kSideMargin, t::kBandHeight / 2 + 6, t::kBandTextSize,
                 look_.prefs.group_text);
  separator(r, look_.prefs.group_line);
  return r;
}

// A lock outweighs the entry's type: a locked row shows a dimmed title and the lock, with no value
// or switch. `valueText` is used just for an unlocked select entry and `on` for an unlocked
// switch.
SettingsRow RowBuilder::entry(eng::Group& content, double top, const SettingsEntry& entry, bool locked,
                              const std::string& valueText, bool on) {
  SettingsRow r = row(content, top, t::kRowHeight, look_.prefs.option_bg);
  r.kind = SettingsRow::Kind::Entry;
  // The row points to the entry without copying it, so the entry must outlive the row.
  r.entry = &entry;
  // A support entry is not shown as locked, whatever the caller passes.
  r.locked = locked && entry.type != EntryType::Support;
  // The highlight is there from the start but fully transparent; flash raises its alpha.
  r.highlight = display_.newRect(r.group.get(), look_.width / 2, t::kRowHeight / 2, look_.width, t::kRowHeight);
  r.highlight->fill = colour(look_.prefs.option_line);
  r.highlight->alpha = 0;
  // Only a row with a second line moves its title up; a locked select entry has none and keeps the
  // title in the middle.
  const bool select = entry.type == EntryType::Select && !r.locked;
  const double titleY = select ? t::kRowHeight / 2 - t::kTwoLineOffset : t::kRowHeight / 2;
  r.title =
      text(*r.group, entry.name.in(look_.lang), t::kSideMargin, titleY, t::kTitleTextSize, look_.prefs.option_text);
  separator(r, look_.prefs.option_line);
  if (r.locked) {
    r.title->alpha = t::kLockedEntryAlpha;
    rightImage(r, kLockImage, t::kLockSize, t::kLockSize);
  } else if (select) {
    r.value = text(*r.group, valueText, t::kSideMargin, t::kRowHeight / 2 + t::kTwoLineOffset, t::kValueTextSize,
                   look_.prefs.option_text_value);
    rightImage(r, kArrowImage, t::kArrowW, t::kArrowH);
  } else if (entry.type == EntryType::Switch) {
    addSwitch(r, on);
  }
  return r;
}

// The track must be placed before setSwitch runs, since the knob's x is measured from it. The null
// tweens put the knob there at once, with no slide while the page is being built.
void RowBuilder::addSwitch(SettingsRow& row, bool on) {
  row.track = rightImage(row, kTrackImage, t::kTrackW, t::kTrackH);
  row.knob = display_.newImageRect(row.group.get(), kKnobImage, t::kKnobSize, t::kKnobSize);
  row.knob->y = row.height / 2;
  setSwitch(row, on, nullptr);
}

// `index` must be within entry.values. It is stored in the row, so the choice can be found again
// from the entry.
SettingsRow RowBuilder::choice(eng::Group& content, double top, const SettingsEntry& entry, std::size_t index,
                               bool locked, bool ticked) {
  SettingsRow r = row(content, top, t::kRowHeight, look_.prefs.option_bg);
  r.kind = SettingsRow::Kind::Choice;
  r.entry = &entry;
  r.choice = index;
  r.locked = locked;
  r.highlight = display_.newRect(r.group.get(), look_.width / 2, t::kRowHeight / 2, look_.width, t::kRowHeight);
  r.highlight->fill = colour(look_.prefs.option_line);
  r.highlight->alpha = 0;
  r.title = text(*r.group, choiceTitle(entry, index, look_.lang), t::kSideMargin, t::kRowHeight / 2, t::kTitleTextSize,
                 look_.prefs.option_text);
  separator(r, look_.prefs.option_line);
  r.picture = picture(r, entry.values[index]);
  // Unticked choices get a hidden tick too, so a changed choice needs setTick and no new row.
  r.tick = rightImage(r, kTickImage, t::kTickW, t::kTickH);
  setTick(r, ticked);
  // A locked choice still shows its picture, dimmed like its title.
  if (locked) {
    r.title->alpha = t::kLockedChoiceAlpha;
    if (r.picture) r.picture->alpha = t::kLockedChoiceAlpha;
    rightImage(r, kLockImage, t::kLockSize, t::kLockSize);
  }
  return r;
}

// A sequence name takes precedence over an image, and a card that fails does not fall back to the
// image. The result is null when there is no picture to show, which the row allows.
std::shared_ptr<eng::DisplayObject> RowBuilder::picture(SettingsRow& row, const SettingsChoice& choice) {
  // the picture's right edge keeps clear of the tick and lock column
  const double right = look_.width - look_.rightInset - t::kSideMargin - t::kMarkColumn - t::kPictureGap;
  if (!choice.sequence_name.empty()) {
    // A sprite file with no sheet of its own uses the general sheet.
    auto sheet = art_.sheetsByFile.count(choice.sprite) ? art_.sheetsByFile.at(choice.sprite) : art_.imageSheetAdv;
    if (!sheet || !art_.cardSequence) return nullptr;
    auto card = display_.newSprite(row.group.get(), sheet, art_.cardSequence);
    if (!card->setSequence(choice.sequence_name)) {
      logFailure("settings", "no card picture " + choice.sequence_name);
      // The sprite already joined the row's group when it was made, so it has to be taken out
      // again.
      card->removeSelf();
      return nullptr;
    }
    card->rotation = t::kCardPictureRotation;
    card->xScale = card->yScale = t::kCardPictureScale;
    // With `right` at 340, a height of 200 and a scale of 0.5, the centre is 340 - 50 = 290.
    card->x = right - card->height() * t::kCardPictureScale / 2;  // on its side the card's height runs across
    card->y = row.height / 2;
    card->name = choice.sequence_name;
    return card;
  }
  if (!choice.image.empty()) {
    double w = 0, h = 0;
    // A height of 0 is turned away here, as the scale below divides by it.
    if (!display_.runtime().images().size(choice.image, &w, &h) || h <= 0) {
      logFailure("settings", "no picture " + choice.image);
      return nullptr;
    }
    // The height is fixed and the width follows: a picture of 120 by 60 shown 30 high is scaled by
    // 0.5 to 60 by 30.
    const double scale = t::kPictureHeight / h;
    auto image = display_.newImageRect(row.group.get(), choice.image, w * scale, t::kPictureHeight);
    image->x = right - w * scale / 2;
    image->y = row.height / 2;
    return image;
  }
  return nullptr;
}

// The state, the knob's colour and the track's alpha change at once; with tweens only the position
// takes time. So switchOn already tells the new state during the slide. Rows without a knob are
// left unchanged.
void setSwitch(SettingsRow& row, bool on, eng::TweenService* tweens) {
  if (!row.knob) return;
  row.switchOn = on;
  const double x = trackRight(row) - (on ? t::kKnobOnFromRight : t::kKnobOffFromRight);
  row.knob->fill = on ? eng::Color{} : kKnobOff;
  row.track->alpha = on ? 1 : kTrackOffAlpha;
  if (tweens) {
    // A slide still running the other way would compete for the knob's x.
    tweens->cancelAll(row.knob.get());
    tweens->to(row.knob, {{eng::Prop::X, x}}, {.time = t::kKnobSlideMs, .easing = eng::Easing::OutQuad});
  } else {
    row.knob->x = x;
  }
}

// The state is recorded even if the row has no tick image.
void setTick(SettingsRow& row, bool ticked) {
  row.ticked = ticked;
  if (row.tick) row.tick->isVisible = ticked;
}

// Fades up and then down, each for kFlashMs. The closure shares the highlight and does not touch
// the row, so the rows may be cleared during a flash; the tween service must outlive it.
void flash(SettingsRow& row, eng::TweenService& tweens) {
  if (!row.highlight) return;
  auto highlight = row.highlight;
  // A flash begun during another replaces it and rises from the alpha reached so far.
  tweens.cancelAll(highlight.get());
  tweens.to(highlight, {{eng::Prop::Alpha, t::kHighlightAlpha}},
            {.time = t::kFlashMs, .onComplete = [&tweens, highlight](eng::DisplayObject&) {
               tweens.to(highlight, {{eng::Prop::Alpha, 0}}, {.time = t::kFlashMs});
             }});
}

}  // namespace plenwick
