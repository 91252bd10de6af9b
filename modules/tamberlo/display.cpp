/*
 * Creates display objects through the engine's runtime, attaches the library's extra fields to
 * them, and removes them in step with the screen layouts. The constructors pass their arguments on
 * and then set either the button flag or the stored text. Removal goes through the shared Layouts
 * object first, so that a removed object is not placed again later.
 */
#include "modules/tamberlo/display_factory.h"

#include "modules/tamberlo/layouts.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

namespace {

// Passes a null object through, so a constructor whose picture is unknown returns null instead of
// failing here.
template <class T>
std::shared_ptr<T> withButtonFlag(std::shared_ptr<T> o) {
  if (o) o->template ext<ButtonFlags>().isLocked = false;
  return o;
}

// Needs a non-null text, unlike withButtonFlag. The stored value is the creation text; a later
// setText on the object does not pass through here.
std::shared_ptr<eng::Text> withTextValue(std::shared_ptr<eng::Text> t, const std::string& text) {
  t->ext<TextExtras>().textValue = text;
  return t;
}

}  // namespace

Display::Display(eng::Runtime& runtime, Layouts& layouts) : runtime_(runtime), layouts_(layouts) {}

std::shared_ptr<eng::Group> Display::newGroup(eng::Group* parent) { return withButtonFlag(runtime_.newGroup(parent)); }

std::shared_ptr<eng::Container> Display::newContainer(eng::Group* parent, double w, double h) {
  return withButtonFlag(runtime_.newContainer(parent, w, h));
}

std::shared_ptr<eng::Rect> Display::newRect(eng::Group* parent, double x, double y, double w, double h) {
  return withButtonFlag(runtime_.newRect(parent, x, y, w, h));
}

std::shared_ptr<eng::RoundedRect> Display::newRoundedRect(eng::Group* parent, double x, double y, double w, double h,
                                                          double radius) {
  return withButtonFlag(runtime_.newRoundedRect(parent, x, y, w, h, radius));
}

std::shared_ptr<eng::Line> Display::newLine(eng::Group* parent, double x1, double y1, double x2, double y2) {
  return runtime_.newLine(parent, x1, y1, x2, y2);
}

std::shared_ptr<eng::Image> Display::newImage(eng::Group* parent, const std::string& path) {
  return withButtonFlag(runtime_.newImage(parent, path));
}

std::shared_ptr<eng::Image> Display::newImageRect(eng::Group* parent, const std::string& path, double w, double h) {
  return withButtonFlag(runtime_.newImageRect(parent, path, w, h));
}

std::shared_ptr<eng::Image> Display::newImageFrame(eng::Group* parent, std::shared_ptr<eng::ImageSheet> sheet,
                                                   int frame) {
  return withButtonFlag(runtime_.newImageFrame(parent, std::move(sheet), frame));
}

std::shared_ptr<eng::Sprite> Display::newSprite(eng::Group* parent, std::shared_ptr<eng::ImageSheet> sheet,
                                                std::shared_ptr<const eng::SequenceTable> sequences) {
  return withButtonFlag(runtime_.newSprite(parent, std::move(sheet), std::move(sequences)));
}

std::shared_ptr<eng::Text> Display::newText(eng::Group* parent, const std::string& text, double x, double y,
                                            eng::TextStyle style) {
  return withTextValue(runtime_.newText(parent, text, x, y, std::move(style)), text);
}

std::shared_ptr<eng::Text> Display::newEmbossedText(eng::Group* parent, const std::string& text, double x, double y,
                                                    eng::TextStyle style) {
  return withTextValue(runtime_.newEmbossedText(parent, text, x, y, std::move(style)), text);
}

// The layouts come first because removeLayouts reads the object's children and shadow. Their list
// also holds shared pointers: an object left in it would stay alive after removeSelf and still be
// moved by setLayout.
void Display::remove(const eng::ObjectPtr& object) {
  if (!object) return;
  layouts_.removeLayouts(object.get());
  object->removeSelf();
}

}  // namespace plenwick::tamberlo
