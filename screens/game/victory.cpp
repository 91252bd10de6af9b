// The victory: the cards falling from the foundations under physics, the frame that moves them and
// the fireworks, and the window that leads on to the collection (the fireworks are in victory_fireworks.cpp).
#include "screens/game/victory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/runtime.h"
#include "model/card.h"
#include "model/victory.h"
#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {

constexpr double kDropEveryMs = 300;
constexpr int kCardsToDrop = model::kCardCount;
constexpr double kWindowFadeMs = 500;
constexpr double kLongestFrameMs = 100;  // a stalled frame does not fling everything at once
constexpr int kRocketOdds = 70;          // a rocket in one frame of 70 on average

const eng::BodyOptions kFlyingCard{.density = 3, .friction = 0.5, .bounce = 0.7, .collidesWithNothing = true};

}  // namespace

// The order of the members in the header matters: screen() reads app_, and the particles' random
// function draws from random_, so both must be declared before particles_. Rockets, colours,
// impulses and particles share this one generator, so an extra draw anywhere shifts all later
// ones.
Victory::Victory(AppContext& app, eng::Group& fallingLayer, eng::Group& windowLayer, eng::Group& fireworksLayer,
                 VictoryHooks hooks, std::uint32_t seed)
    : app_(app),
      fallingLayer_(fallingLayer),
      windowLayer_(windowLayer),
      fireworksLayer_(fireworksLayer),
      hooks_(std::move(hooks)),
      random_(seed),
      particles_(fireworksLayer, screen(),
                 [this] { return std::uniform_real_distribution<double>(0, 1)(random_); }) {}

Victory::~Victory() {
  // The timer's callback holds this object's pointer, so it must not fire after the object is
  // gone.
  if (dropTimer_) app_.rt.timers().cancel(dropTimer_);
  if (window_) window_->removeSelf();  // its button calls back into this object
}

eng::Bounds Victory::screen() const {
  const eng::ContentArea& c = app_.rt.content();
  return {-c.originX, -c.originY, c.width + c.originX, c.height + c.originY};
}

// Both ends are included, and low must not be above high.
int Victory::randomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void Victory::frame() {
  const double now = app_.rt.now();
  // The first call has no earlier time, as lastFrame_ starts at -1, and takes one nominal frame.
  // After a stall of 2000 ms the step is 100, and a clock that went back gives 0; the time cut off
  // is not made up later.
  const double dt = lastFrame_ < 0 ? eng::kFrameMs : std::clamp(now - lastFrame_, 0.0, kLongestFrameMs);
  lastFrame_ = now;
  // Any one number from 1 to 70 would do; 10 has no meaning beyond its odds.
  if (randomInt(1, kRocketOdds) == 10) launchRocket();
  particles_.update(dt);
  physics_.step(dt);
}

void Victory::clearParticles() { particles_.clear(); }

// ---------------------------------------------------------------- flying cards

void Victory::start(const Foundations& foundations, bool lefthanded) {
  // started_ is never set back, so a second call cannot drop the cards twice or build a second
  // window.
  if (started_) return;
  started_ = true;
  // A copy of the caller's piles: droppingCards() takes cards off it one by one, and cardsLeft()
  // shows what remains.
  foundations_ = foundations;
  lefthanded_ = lefthanded;
  physics_.start();
  dropTimer_ = app_.timers().performWithDelay(
      kDropEveryMs, [this](const eng::TimerEvent&) { droppingCards(); }, kCardsToDrop, "droppingCards");
  buildWindow();
  fireworksLayer_.toFront();
}

void Victory::droppingCards() {
  std::array<int, model::kFoundationCount> heights{};
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<int>(foundations_[i].size());
  std::optional<int> slot = model::foundationToDrop(heights);
  // With no foundation left to take from, a further tick of the timer does nothing.
  if (!slot) return;
  // The slot counts from 1 and the array from 0. The chosen pile must hold a card, as back() and
  // pop_back() are undefined on an empty vector.
  std::vector<int>& pile = foundations_[static_cast<std::size_t>(*slot - 1)];
  const int cardIndex = pile.back();
  pile.pop_back();
  // Counted before the display object is looked up, so a card without one still leaves its
  // foundation and the totals agree.
  ++cardsDropped_;
  flown_.push_back(cardIndex);

  eng::ObjectPtr card = hooks_.cardObject ? hooks_.cardObject(cardIndex) : nullptr;
  if (!card || card->isRemoved()) return;
  app_.rt.tweens().cancelAll(card.get());  // the physics moves it from now on
  // Done before the body is added, because the move rewrites the place and rotation that the
  // physics then carries on from.
  moveIntoFallingLayer(*card);
  physics_.addBody(card, kFlyingCard);
  // away from the foundations, across the table, and upwards
  const int x = lefthanded_ ? randomInt(300, 1100) : randomInt(-1100, -300);
  // y grows downwards, so the negative impulse throws the card up.
  const int y = randomInt(-1000, -300);
  physics_.applyLinearImpulse(*card, x, y);
  app_.sounds.soundDeal();
}

