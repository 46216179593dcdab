// ParticleEffect and Particle: the finger star trail. While it runs, every pointer move over the
// stage springs a star under the finger at a random angle, which drifts by half its size and
// fades out within a second. The trail lies above everything on the stage and never takes a
// tap: its container and the stars ignore the pointer, so every control under it keeps working.
//
// One trail for the whole run (getInstance). Start-up starts it; the screen switcher stops it,
// clears the stage and starts it again when it shows the selection or content screen; the
// launcher stops it when content starts; the returns from content start it again. The star
// artwork comes from EmbeddedAssetsParticles.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class DisplayObjectContainer;
class PointerEvent;
class Sprite;
}  // namespace plat

namespace app {

// One star of the trail. It keeps itself alive through its animation and lets go of everything
// when the animation ends.
class Particle : public std::enable_shared_from_this<Particle> {
 public:
  static constexpr double HEIGHT_FRACTION = 0.045;  // of the stage height
  static constexpr double LIFE_SECONDS = 1.0;

  Particle(std::shared_ptr<plat::DisplayObjectContainer> container, std::string type);
  // Makes the star at the stage point (stageX, stageY), adds it to the container and starts its
  // drift and fade. Nothing is shown when the symbol is missing.
  void createParticles(double stageX, double stageY);
  // Stops the star's animation, takes it out of the container if it is still there and drops
  // every reference. Safe to call twice.
  void destroy();

  const std::shared_ptr<plat::DisplayObject>& star() const { return m_star; }

 private:
  std::shared_ptr<plat::DisplayObjectContainer> m_container;
  std::shared_ptr<plat::DisplayObject> m_star;
  std::string m_type;
};

class ParticleEffect {
 public:
  static constexpr std::array<std::string_view, 1> PARTICLE_TYPES = {"stars"};

  static ParticleEffect& getInstance();

  // (Re)starts the trail on Global::_stage: a running trail's stars vanish at once.
  void startSystem();
  // Stops listening and removes every star at once; safe to call while stopped.
  void stopSystem();

  bool running() const { return m_container != nullptr; }
  const std::string& currentType() const { return m_type; }
  // The container of the live stars (null while stopped).
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }

 private:
  ParticleEffect() = default;
  ~ParticleEffect() = delete;  // lives for the whole run

  void tearDown();
  void onMove(const plat::PointerEvent& e);

  std::shared_ptr<plat::Sprite> m_container;
  std::string m_type;
  plat::Scope m_listeners;  // the stage's pointer-move listeners
};

}  // namespace app
