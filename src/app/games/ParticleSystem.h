// ParticleSystem and Particle: the coloured dots that spray from the finger while a colouring
// stroke is drawn. The layer lies on top of the stage and takes no pointer hits; each particle
// flies in a straight line at a fixed speed for 25 to 35 frames, fading out over its last 25,
// and is taken off the layer as it dies. (In their own namespace: the star trail of the app core
// has particles of its own.) The layer's per-frame work runs only while it holds
// particles and stops for good in stop().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/container.h"
#include "platform/events/token.h"

namespace app::coloring {

class Particle : public plat::Shape {
 public:
  static constexpr double RADIUS = 6;
  Particle(double x, double y, double velocityX, double velocityY, double lifetime,
           std::uint32_t color);
  // One frame: moves, ages by one frame and fades; false once it is to be removed.
  bool update();

  double velocityX, velocityY;
  double lifetime;
  std::uint32_t color;
};

class ParticleSystem : public plat::Sprite {
 public:
  ParticleSystem();
  // Adds one particle at a stage position, with a speed of [-5, 5) pixels a frame on each axis
  // and a life of [25, 35) frames, drawn from the runtime's random source.
  void emit(double x, double y, std::uint32_t color);
  // Stops the per-frame work and removes every particle. Safe to call twice.
  void stop();
  const std::vector<std::shared_ptr<Particle>>& particles() const { return m_particles; }

 private:
  void onFrame();
  std::vector<std::shared_ptr<Particle>> m_particles;  // oldest first
  plat::Token m_frameToken;
  bool m_stopped = false;
};

}  // namespace app::coloring
