/*
 * Runs the show after a won game: cards fly off the foundations, fireworks burst and a window
 * offers to go on. start() takes a copy of the foundations, sets a timer that throws one card per
 * tick and builds the window. frame() drives the rest, launching rockets at random and stepping
 * the particles and the physics by the same time. A rocket's end sets off the next explosion
 * through a callback. initFireworks() has to run before frame() can launch anything, and the
 * button leaves the screen through a hook.
 */
#include "game/victory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/runtime.h"
#include "game/model/card.h"
#include "game/model/victory.h"
#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

constexpr double kDropEveryMs = 300;
constexpr int kCardsToDrop = model::kCardCount;
constexpr double kWindowFadeMs = 500;
constexpr double kLongestFrameMs = 100;  // a stalled frame does not fling everything at once
constexpr int kRocketOdds = 70;          // a rocket in one frame of 70 on average
constexpr double kRocketLength = 128;    // explosions burst this far (times the scale) above a rocket's end

// The flying cards pass through one another and everything else, so a card's path depends only on
// its own impulse and the physics world's forces.
const eng::BodyOptions kFlyingCard{.density = 3, .friction = 0.5, .bounce = 0.7, .collidesWithNothing = true};

const char* const kLauncher = "launcher";
// The emitter names here, the particle types below and kExplosionParts share one index: explosion
// 0 is emitter "explosion1" with type "Explosion1" and the first parts list.
const char* const kExplosions[3] = {"explosion1", "explosion2", "explosion3"};
const char* const kExplosionTypes[3] = {"Explosion1", "Explosion2", "Explosion3"};
const char* const kStars = "StarsAndSmoke";

constexpr eng::Rgb kFading{-0.39, -0.39, -0.39};

// The fireworks' particle types; the rocket's line runs across 0.3 of the device's width.
std::vector<eng::ParticleType> fireworkTypes(double deviceWidth) {
  using eng::Orientation;
  using eng::ShapeKind;
  const eng::EmissionShape burstRing30{ShapeKind::Ring, 0, 30, 12};
  // The start colour given to the rocket is only a default, since launchRocket() replaces it
  // before each launch. The stars and the three explosion types are recoloured in onRocketEnd(),
  // while the smoke keeps the colour set here.
  return {
      {.name = "Rocket", .image = "gfx_particles/fireworks_rocket.png", .imageWidth = 16, .imageHeight = 128,
       .life = 1000, .speed = 100, .speedVariation = 50, .speedChange = -0.5, .directionSpread = 15, .scale = 0.01,
       .scaleVariation = 0.25, .scaleGrowth = 1.5, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -3,
       .fadeOutDelay = 750, .shape = {ShapeKind::Line, 0.3 * deviceWidth}, .orientation = Orientation::AlongEmitter,
       .startColor = {1, 0.5, 0}},
      {.name = kStars, .image = "gfx_particles/fireworks_stars.png", .imageWidth = 384, .imageHeight = 384,
       .life = 4000, .speed = 10, .speedVariation = 20, .speedChange = -0.5, .directionSpread = 360, .scale = 0.45,
       .scaleVariation = 0.15, .scaleGrowth = 0.3, .weight = 0.008, .alphaVariation = 0.25, .fadeIn = 2,
       .fadeOut = -0.3, .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 20}, .randomRotation = 360,
       .colorChange = kFading},
      {.name = "Explosion1", .image = "gfx_particles/fireworks_explosion.png", .imageWidth = 192, .imageHeight = 192,
       .life = 4000, .speed = 65, .speedVariation = 65, .speedChange = -1, .scale = 0.01, .scaleVariation = 0.2,
       .scaleGrowth = 0.65, .weight = 0.06, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = burstRing30, .colorChange = kFading},
      {.name = "Explosion2", .image = "gfx_particles/sparks1.png", .imageWidth = 384, .imageHeight = 384,
       .life = 4000, .speed = 50, .speedVariation = 65, .speedChange = -1, .scale = 0.01, .scaleVariation = 0.2,
       .scaleGrowth = 0.5, .weight = 0.08, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 5, 12}, .colorChange = kFading},
      {.name = "Explosion3", .image = "gfx_particles/fireworks_explosion2.png", .imageWidth = 48,
       .imageHeight = 192, .life = 4000, .speed = 65, .speedVariation = 65, .speedChange = -1, .scale = 0.01,
       .scaleVariation = 0.2, .scaleGrowth = 0.85, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = burstRing30, .orientation = Orientation::AlongFlight, .colorChange = kFading},
      {.name = "Smoke", .image = "gfx_particles/smoke3.png", .imageWidth = 256, .imageHeight = 256, .life = 6000,
       .scale = 0.25, .scaleVariation = 0.5, .scaleGrowth = 0.05, .weight = -0.01, .fadeIn = 1.5, .fadeOut = -0.2,
       .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 25}, .randomRotation = 360, .rotationChange = 10,
       .startColor = {0.78, 0.72, 0.68}, .removeOffScreen = false},
  };
}