// Keeps the card's place, turn and size on screen while it changes parents.
void Victory::moveIntoFallingLayer(eng::DisplayObject& card) {
  eng::Affine from = card.parent() ? card.parent()->contentTransform() : eng::Affine{};
  // The card's pose is taken to the screen through its old parent, then back into the falling
  // layer's own coordinates. It has to be worked out before insert() changes the parent.
  eng::Affine pose = fallingLayer_.contentTransform().inverse() * from *
                     eng::Affine::translate(card.x, card.y) * eng::Affine::rotateDegrees(card.rotation) *
                     eng::Affine::scale(card.xScale, card.yScale);
  fallingLayer_.insert(card.shared_from_this());
  card.x = pose.e;
  card.y = pose.f;
  // The first column's length is the x scale, and the determinant divided by it gives the y scale
  // with its sign, so a mirrored card stays mirrored. A card at scale 0.5 turned by 90 degrees has
  // a = 0, b = 0.5 and determinant 0.25, which gives 0.5, 0.5 and 90 again.
  card.xScale = std::hypot(pose.a, pose.b);
  card.yScale = card.xScale > 0 ? pose.determinant() / card.xScale : card.yScale;
  card.rotation = std::atan2(pose.b, pose.a) * 180.0 / M_PI;
}

// ---------------------------------------------------------------- the window

void Victory::buildWindow() {
  tamberlo::Display& display = app_.tamberlo->display();
  const double cx = app_.rt.content().width / 2, cy = app_.rt.content().height / 2;
  const std::string& font = app_.fontsBase.serifBold;

  window_ = display.newGroup(&windowLayer_);
  window_->name = "victory";
  window_->alpha = 0;
  window_->isHitTestable = true;  // swallows touches while it fades in

  auto blocker = display.newRect(window_.get(), cx, cy, 2000, 2000);
  blocker->fill = {0, 0, 0, 1};
  blocker->alpha = 0.1;
  blocker->isHitTestable = true;
  // Returning true ends the touch here, so one that misses the button does not reach the table
  // below.
  blocker->addTouchListener([](eng::TouchEvent&) { return true; });
  blocker->addTapListener([](eng::TapEvent&) { return true; });

  auto popup = display.newImageRect(window_.get(), "images/small-popup-486x335.png", 486, 335);
  popup->x = cx, popup->y = cy;
  auto heading = display.newText(window_.get(), app_.text("victory_caps"), cx, cy - 110,
                                 {.font = font, .size = 42, .align = eng::TextAlign::Center});
  auto solved = display.newText(window_.get(), app_.text("solved"), cx, cy - 25,
                                {.font = font, .size = 30, .wrapWidth = 450, .align = eng::TextAlign::Center});

  button_ = display.newGroup(window_.get());
  button_->name = "continue";
  button_->x = cx, button_->y = cy + 85;
  display.newImageRect(button_.get(), "images/btn-def.png", 195, 66);
  display.newEmbossedText(button_.get(), app_.text("continue"), 0, 0,
                          {.font = font, .size = 26, .align = eng::TextAlign::Center});
  button_->addTouchListener([this](eng::TouchEvent& e) { return onContinueTouch(e); });

  // The parts that share the centre x, for recentre(). The button's picture and label are missing
  // on purpose: they sit at 0 inside the button's group and move with it. A new centred part of
  // the window belongs in this list.
  windowParts_ = {blocker, popup, heading, solved, button_};
  app_.rt.tweens().to(window_, {{eng::Prop::Alpha, 1}}, {.time = kWindowFadeMs});
}

// Leaving takes two steps. Ended locks the button, so a second tap cannot press it again, and
// starts the push; only the Completed phase calls the hook. continued_ is set before the hook
// runs, so a touch arriving during it is ignored.
bool Victory::onContinueTouch(const eng::TouchEvent& e) {
  if (continued_) return true;
  if (e.phase == eng::Phase::Ended && tamberlo::isUnlocked(*button_)) {
    tamberlo::setLocked(*button_, true);
    app_.tamberlo->push(button_);
    app_.sounds.soundClick();
  } else if (e.phase == eng::Phase::Completed) {
    continued_ = true;  // the screen is left once, whatever arrives later
    if (hooks_.onContinue) hooks_.onContinue();
  }
  return true;
}

// Only x changes; heights stay as built. Before start() the list is empty and just the particles'
// bounds are renewed.
void Victory::recentre() {
  const double cx = app_.rt.content().width / 2;
  for (const eng::ObjectPtr& part : windowParts_) part->x = cx;
  particles_.setScreen(screen());
}

}  // namespace plenwick
