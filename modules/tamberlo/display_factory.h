#pragma once
// The library's display constructors: each calls the engine's factory with the same
// arguments and gives the new object its extra fields (the button flag on touchable kinds,
// the creation text on texts). Removal through here also leaves the screen layouts.
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace plenwick::tamberlo {

class Layouts;

class Display {
 public:
  Display(eng::Runtime& runtime, Layouts& layouts);

  // An empty group, inserted into `parent` when one is given (into the stage otherwise).
  std::shared_ptr<eng::Group> newGroup(eng::Group* parent = nullptr);
  // A group that clips its children's drawing and touches to its box.
  std::shared_ptr<eng::Container> newContainer(eng::Group* parent, double w, double h);
  std::shared_ptr<eng::Rect> newRect(eng::Group* parent, double x, double y, double w, double h);
  std::shared_ptr<eng::RoundedRect> newRoundedRect(eng::Group* parent, double x, double y, double w, double h,
                                                   double radius);
  // A line takes no touch, so it carries no button flag.
  std::shared_ptr<eng::Line> newLine(eng::Group* parent, double x1, double y1, double x2, double y2);
  // Null when the picture is unknown.
  std::shared_ptr<eng::Image> newImage(eng::Group* parent, const std::string& path);
  std::shared_ptr<eng::Image> newImageRect(eng::Group* parent, const std::string& path, double w, double h);
  std::shared_ptr<eng::Image> newImageFrame(eng::Group* parent, std::shared_ptr<eng::ImageSheet> sheet, int frame);
  std::shared_ptr<eng::Sprite> newSprite(eng::Group* parent, std::shared_ptr<eng::ImageSheet> sheet,
                                         std::shared_ptr<const eng::SequenceTable> sequences);
  std::shared_ptr<eng::Text> newText(eng::Group* parent, const std::string& text, double x, double y,
                                     eng::TextStyle style);
  std::shared_ptr<eng::Text> newEmbossedText(eng::Group* parent, const std::string& text, double x, double y,
                                             eng::TextStyle style);

  // Unregisters the object from the layouts (with its direct children and its shadow), then
  // removes it from the screen. A text's shadow stays on screen. Null does nothing.
  void remove(const eng::ObjectPtr& object);

  eng::Runtime& runtime() { return runtime_; }

 private:
  eng::Runtime& runtime_;
  Layouts& layouts_;
};

}  // namespace plenwick::tamberlo
