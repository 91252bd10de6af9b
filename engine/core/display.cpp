/*
 * Keeps the display tree linked, works out where its objects lie, and finds and calls those a
 * touch reaches. A group holds shared pointers down to its children, and each child a raw pointer
 * up, so the two must change together. Transforms and group boxes are computed afresh on each call
 * from the placement fields, so callers may set those at any time. Hit testing maps the content
 * point back through these transforms, and the dispatch functions then offer an event to one
 * object's listeners.
 */
#include "engine/core/display.h"

#include <algorithm>

#include "engine/core/events.h"
#include "engine/core/image_sheet.h"
#include "engine/core/services.h"

namespace eng {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Group: return "group";
    case Kind::Container: return "container";
    case Kind::Image: return "image";
    case Kind::Sprite: return "sprite";
    case Kind::Text: return "text";
    case Kind::Rect: return "rect";
    case Kind::RoundedRect: return "roundedRect";
    case Kind::Line: return "line";
    case Kind::Circle: return "circle";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // kind is left out.
  return "?";
}

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::Began: return "began";
    case Phase::Moved: return "moved";
    case Phase::Ended: return "ended";
    case Phase::Cancelled: return "cancelled";
    case Phase::Completed: return "completed";
  }
  return "?";
}

// ---- DisplayObject

void DisplayObject::markRemoved() {
  // Marks the whole subtree, so a dispatch running on a descendant stops too. The descendants stay
  // linked to each other.
  removed_ = true;
  touch_.clear();
  tap_.clear();
  if (isGroup())
    for (auto& c : static_cast<Group*>(this)->children_) c->markRemoved();
}

