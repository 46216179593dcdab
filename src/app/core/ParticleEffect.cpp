// ParticleEffect and Particle: the finger star trail (see ParticleEffect.h).
#include "app/core/ParticleEffect.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/tween/tween.h"
#include "platform/util/trace.h"

namespace app {

// --- Particle ------------------------------------------------------------------------------

Particle::Particle(std::shared_ptr<plat::DisplayObjectContainer> container, std::string type)
    : m_container(std::move(container)), m_type(std::move(type)) {}

void Particle::createParticles(double stageX, double stageY) {
  if (!m_container) return;
  auto star = EmbeddedAssetsParticles::create(m_type);
  if (!star) return;
  star->setMouseEnabled(false);
  star->setMouseChildren(false);
  Utilities::scalingHeight(star, HEIGHT_FRACTION);
  star->setRotation(plat::Runtime::current().random().next() * 360.0);
  const plat::Point at = m_container->globalToLocal({stageX, stageY});
  star->setX(at.x);
  star->setY(at.y);
  m_container->addChild(star);
  m_star = star;

  // Half the on-screen size (after the rotation), each way drawn separately.
  const double dx = star->width() / 2 * (Utilities::randomRange(0, 1) < 1 ? -1 : 1);
  const double dy = star->height() / 2 * (Utilities::randomRange(0, 1) < 1 ? -1 : 1);
  plat::TweenOptions options;
  // The tween keeps this particle alive until the star has faded; the engine lets go of the
  // callback when the tween ends or is killed.
  options.onComplete = [self = shared_from_this()] { self->destroy(); };
  plat::Tween::to(star, LIFE_SECONDS,
                  {{plat::TweenProp::X, at.x + dx},
                   {plat::TweenProp::Y, at.y + dy},
                   {plat::TweenProp::Alpha, 0}},
                  std::move(options))
      .takeToken()
      .detach();
}

void Particle::destroy() {
  if (m_star) {
    plat::Tween::killTweensOf(m_star.get());
    if (m_container && m_star->parent() == m_container.get()) m_container->removeChild(m_star);
  }
  m_star.reset();
  m_container.reset();
}

// --- ParticleEffect ------------------------------------------------------------------------

ParticleEffect& ParticleEffect::getInstance() {
  static ParticleEffect* instance = new ParticleEffect();
  return *instance;
}

void ParticleEffect::tearDown() {
  if (m_container) {
    // Stars still fading go with their tweens (each tween holds its particle until it ends).
    for (const auto& star : m_container->children()) plat::Tween::killTweensOf(star.get());
    Utilities::clean(m_container);
    m_container->removeFromParent();
  }
  m_container.reset();
  m_type.clear();
}

void ParticleEffect::startSystem() {
  tearDown();
  auto stage = Global::_stage;
  if (!stage) {
    plat::trace("ParticleEffect: no stage to run the star trail on");
    m_listeners.destroy();
    return;
  }
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("starTrail");
  m_container->setMouseEnabled(false);
  m_container->setMouseChildren(false);
  stage->addChild(m_container);
  const int last = static_cast<int>(PARTICLE_TYPES.size()) - 1;
  m_type = std::string(PARTICLE_TYPES[static_cast<std::size_t>(Utilities::randomRange(0, last))]);

  // One handler for every move over the stage, whatever is under the finger: the capture
  // listener hears moves aimed at anything on the stage (even if a control stops them on the
  // way), the plain one those aimed at the bare stage. Listening again replaces the old ones.
  m_listeners.destroy();
  plat::ListenOptions capture;
  capture.capture = true;
  m_listeners += stage->addEventListener(
      plat::ev::MOUSE_MOVE,
      [this](plat::Event& e) {
        if (auto* p = dynamic_cast<plat::PointerEvent*>(&e)) onMove(*p);
      },
      capture);
  m_listeners += stage->addEventListener(plat::ev::MOUSE_MOVE, [this](plat::Event& e) {
    if (e.eventPhase() != plat::EventPhase::AtTarget) return;  // heard in the capture phase
    if (auto* p = dynamic_cast<plat::PointerEvent*>(&e)) onMove(*p);
  });
}

void ParticleEffect::stopSystem() {
  m_listeners.destroy();
  tearDown();
}

void ParticleEffect::onMove(const plat::PointerEvent& e) {
  if (!m_container) return;
  auto particle = std::make_shared<Particle>(m_container, m_type);
  particle->createParticles(e.stageX, e.stageY);
  // Back on top, above screens and popups added since.
  if (auto* parent = m_container->parent()) {
    parent->setChildIndex(m_container.get(), parent->numChildren() - 1);
  }
}

}  // namespace app
