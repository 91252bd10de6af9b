#pragma once
// A particle system of emitters that fire single bursts of particle types into a display
// group, one picture per particle. Each particle's state follows from its start values and
// its age, so frames of any length give the same picture at the same time.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/geometry.h"
#include "engine/particles/particle_type.h"

namespace eng {

// Draws a fraction in [0, 1); seeded by the caller so runs repeat.
using RandomFraction = std::function<double()>;

struct Emitter {
  double x = 0, y = 0;
  double rotation = 0;  // degrees; 0 fires upwards
  struct Attachment {
    std::string type;
    int rate = 1;        // particles in one burst
    double delay = 0;    // ms after the burst is fired
  };
  std::vector<Attachment> attachments;
};

struct Particle {
  const ParticleType* type = nullptr;
  std::shared_ptr<Image> image;
  double age = 0;  // ms
  // drawn at birth
  double x0 = 0, y0 = 0;
  double direction = 0;  // degrees
  double speed0 = 0;
  double scale0 = 0, alpha0 = 0, rotation0 = 0;
  Rgb color0;
  // at the current age
  double x = 0, y = 0, scale = 0, alpha = 0, rotation = 0;
  Rgb color;
};

class ParticleSystem {
 public:
  // Particles go into `layer`; `screen` is the visible area in the layer's coordinates.
  ParticleSystem(Group& layer, Bounds screen, RandomFraction random);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Adds or replaces a type by its name. The reference stays valid and may be changed at
  // will: a particle draws its start values (colour included) when it is born and reads the
  // rates of change, life and fades from its type while it lives.
  ParticleType& addType(ParticleType type);
  ParticleType* type(const std::string& name);

  Emitter& addEmitter(const std::string& name, double x, double y, double rotation);
  Emitter* emitter(const std::string& name);
  // Attaches a type to an emitter; false when either is unknown.
  bool attach(const std::string& emitterName, const std::string& typeName, int rate, double delayMs);

  // Fires the emitter's single burst from where it stands now: undelayed types are born at
  // once, the others after their delays (from the same place, even if the emitter moves).
  // False for an unknown emitter.
  bool fireOnce(const std::string& emitterName);

  // Advances every particle and pending burst by dtMs, then reports the lives that ran out.
  void update(double dtMs);
  // Removes every particle and drops the pending bursts.
  void clear();

  void setScreen(Bounds screen) { screen_ = screen; }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  std::size_t pendingBursts() const { return pending_.size(); }
  std::size_t countOf(const std::string& typeName) const;

 private:
  struct Pending {
    const ParticleType* type;
    int count;
    double remaining;  // ms
    double x, y, rotation;
  };
  void emit(const ParticleType& type, int count, double x, double y, double rotation);
  void place(Particle& p) const;
  bool offScreen(const Particle& p) const;
  double between(double lo, double hi) { return lo + (hi - lo) * random_(); }

  Group& layer_;
  Bounds screen_;
  RandomFraction random_;
  std::map<std::string, ParticleType> types_;
  std::map<std::string, Emitter> emitters_;
  std::vector<Particle> particles_;
  std::vector<Pending> pending_;
};

}  // namespace eng