// One particle type that an explosion emitter gives off. The type must be a name from
// fireworkTypes(); rate and delay go to attach() as they are.
struct Attachment {
  const char* type;
  int rate;
  double delay;
};

// What each explosion emitter bursts into, in order.
const std::vector<Attachment> kExplosionParts[3] = {
    {{kStars, 3, 0}, {"Explosion1", 30, 0}, {"Explosion3", 30, 250}, {"Smoke", 3, 250}},
    {{kStars, 3, 0}, {"Explosion2", 30, 0}, {"Smoke", 3, 250}},
    {{kStars, 3, 0}, {"Explosion3", 30, 0}, {"Explosion2", 30, 250}, {"Smoke", 3, 250}},
};

// Only the integer 1 counts as on. Missing settings, another number or a value of another type all
// mean silence.
bool soundOn(SettingsPort* settings) {
  if (!settings) return false;
  SettingValue v = settings->get("sound");
  return isInt(v) && asInt(v) == 1;
}

}  // namespace

// The particles draw from random_ through the lambda, so they share one generator with the
// launches, colours and impulses, and an extra draw anywhere shifts all that follow. The lambda
// holds this object's address, so the object must stay where it was built.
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
  // The timer's callback uses this object, so a timer still running must not outlive it.
  if (dropTimer_) app_.rt.timers().cancel(dropTimer_);
  if (window_) window_->removeSelf();  // its button calls back into this object
}

eng::Bounds Victory::screen() const {
  const eng::ContentArea& c = app_.rt.content();
  return {-c.originX, -c.originY, c.width + c.originX, c.height + c.originY};
}

// Both ends are included: randomInt(1, 70) can give 1 and 70.
int Victory::randomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

// Keeps each channel between 0.5 and 1 so that no burst comes out dark: a draw of 0.2 gives 0.6.
eng::Rgb Victory::randomColour() {
  std::uniform_real_distribution<double> fraction(0, 1);
  eng::Rgb c;
  c.r = 0.5 + 0.5 * fraction(random_);
  c.g = 0.5 + 0.5 * fraction(random_);
  c.b = 0.5 + 0.5 * fraction(random_);
  return c;
}

// ---------------------------------------------------------------- fireworks

