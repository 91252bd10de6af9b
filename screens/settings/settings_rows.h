#pragma once
// The rows of the settings lists: a group's title band, an entry (a switch, a choice entry with
// its current value, a locked or a support row) and a choice with its picture, tick or lock.
// A row keeps the parts that change after it is built.
#include <cstddef>
#include <memory>
#include <string>

#include "context/card_art.h"
#include "engine/core/display.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/display_factory.h"
#include "storage/settings_catalogue.h"

namespace plenwick {

struct SettingsRow {
  enum class Kind { Band, Entry, Choice };
  Kind kind = Kind::Band;
  const SettingsEntry* entry = nullptr;
  std::size_t choice = 0;  // the choice's index in entry->values, for a choice row
  bool locked = false;
  double top = 0, height = 0;  // in the list's content
  std::shared_ptr<eng::Group> group;
  std::shared_ptr<eng::Rect> background;  // takes the row's touches
  std::shared_ptr<eng::Rect> highlight;   // the flash on release
  std::shared_ptr<eng::Text> title, value;
  std::shared_ptr<eng::Image> track, knob, tick;
  std::shared_ptr<eng::DisplayObject> picture;
  bool switchOn = false;
  bool ticked = false;
};

struct RowLook {
  SettingsPrefs prefs;
  std::string font;
  std::string lang;  // the language of the titles
  double width = 0;  // the list's width
  // the safe area's side insets: texts and pictures keep inside them, the rows' colour runs under
  double leftInset = 0, rightInset = 0;
};

eng::Color colour(const Rgb& rgb, double alpha = 1);

class RowBuilder {
 public:
  RowBuilder(tamberlo::Display& display, const CardArt& art, RowLook look)
      : display_(display), art_(art), look_(std::move(look)) {}

  SettingsRow band(eng::Group& content, double top, const SettingsGroup& group);
  // `valueText` is shown under the title of an unlocked choice entry; `on` places a switch.
  SettingsRow entry(eng::Group& content, double top, const SettingsEntry& entry, bool locked,
                    const std::string& valueText, bool on);
  SettingsRow choice(eng::Group& content, double top, const SettingsEntry& entry, std::size_t index, bool locked,
                     bool ticked);

 private:
  SettingsRow row(eng::Group& content, double top, double height, const Rgb& background);
  std::shared_ptr<eng::Text> text(eng::Group& group, const std::string& s, double x, double y, double size,
                                  const Rgb& fill);
  void separator(SettingsRow& row, const Rgb& fill);
  std::shared_ptr<eng::Image> rightImage(SettingsRow& row, const std::string& path, double w, double h);
  std::shared_ptr<eng::DisplayObject> picture(SettingsRow& row, const SettingsChoice& choice);
  void addSwitch(SettingsRow& row, bool on);

  tamberlo::Display& display_;
  const CardArt& art_;
  RowLook look_;
};

// Puts the knob at its place and colour for on or off; with `tweens` it slides there.
void setSwitch(SettingsRow& row, bool on, eng::TweenService* tweens);
// Shows or hides the tick of a choice row.
void setTick(SettingsRow& row, bool ticked);
// Fades the row's highlight in and out.
void flash(SettingsRow& row, eng::TweenService& tweens);

}  // namespace plenwick