void DisplayObject::removeSelf() {
  if (removed_) return;
  auto keep = shared_from_this();  // the parent may hold the last reference
  if (parent_) parent_->remove(this);
  markRemoved();
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto self = shared_from_this();
  parent_->insert(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  auto self = shared_from_this();
  parent_->insertAt(0, self);
}

Bounds DisplayObject::localBox() const { return {0, 0, width(), height()}; }

Affine DisplayObject::localTransform() const {
  // Applied right to left: anchor shift, scale, rotation, then the move to (x, y). With width 100
  // and anchorX 0.5, local x 50 lands on the object's x.
  Affine t = Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
  // Children are placed from a group's origin, so the anchor must not shift them; a container
  // applies its anchor in localBox instead.
  if (isGroup()) return t;
  if (kind_ == Kind::Line) return t;
  return t * Affine::translate(-anchorX * width(), -anchorY * height());
}

Affine DisplayObject::contentTransform() const {
  Affine t = localTransform();
  // Each ancestor multiplies from the left, so the innermost transform acts on the point first.
  for (const Group* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Bounds DisplayObject::contentBounds() const {
  Bounds b = localBox();
  return contentTransform().mapBox(b.xMin, b.yMin, b.xMax, b.yMax);
}

bool DisplayObject::covers(Point content) const {
  Affine t = contentTransform();
  // A scale of 0, here or in an ancestor, leaves no inverse; such an object covers nothing.
  if (!t.invertible()) return false;
  Point p = t.inverse().apply(content);
  Bounds b = localBox();
  return b.contains(p);
}

int DisplayObject::addTouchListener(TouchListener fn) {
  // Touch and tap listeners draw ids from one counter, so removeListener needs only the id.
  int id = nextListenerId_++;
  touch_.push_back({id, std::move(fn)});
  return id;
}

int DisplayObject::addTapListener(TapListener fn) {
  int id = nextListenerId_++;
  tap_.push_back({id, std::move(fn)});
  return id;
}

void DisplayObject::removeListener(int id) {
  std::erase_if(touch_, [id](const auto& s) { return s.id == id; });
  std::erase_if(tap_, [id](const auto& s) { return s.id == id; });
}

void DisplayObject::removeAllListeners() {
  touch_.clear();
  tap_.clear();
}

bool DisplayObject::dispatchTouch(TouchEvent& e) {
  auto keep = shared_from_this();
  // Listeners may add or remove listeners while they run, so the loop walks a copy; such changes
  // count from the next dispatch.
  auto copy = touch_;
  for (auto& s : copy) {
    // An earlier listener removed the object: the rest are skipped and the event counts as
    // consumed.
    if (removed_) return true;
    e.target = this;
    if (s.fn(e)) return true;
  }
  return false;
}

bool DisplayObject::dispatchTap(TapEvent& e) {
  auto keep = shared_from_this();
  auto copy = tap_;
  for (auto& s : copy) {
    if (removed_) return true;
    e.target = this;
    if (s.fn(e)) return true;
  }
  return false;
}

// ---- Group

Group::~Group() {
  // Children can outlive the group through other shared pointers, and their raw parent pointer
  // would dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(ObjectPtr child) { insertAt(children_.size(), std::move(child)); }

void Group::insertAt(std::size_t index, ObjectPtr child) {
  if (!child || child.get() == this) return;
  if (child->parent_) {
    Group* old = child->parent_;
    auto it = std::find(old->children_.begin(), old->children_.end(), child);
    if (it != old->children_.end()) {
      // The index counts positions before the child is taken out. In [A, B, C], insertAt(2, A)
      // erases A at 0, lowers the index to 1 and gives [B, A, C].
      if (old == this && static_cast<std::size_t>(it - children_.begin()) < index) --index;
      old->children_.erase(it);
    }
  }
  index = std::min(index, children_.size());
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// Only detaches: the child keeps its listeners and is not marked removed, unlike with removeSelf.
void Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const ObjectPtr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void Group::removeAll() {
  // removeSelf erases from children_, which would invalidate a loop over it.
  auto copy = children_;
  for (auto& c : copy) c->removeSelf();
}

std::size_t Group::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  // The child count stands for "not found", so compare against it before using the result as an
  // index.
  return children_.size();
}

Bounds Group::childrenBox() const {
  bool any = false;
  Bounds out;
  for (auto& c : children_) {
    // Hidden children do not stretch the box, but ones with alpha 0 do.
    if (!c->isVisible) continue;
    Bounds lb = c->localBox();
    Bounds b = c->localTransform().mapBox(lb.xMin, lb.yMin, lb.xMax, lb.yMax);
    if (!any) {
      out = b;
      any = true;
    } else {
      out.xMin = std::min(out.xMin, b.xMin);
      out.yMin = std::min(out.yMin, b.yMin);
      out.xMax = std::max(out.xMax, b.xMax);
      out.yMax = std::max(out.yMax, b.yMax);
    }
  }
  return out;
}

// ---- shapes

bool Circle::covers(Point content) const {
  // The test runs in local coordinates, where the centre is (radius, radius), so unequal scales
  // give an ellipse. With radius 10, local (10, 0) is on the edge and counts.
  Affine t = contentTransform();
  if (!t.invertible()) return false;
  Point p = t.inverse().apply(content);
  double dx = p.x - radius, dy = p.y - radius;
  return dx * dx + dy * dy <= radius * radius;
}

Bounds Line::localBox() const {
  if (points.empty()) return {};
  // Starts from the first point, so the origin is included only if a point lies there.
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (auto& p : points) b.extend(p);
  return b;
}

// ---- Image and Sprite

Image::Image(std::shared_ptr<ImageSheet> sheet, int frame)
    : DisplayObject(Kind::Image), sheet_(std::move(sheet)), frame_(frame) {
  // With no sheet or no such frame the size stays 0 by 0.
  if (const SheetFrame* f = sheet_ ? sheet_->frame(frame_) : nullptr) setSize(f->width, f->height);
}

std::string Image::dumpName() const {
  if (sheet_) {
    const SheetFrame* f = sheet_->frame(frame_);
    return sheet_->path() + ":" + (f ? f->name : std::to_string(frame_));
  }
  return path_;
}

Sprite::Sprite(std::shared_ptr<ImageSheet> defaultSheet, std::shared_ptr<const SequenceTable> sequences)
    : DisplayObject(Kind::Sprite), currentSheet_(std::move(defaultSheet)), sequences_(std::move(sequences)) {
  if (sequences_ && !sequences_->empty()) setSequence(sequences_->front().name);
}

bool Sprite::setSequence(const std::string& wanted) {
  if (!sequences_) return false;
  for (const auto& s : *sequences_) {
    if (s.name != wanted) continue;
    sequenceName_ = s.name;
    // A sequence without a sheet keeps the one in use, which may come from the previous sequence
    // rather than the constructor.
    if (s.sheet) currentSheet_ = s.sheet;
    frame_ = s.start;
    return true;
  }
  return false;
}

double Sprite::width() const {
  // Size follows the current frame, so changing sequence can also change the anchor shift.
  const SheetFrame* f = currentSheet_ ? currentSheet_->frame(frame_) : nullptr;
  return f ? f->width : 0;
}

double Sprite::height() const {
  const SheetFrame* f = currentSheet_ ? currentSheet_->frame(frame_) : nullptr;
  return f ? f->height : 0;
}

std::string Sprite::dumpName() const {
  const SheetFrame* f = currentSheet_ ? currentSheet_->frame(frame_) : nullptr;
  return sequenceName_ + (f ? "=" + currentSheet_->path() + ":" + f->name : "");
}

// ---- Text

Text::Text(const TextEngine* engine, std::string text, TextStyle style, bool embossed)
    : DisplayObject(Kind::Text), engine_(engine), text_(std::move(text)), style_(std::move(style)), embossed_(embossed) {}

void Text::measure() const {
  // The setters only store values; comparing with what was last measured is what detects a change.
  if (measured_ && measuredText_ == text_ && measuredStyle_ == style_) return;
  TextSize s = engine_ ? engine_->measure(text_, style_) : TextSize{};
  mw_ = s.width;
  mh_ = s.height;
  measuredText_ = text_;
  measuredStyle_ = style_;
  measured_ = true;
}

double Text::width() const {
  measure();
  return mw_;
}

double Text::height() const {
  measure();
  return mh_;
}

// ---- hit testing

namespace {
bool visibleToTouch(const DisplayObject& o) {
  // isHitTestable outweighs both invisibility and zero alpha.
  return o.isHitTestable || (o.isVisible && o.alpha > 0);
}

// Appends hits below `node` topmost first; returns whether any descendant or node was hit.
bool collectHits(const ObjectPtr& node, Point p, std::vector<ObjectPtr>& out) {
  // A group failing this hides its whole subtree from touches, even children that are hit
  // testable.
  if (!visibleToTouch(*node)) return false;
  if (node->isGroup()) {
    auto* g = static_cast<Group*>(node.get());
    // a container clips touches as it clips drawing
    if (node->kind() == Kind::Container && !node->localBox().contains(node->contentToLocal(p))) return false;
    // a mask clips touches to its box (the picture's shape only clips the drawing)
    if (const auto& m = g->mask) {
      const Bounds box{m->x - m->width / 2, m->y - m->height / 2, m->x + m->width / 2, m->y + m->height / 2};
      if (!box.contains(node->contentToLocal(p))) return false;
    }
    bool any = false;
    // Later children lie on top, hence the reverse order. `|=` still visits every child after a
    // hit, so objects underneath are collected too.
    for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) any |= collectHits(*it, p, out);
    if (any) out.push_back(node);
    return any;
  }
  if (node->covers(p)) {
    out.push_back(node);
    return true;
  }
  return false;
}
}  // namespace

std::vector<ObjectPtr> objectsAt(const Group& root, Point content) {
  std::vector<ObjectPtr> out;
  // The root's transform counts, but its visibility, clipping and mask are not tested, and it is
  // never in the result.
  for (auto it = root.children().rbegin(); it != root.children().rend(); ++it) collectHits(*it, content, out);
  return out;
}

}  // namespace eng
