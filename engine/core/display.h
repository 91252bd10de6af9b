#pragma once
// The display tree: groups, images, sprites, texts and shapes with transforms, blending,
// touch listeners and hit testing. Objects are shared; a group owns its children.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace eng {

enum class Kind { Group, Container, Image, Sprite, Text, Rect, RoundedRect, Line, Circle };
enum class Blend { Normal, Add, Multiply };
enum class TextAlign { Left, Center, Right };

const char* kindName(Kind k);

struct TouchEvent;
struct TapEvent;
using TouchListener = std::function<bool(TouchEvent&)>;
using TapListener = std::function<bool(TapEvent&)>;

class Group;
class ImageSheet;
class TextEngine;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(Kind kind) : kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }
  bool isGroup() const { return kind_ == Kind::Group || kind_ == Kind::Container; }

  // Placement and appearance. Rotation is in degrees, clockwise on screen.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double alpha = 1;
  bool isVisible = true;
  bool isHitTestable = false;    // receives touches even when invisible
  double anchorX = 0.5, anchorY = 0.5;  // ignored by plain groups
  Color fill{1, 1, 1, 1};        // shape colour; tint of images, sprites and texts
  bool hasFill = true;           // false for groups and lines
  Color strokeColor{0, 0, 0, 1};
  double strokeWidth = 0;
  Blend blend = Blend::Normal;
  bool hueEffect = false;        // hue rotation of the fill, by hueAngle degrees
  double hueAngle = 0;
  std::string name;              // optional, shown in dumps

  // Unscaled size in content units.
  virtual double width() const { return width_; }
  virtual double height() const { return height_; }
  virtual void setSize(double w, double h) { width_ = w, height_ = h; }

  Group* parent() const { return parent_; }
  bool isRemoved() const { return removed_; }
  void removeSelf();
  void toFront();
  void toBack();

  // The box the object draws into, in its own coordinates before the transform.
  virtual Bounds localBox() const;
  Affine localTransform() const;
  Affine contentTransform() const;   // from own coordinates to content coordinates
  Bounds contentBounds() const;
  Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  // Whether the object itself (not its children) covers the content point.
  virtual bool covers(Point content) const;

  // Listeners. A listener returning true consumes the event.
  int addTouchListener(TouchListener fn);
  int addTapListener(TapListener fn);
  void removeListener(int id);
  void removeAllListeners();
  bool hasTouchListeners() const { return !touch_.empty(); }
  bool hasTapListeners() const { return !tap_.empty(); }
  // The first touch function registered, or null.
  const TouchListener* firstTouchListener() const { return touch_.empty() ? nullptr : &touch_.front().fn; }
  bool dispatchTouch(TouchEvent& e);
  bool dispatchTap(TapEvent& e);

  // Typed extension records that layers above attach to objects (button flags, layout records).
  template <class T>
  T& ext() {
    auto& slot = ext_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  T* findExt() const {
    auto it = ext_.find(std::type_index(typeid(T)));
    return it == ext_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // What a dump calls the object: an image's file, a sprite's frame, a text's text.
  virtual std::string dumpName() const { return name; }

  // Backends keep their per-object drawing state here (a text's texture, say).
  mutable std::shared_ptr<void> renderCache;

 protected:
  double width_ = 0, height_ = 0;

 private:
  friend class Group;
  void markRemoved();
  template <class Fn>
  struct Slot {
    int id;
    Fn fn;
  };
  Kind kind_;
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::vector<Slot<TouchListener>> touch_;
  std::vector<Slot<TapListener>> tap_;
  int nextListenerId_ = 1;
  std::unordered_map<std::type_index, std::shared_ptr<void>> ext_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// What a masked group shows of its children: a rectangle, or the white part of a luminance
// picture (white shows, black hides) drawn at width × height. Either is centred on (x, y) in
// the group's own coordinates and follows the group's transform.
struct Mask {
  std::string picture;  // a picture file ("images/x.png"); empty for the plain rectangle
  double width = 0, height = 0;
  double x = 0, y = 0;
};

class Group : public DisplayObject {
 public:
  explicit Group(Kind kind = Kind::Group) : DisplayObject(kind) { hasFill = false; }
  ~Group() override;

  void insert(ObjectPtr child);                 // on top; moves it from any previous parent
  void insertAt(std::size_t index, ObjectPtr child);  // 0-based position from the bottom
  void remove(DisplayObject* child);
  void removeAll();
  std::size_t numChildren() const { return children_.size(); }
  const ObjectPtr& child(std::size_t i) const { return children_[i]; }
  const std::vector<ObjectPtr>& children() const { return children_; }
  std::size_t indexOf(const DisplayObject* child) const;

  // A group's size is the box around its visible children.
  double width() const override { return childrenBox().width(); }
  double height() const override { return childrenBox().height(); }
  Bounds localBox() const override { return childrenBox(); }
  bool covers(Point) const override { return false; }
  Bounds childrenBox() const;

  // Clips what the children draw, and their touches to the mask's box.
  std::optional<Mask> mask;
  // Drawn once into a picture of its own, then copied while only the group's place changes
  // (a run of cards following the finger): one copy a frame instead of every child's drawing.
  // Its children are drawn into the picture as they would be onto the screen; its place is
  // rounded to whole pixels.
  bool keptAsPicture = false;

 private:
  friend class DisplayObject;
  std::vector<ObjectPtr> children_;
};

// A group that clips its children to its own box, centred on its origin by its anchor.
class Container : public Group {
 public:
  Container(double w, double h) : Group(Kind::Container) { setSize(w, h); }
  double width() const override { return width_; }
  double height() const override { return height_; }
  Bounds localBox() const override {
    return {-anchorX * width_, -anchorY * height_, (1 - anchorX) * width_, (1 - anchorY) * height_};
  }
};

class Rect : public DisplayObject {
 public:
  Rect(double w, double h, Kind kind = Kind::Rect) : DisplayObject(kind) { setSize(w, h); }
};

class RoundedRect : public Rect {
 public:
  RoundedRect(double w, double h, double radius) : Rect(w, h, Kind::RoundedRect), cornerRadius(radius) {}
  double cornerRadius;
};

class Circle : public DisplayObject {
 public:
  explicit Circle(double r) : DisplayObject(Kind::Circle), radius(r) {}
  double radius;
  double width() const override { return 2 * radius; }
  double height() const override { return 2 * radius; }
  bool covers(Point content) const override;
};

// A polyline; points are relative to the object's origin, which is the first point.
class Line : public DisplayObject {
 public:
  explicit Line(std::vector<Point> corners) : DisplayObject(Kind::Line), points(std::move(corners)) {
    hasFill = false;
    strokeWidth = 1;
    strokeColor = {1, 1, 1, 1};
  }
  std::vector<Point> points;
  Bounds localBox() const override;
  double width() const override { return localBox().width(); }
  double height() const override { return localBox().height(); }
  bool covers(Point) const override { return false; }
};

// A picture file or one frame of an image sheet, drawn at a size in content units.
class Image : public DisplayObject {
 public:
  // path: the file name as the app names it ("images/bg1.jpg"); the backend adds the
  // resolution suffix before the extension.
  Image(std::string path, double w, double h) : DisplayObject(Kind::Image), path_(std::move(path)) { setSize(w, h); }
  Image(std::shared_ptr<ImageSheet> sheet, int frame);
  const std::string& path() const { return path_; }
  const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
  int frame() const { return frame_; }
  std::string dumpName() const override;

 private:
  std::string path_;
  std::shared_ptr<ImageSheet> sheet_;
  int frame_ = 0;
};

// A sprite over a table of sequences; each sequence names its sheet and frames.
struct SpriteSequence {
  std::string name;
  std::shared_ptr<ImageSheet> sheet;
  int start = 1;
  int count = 1;
  int time = 0;
  int loopCount = 0;
};
using SequenceTable = std::vector<SpriteSequence>;

class Sprite : public DisplayObject {
 public:
  Sprite(std::shared_ptr<ImageSheet> defaultSheet, std::shared_ptr<const SequenceTable> sequences);
  // Selects a sequence by name; an unknown name keeps the current one and returns false.
  bool setSequence(const std::string& name);
  const std::string& sequence() const { return sequenceName_; }
  const ImageSheet* currentSheet() const { return currentSheet_.get(); }
  int currentFrame() const { return frame_; }
  double width() const override;
  double height() const override;
  std::string dumpName() const override;

 private:
  std::shared_ptr<ImageSheet> currentSheet_;
  std::shared_ptr<const SequenceTable> sequences_;
  std::string sequenceName_;
  int frame_ = 1;
};

struct TextStyle {
  std::string font;        // a typeface name the text engine knows
  double size = 20;        // in content units
  double wrapWidth = 0;    // 0: one line per paragraph, no wrapping
  TextAlign align = TextAlign::Left;
  bool operator==(const TextStyle&) const = default;
};

class Text : public DisplayObject {
 public:
  Text(const TextEngine* engine, std::string text, TextStyle style, bool embossed = false);
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle s) { style_ = std::move(s); }
  void setFontSize(double size) { style_.size = size; }
  bool embossed() const { return embossed_; }
  double width() const override;
  double height() const override;
  void setSize(double, double) override {}
  std::string dumpName() const override { return text_; }
  const TextEngine* engine() const { return engine_; }

 private:
  void measure() const;
  const TextEngine* engine_;
  std::string text_;
  TextStyle style_;
  bool embossed_;
  mutable std::string measuredText_;
  mutable TextStyle measuredStyle_;
  mutable bool measured_ = false;
  mutable double mw_ = 0, mh_ = 0;
};

// Walks the tree front to back and returns the objects under a content point that are
// visible to touches, topmost first; a group follows its hit descendants.
std::vector<ObjectPtr> objectsAt(const Group& root, Point content);

}  // namespace eng