void Victory::initFireworks() {
  const eng::ContentArea& c = app_.rt.content();
  for (eng::ParticleType& t : fireworkTypes(c.width - 2 * c.originX)) {
    // Only the rocket reports its end, which is what chains an explosion to each launch. The
    // callback is set before the type is moved into the particle system.
    if (t.name == "Rocket") t.onEnd = [this](const eng::ParticleEnd& end) { onRocketEnd(end); };
    particles_.addType(std::move(t));
  }
  particles_.addEmitter(kLauncher, c.width * 0.5, c.height * 0.85, 0);
  particles_.attach(kLauncher, "Rocket", 1, 0);
  for (int i = 0; i < 3; ++i) {
    // The middle of the content area is just a starting place; onRocketEnd() moves the emitter to
    // the rocket before it fires.
    particles_.addEmitter(kExplosions[i], c.width * 0.5, c.height * 0.5, 180);
    for (const Attachment& a : kExplosionParts[i]) particles_.attach(kExplosions[i], a.type, a.rate, a.delay);
  }
  particles_.setScreen(screen());
  launchSound_ = app_.rt.audio().load("snd/fireworks_launch.mp3");
}

void Victory::launchRocket() {
  // The type is absent until initFireworks() has run, and then nothing is launched or counted.
  eng::ParticleType* rocket = particles_.type("Rocket");
  if (!rocket) return;
  // The colour belongs to the shared type, so it is changed before the emitter fires for the new
  // rocket to take it.
  rocket->startColor = randomColour();
  particles_.fireOnce(kLauncher);
  ++rockets_;
  // A negative handle means there is no launch sound to play.
  if (launchSound_ >= 0 && soundOn(app_.settingsModule.get())) app_.rt.audio().play(launchSound_);
}

void Victory::onRocketEnd(const eng::ParticleEnd& end) {
  // The explosions take turns, 0, 1, 2 and then 0 again, and the turn moves on even if the emitter
  // is not found below.
  const int n = nextExplosion_;
  nextExplosion_ = (nextExplosion_ + 1) % 3;
  // The stars and the explosion's own type get separate random colours. A second explosion type in
  // the parts list, such as Explosion3 in the first burst, keeps the colour from its own last
  // turn.
  for (const char* name : {kStars, kExplosionTypes[n]})
    if (eng::ParticleType* t = particles_.type(name)) t->startColor = randomColour();
  eng::Emitter* e = particles_.emitter(kExplosions[n]);
  if (!e) return;
  e->x = end.x;
  // Content y grows downwards, so subtracting moves the burst up towards the rocket's tip: a
  // rocket ending at scale 0.5 bursts 128 * 0.5 = 64 above its end point.
  e->y = end.y - kRocketLength * end.scale;
  particles_.fireOnce(kExplosions[n]);
  ++explosions_;
}

void Victory::frame() {
  const double now = app_.rt.now();
  // The first frame has no predecessor and takes the nominal length. Later gaps are held between 0
  // and 100 ms: after a 400 ms stall the show advances by 100, and the other 300 are dropped
  // rather than caught up.
  const double dt = lastFrame_ < 0 ? eng::kFrameMs : std::clamp(now - lastFrame_, 0.0, kLongestFrameMs);
  lastFrame_ = now;
  // Any fixed number from 1 to 70 would give the same odds. The draw is made per frame, not per
  // unit of time, so 60 frames a second bring about 0.86 rockets a second.
  if (randomInt(1, kRocketOdds) == 10) launchRocket();
  particles_.update(dt);
  physics_.step(dt);
}

void Victory::clearParticles() { particles_.clear(); }

// ---------------------------------------------------------------- flying cards

void Victory::start(const Foundations& foundations, bool lefthanded) {
  // A second call would set another timer and build a second window.
  if (started_) return;
  started_ = true;
  // The falling cards are taken from this copy, so the caller's piles stay as they are.
  foundations_ = foundations;
  lefthanded_ = lefthanded;
  physics_.start();
  // One tick per card, the first after 300 ms rather than at once, so the tenth card leaves after
  // about 3 seconds.
  dropTimer_ = app_.timers().performWithDelay(
      kDropEveryMs, [this](const eng::TimerEvent&) { droppingCards(); }, kCardsToDrop, "droppingCards");
  buildWindow();
  // Puts the fireworks in front of their sibling layers.
  fireworksLayer_.toFront();
}

