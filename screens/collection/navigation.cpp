// Moving about the screen: a block opened into its deck view; the two arrows, pages of blocks in
// the blocks view and neighbouring decks in the deck view; the close button, which leaves for the
// menu or goes back to the blocks. A press on any of the screen's buttons runs through onPress.
#include "screens/collection/overview.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;

namespace {

constexpr const char* kArrowPictures[2] = {"images/collection/left-btn.png", "images/collection/right-btn.png"};

}  // namespace

void Overview::drawNavigation() {
  tamberlo::Layouts& layouts = app_.tamberlo->layouts();
  layouts.removeLayouts(navigation_.get());
  navigation_->removeAll();
  currentPageSize_ = pageSize(layout());
  lastRealDeck_ = decks_.lastRealDeck();
  tamberlo::Display& d = app_.tamberlo->display();
  for (int side = 0; side < 2; ++side) {
    Arrow& a = arrows_[side];
    a.image = d.newImageRect(navigation_.get(), kArrowPictures[side], t::kArrowWidth, t::kArrowHeight);
    a.image->name = side == 0 ? "left" : "right";
    a.action = "navigate";
    a.target = 0;
    onPress(a.image, [this, side] { onArrow(side); });
  }
  close_ = d.newGroup(navigation_.get());
  close_->name = "close";
  d.newImageRect(close_.get(), "images/main-menu-btn.png", t::kCloseWidth, t::kCloseHeight);
  closeLabel_ = d.newText(close_.get(), app_.text("menu_caps"), 0, -3,
                          {.font = app_.fontsBase.serifBold, .size = t::kCloseLabelSize, .align = eng::TextAlign::Center});
  tamberlo::setHexColor(*closeLabel_, "EDE9D9");
  tamberlo::addShadow(*closeLabel_, 1, 2, app_.fontsBase.serifBold, 0, 0, 0, 0.6);
  onPress(close_, [this] { onClose(); });
  closeMode_ = "menu";
  placeEdges();
  applyPageRule();
  layouts.setLayout();
}

void Overview::applyPageRule() {
  setArrow(0, currentPageStart_ > 0);
  setArrow(1, currentPageStart_ == 0 && lastRealDeck_ > currentPageSize_);
}

void Overview::setArrow(int side, bool active) {
  Arrow& a = arrows_[side];
  a.active = active;
  if (!a.image) return;
  a.image->alpha = active ? 1 : t::kInactiveAlpha;
  // an inactive arrow gives no feedback, so it never acts
  tamberlo::setLocked(*a.image, !active);
}

void Overview::setCloseMode(const std::string& mode) {
  closeMode_ = mode;
  if (closeLabel_) {
    const std::string text = app_.text(mode == "menu" ? "menu_caps" : "collection_caps");
    closeLabel_->setText(text);
    if (auto shadow = tamberlo::shadowOf(*closeLabel_)) shadow->setText(text);
  }
}

void Overview::onArrow(int side) {
  Arrow& a = arrows_[side];
  if (!a.active) return;
  if (a.action == "navigate") {
    if (view_ != "blocks") return;
    currentPageSize_ = pageSize(layout());
    currentPageStart_ = side == 0 ? 0 : currentPageSize_;
    drawNavigation();
    renderBlocks();
    return;
  }
  if (a.action == "collection_view" && a.target > 0 && view_ == "deck") {
    const int target = a.target;
    view_ = "switching";
    renderCardsHide();
    after(t::kViewHandOverMs, [this, target] { renderCards(target, {}); });
  }
}

void Overview::onClose() {
  if (closeMode_ == "menu") {
    leave();
    return;
  }
  if (view_ != "deck") return;
  view_ = "closing";
  renderCardsHide();
  setCloseMode("menu");
  after(t::kViewHandOverMs, [this] {
    view_ = "blocks";
    renderBlocks();
  });
  for (Arrow& a : arrows_) a.action = "navigate", a.target = 0;
  applyPageRule();
}

void Overview::onPress(const eng::ObjectPtr& object, Turned turned, std::function<void()> action) {
  tamberlo::setLocked(*object, false);
  std::weak_ptr<eng::DisplayObject> weak = object;
  auto pressedAtTurn = std::make_shared<int>(-1);  // shared: the engine calls copies of a listener
  object->addTouchListener([this, weak, action = std::move(action), pressedAtTurn, turned](eng::TouchEvent& e) {
    auto o = weak.lock();
    if (!o) return true;
    if (e.phase == eng::Phase::Ended && tamberlo::isUnlocked(*o)) {
      tamberlo::setLocked(*o, true);
      *pressedAtTurn = turns_;
      app_.tamberlo->push(o);
      app_.sounds.soundClick();
    } else if (e.phase == eng::Phase::Completed && (turned == Turned::Acts || *pressedAtTurn == turns_)) {
      action();
    }
    return true;
  });
}

void Overview::openBlock(const std::shared_ptr<eng::Group>& block, int position) {
  view_ = "opening";
  block->toFront();
  tamberlo::Layouts& layouts = app_.tamberlo->layouts();
  for (const auto& other : blockGroups_) {
    layouts.removeLayouts(other.get());
    if (other != block) rt_.tweens().to(other, {{eng::Prop::Alpha, 0}}, {.time = t::kBlockFadeMs});
  }
  const ShowcaseSpots spots = spotsByPosition_[position];
  rt_.tweens().to(block, {{eng::Prop::X, rt_.content().width / 2}, {eng::Prop::Y, rt_.content().height / 2}},
                  {.time = t::kBlockToCentreMs, .onComplete = [this, position, spots](eng::DisplayObject& b) {
                     auto self = b.shared_from_this();
                     rt_.tweens().to(self, {{eng::Prop::Alpha, 0}},
                                     {.time = t::kBlockFadeMs, .onComplete = [this](eng::DisplayObject&) {
                                        for (const auto& g : blockGroups_) g->removeSelf();
                                        blockGroups_.clear();
                                      }});
                     renderCards(position, spots);
                   }});
}

}  // namespace plenwick::collection
