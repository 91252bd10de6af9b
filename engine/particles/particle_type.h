#pragma once
// What one kind of particle looks like and how it moves: a plain record of design values.
//
// Units. Distances are content units, angles degrees (0 points up, clockwise on screen), times
// milliseconds. The motion values are read on a 60 fps frame clock, the looks per second:
//   speed, speedVariation  content units per second
//   speedChange            content units per second, added to the speed every frame
//                          (60 x speedChange units/s^2 along the flight; a slowing particle
//                          stops at speed 0 and does not turn back)
//   weight                 content units per frame, added to the downward velocity every
//                          frame (3600 x weight units/s^2; negative rises)
//   scaleGrowth            scale per second
//   fadeIn, fadeOut        opacity per second: fadeIn raises it (up to 1) until fadeOutDelay,
//                          then fadeOut (given negative) lowers it (down to 0)
//   colorChange            per channel per second, each channel kept within 0..1
//   rotationChange         degrees per second
// Every "x ± variation" draws evenly from [x - variation, x + variation]; a negative scale or
// opacity is taken as 0, and a negative speed flies the opposite way.
#include <functional>
#include <string>

#include "engine/core/display.h"

namespace eng {

struct Rgb {
  double r = 1, g = 1, b = 1;
  bool operator==(const Rgb&) const = default;
};

enum class ShapeKind { Point, Line, Ring };

// Where the particles of a burst start, around the emitter.
struct EmissionShape {
  ShapeKind kind = ShapeKind::Point;
  double length = 0;       // Line: centred on the emitter, across its direction
  double radius = 0;       // Ring: particles start on it and fly outwards
  double stepDegrees = 0;  // Ring: the n-th particle of a burst at n x step; 0 = anywhere
};

enum class Orientation {
  None,          // only the random rotation and the rotation change turn it
  AlongEmitter,  // keeps the emitter's rotation
  AlongFlight,   // its top points where it flies
};

// Where and how large a particle was when its life ran out.
struct ParticleEnd {
  std::string type;
  double x = 0, y = 0;
  double scale = 0;
  double rotation = 0;
};

struct ParticleType {
  std::string name;
  std::string image;  // picture file, drawn at imageWidth x imageHeight times the scale
  double imageWidth = 0, imageHeight = 0;
  Blend blend = Blend::Add;

  double life = 1000;  // ms
  double speed = 0, speedVariation = 0, speedChange = 0;
  double directionSpread = 0;  // the whole cone, centred on the base direction
  double scale = 1, scaleVariation = 0, scaleGrowth = 0;
  double weight = 0;
  double alpha = 0, alphaVariation = 0;
  double fadeIn = 0, fadeOut = 0, fadeOutDelay = 0;
  EmissionShape shape;
  Orientation orientation = Orientation::None;
  double randomRotation = 0;  // start rotation drawn from 0..randomRotation, added
  double rotationChange = 0;
  Rgb startColor;
  Rgb colorChange{0, 0, 0};
  bool removeOffScreen = true;

  // Called when a particle of this type lives out its life (not when it leaves the screen or
  // is cleared), after the frame's update, so it may fire emitters.
  std::function<void(const ParticleEnd&)> onEnd;
};

}  // namespace eng
