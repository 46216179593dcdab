// ParticleSystem: emitting, moving, fading and removing the colouring particles.
#include "app/games/ParticleSystem.h"

#include "platform/events/event.h"
#include "platform/loop/runtime.h"

namespace app::coloring {
namespace {

// Drives short-lived coloured circles: emit() adds one with random velocity and life, and a shared
// frame listener then calls update() on each until it returns false. The listener is made by the
// first emit() and dropped when the list empties; after stop(), emit() does nothing. With no
// runtime the random draw is 0.5, the middle of a range, so a particle then stands still and lives
// 30 frames.
double uniform(double low, double high) {
  const double r = plat::Runtime::exists() ? plat::Runtime::current().random().next() : 0.5;
  return low + (high - low) * r;
}

}  // namespace

Particle::Particle(double x, double y, double vx, double vy, double life, std::uint32_t c)
    : velocityX(vx), velocityY(vy), lifetime(life), color(c) {
  setMouseEnabled(false);
  graphics().beginFill(color);
  graphics().drawCircle(0, 0, RADIUS);
  graphics().endFill();
  setX(x);
  setY(y);
}

bool Particle::update() {
  setX(x() + velocityX);
  setY(y() + velocityY);
  lifetime -= 1;
  setAlpha(lifetime >= 25 ? 1 : lifetime / 25);
  // Lifetimes are fractional: one that starts at 25.3 is near 0.3 after 25 updates and goes on the
  // 26th.
  if (lifetime <= 0.25) {
    setVisible(false);
    return false;
  }
  return true;
}

ParticleSystem::ParticleSystem() {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void ParticleSystem::emit(double x, double y, std::uint32_t color) {
  if (m_stopped) return;
  auto p = std::make_shared<Particle>(x, y, uniform(-5, 5), uniform(-5, 5), uniform(25, 35), color);
  addChild(p);
  m_particles.push_back(p);
  if (!m_frameToken.active())
    m_frameToken = addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) { onFrame(); });
}

void ParticleSystem::onFrame() {
  // Newest to oldest, as they were made; the dead leave the layer and the list at once.
  for (auto i = m_particles.size(); i-- > 0;) {
    // Walking backwards means an erase shifts only entries already updated, so none is skipped.
    if (!m_particles[i]->update()) {
      removeChild(m_particles[i].get());
      m_particles.erase(m_particles.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (m_particles.empty()) m_frameToken.cancel();
}

void ParticleSystem::stop() {
  m_stopped = true;
  m_frameToken.cancel();
  removeChildren();
  m_particles.clear();
}

}  // namespace app::coloring