void Victory::droppingCards() {
  std::array<int, model::kFoundationCount> heights{};
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<int>(foundations_[i].size());
  // The model picks the foundation from the heights alone. The slot counts from 1, so slot 3 means
  // foundations_[2], and it must name a pile that still has cards, as back() needs one.
  std::optional<int> slot = model::foundationToDrop(heights);
  if (!slot) return;
  std::vector<int>& pile = foundations_[static_cast<std::size_t>(*slot - 1)];
  const int cardIndex = pile.back();
  pile.pop_back();
  // The card is counted and listed before its object is looked up, so the drop goes on in order
  // even when there is nothing on screen to throw.
  ++cardsDropped_;
  flown_.push_back(cardIndex);

  eng::ObjectPtr card = hooks_.cardObject ? hooks_.cardObject(cardIndex) : nullptr;
  if (!card || card->isRemoved()) return;
  app_.rt.tweens().cancelAll(card.get());  // the physics moves it from now on
  // Changing parents rewrites the card's place, scale and turn, so it is done before the physics
  // takes the card over.
  moveIntoFallingLayer(*card);
  physics_.addBody(card, kFlyingCard);
  // away from the foundations, across the table, and upwards
  const int x = lefthanded_ ? randomInt(300, 1100) : randomInt(-1100, -300);
  // Negative y is upwards, so every card gets some lift, between 300 and 1000.
  const int y = randomInt(-1000, -300);
  physics_.applyLinearImpulse(*card, x, y);
  app_.sounds.soundDeal();
}

// Keeps the card's place, turn and size on screen while it changes parents.
void Victory::moveIntoFallingLayer(eng::DisplayObject& card) {
  // The pose is worked out before the insert, while parent() is still the old one. Read from the
  // right, the product scales, turns and places the card in its old parent, goes on to content
  // coordinates and then back into the falling layer's own.
  eng::Affine from = card.parent() ? card.parent()->contentTransform() : eng::Affine{};
  eng::Affine pose = fallingLayer_.contentTransform().inverse() * from *
                     eng::Affine::translate(card.x, card.y) * eng::Affine::rotateDegrees(card.rotation) *
                     eng::Affine::scale(card.xScale, card.yScale);
  fallingLayer_.insert(card.shared_from_this());
  card.x = pose.e;
  card.y = pose.f;
  // Splits the matrix back into scale and turn. At half size turned by 90 degrees, a is 0 and b is
  // 0.5, so xScale is 0.5, the determinant 0.25 gives yScale 0.5, and atan2 gives 90. A mirrored
  // card comes out with a negative yScale, and a zero xScale leaves yScale alone to avoid dividing
  // by zero.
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

  // Created first so that it lies beneath the popup and the button. Its listeners return true,
  // which keeps touches and taps beside the button from reaching the table.
  auto blocker = display.newRect(window_.get(), cx, cy, 2000, 2000);
  blocker->fill = {0, 0, 0, 1};
  blocker->alpha = 0.1;
  blocker->isHitTestable = true;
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

  // Direct children of the window that recentre() shifts. The button's image and label sit at 0, 0
  // inside its group and move with it.
  windowParts_ = {blocker, popup, heading, solved, button_};
  app_.rt.tweens().to(window_, {{eng::Prop::Alpha, 1}}, {.time = kWindowFadeMs});
}

bool Victory::onContinueTouch(const eng::TouchEvent& e) {
  if (continued_) return true;
  // Leaving takes two events. Ended locks the button, so a second tap during the push does
  // nothing, and only a later Completed calls the hook. Every touch is swallowed, whatever its
  // phase.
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

void Victory::recentre() {
  const double cx = app_.rt.content().width / 2;
  // Only x changes; the heights set in buildWindow() stay. Before start() the list is empty and
  // only the particles' bounds are renewed.
  for (const eng::ObjectPtr& part : windowParts_) part->x = cx;
  particles_.setScreen(screen());
}

}  // namespace plenwick
