#pragma once
// The victory: the cards fly off the foundations one by one, fireworks burst over the table
// and a window whose only button leads on to the collection.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/dump_value.h"
#include "engine/core/timers.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "model/pile.h"
#include "context/app_context.h"

namespace plenwick {

struct VictoryHooks {
  std::function<eng::ObjectPtr(int cardIndex)> cardObject;  // the card's display object
  std::function<void()> onContinue;                         // the scene leaves to the collection
};

class Victory {
 public:
  // The card indexes of foundations 1..4, bottom to top.
  using Foundations = std::array<std::vector<int>, model::kFoundationCount>;

  // The layers belong to the screen: falling cards, the window, and the fireworks above all.
  Victory(AppContext& app, eng::Group& fallingLayer, eng::Group& windowLayer, eng::Group& fireworksLayer,
          VictoryHooks hooks, std::uint32_t seed);
  ~Victory();
  Victory(const Victory&) = delete;
  Victory& operator=(const Victory&) = delete;

  // The launcher and the three explosion emitters with their particle types.
  void initFireworks();
  // `foundations` are the card indexes of foundations 1..4, bottom to top. Starts the
  // physics and the flying cards (every 300 ms, 52 times, through the app's timers so that
  // leaving the screen stops them), fades the window in and raises the fireworks above it.
  void start(const Foundations& foundations, bool lefthanded);
  // Sends the top card of the fullest foundation flying (the lowest number on a tie).
  void droppingCards();
  // Once a frame while the fireworks are on: now and then a rocket, then the particles and
  // the physics move on by the time since the last frame.
  void frame();
  // Fires the launcher once with a new rocket colour.
  void launchRocket();
  void clearParticles();
  // After a turn of the device: the window's parts move to the new horizontal centre.
  void recentre();
  eng::DumpValue dump() const;
  // The cards of foundations 1..4 that have not flown yet, bottom to top.
  const Foundations& cardsLeft() const { return foundations_; }

  eng::ParticleSystem& particles() { return particles_; }
  const eng::PhysicsWorld& physics() const { return physics_; }

 private:
  void onRocketEnd(const eng::ParticleEnd& end);
  void buildWindow();
  bool onContinueTouch(const eng::TouchEvent& e);
  void moveIntoFallingLayer(eng::DisplayObject& card);
  eng::Rgb randomColour();
  int randomInt(int low, int high);
  eng::Bounds screen() const;

  AppContext& app_;
  eng::Group& fallingLayer_;
  eng::Group& windowLayer_;
  eng::Group& fireworksLayer_;
  VictoryHooks hooks_;
  std::mt19937 random_;
  eng::ParticleSystem particles_;
  eng::PhysicsWorld physics_;

  Foundations foundations_;
  bool lefthanded_ = false;
  bool started_ = false;
  eng::TimerHandle dropTimer_;
  int cardsDropped_ = 0;
  std::vector<int> flown_;  // card indexes in the order they flew

  int launchSound_ = -1;
  int rockets_ = 0, explosions_ = 0;
  int nextExplosion_ = 0;  // 0..2: explosion emitters 1..3 in turn
  double lastFrame_ = -1;

  std::shared_ptr<eng::Group> window_;
  std::vector<eng::ObjectPtr> windowParts_;
  std::shared_ptr<eng::Group> button_;
  bool continued_ = false;
};

}  // namespace plenwick
