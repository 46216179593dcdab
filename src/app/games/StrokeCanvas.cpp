// StrokeCanvas: strokes as runs of small shapes.
#include "app/games/StrokeCanvas.h"

#include "platform/display/container.h"

namespace app {

StrokeCanvas::StrokeCanvas() : m_sprite(std::make_shared<plat::Sprite>()) {
  m_sprite->setMouseEnabled(false);
  m_sprite->setMouseChildren(false);
}

StrokeCanvas::~StrokeCanvas() = default;

void StrokeCanvas::newChunk() {
  m_chunk = std::make_shared<plat::Shape>();
  m_chunk->setMouseEnabled(false);
  m_chunk->graphics().lineStyle(m_width, m_colour);
  m_chunk->graphics().moveTo(m_lastX, m_lastY);
  m_chunkSegments = 0;
  m_sprite->addChild(m_chunk);
}

void StrokeCanvas::begin(double x, double y, double width, std::uint32_t colour) {
  m_width = width;
  m_colour = colour;
  m_lastX = x;
  m_lastY = y;
  ++m_strokes;
  newChunk();
}

void StrokeCanvas::lineTo(double x, double y) {
  if (!m_chunk) return;
  // The next chunk starts where this one ends, so the stroke runs on without a gap.
  if (m_chunkSegments == CHUNK) newChunk();
  m_chunk->graphics().lineTo(x, y);
  m_lastX = x;
  m_lastY = y;
  ++m_chunkSegments;
  ++m_segments;
}

void StrokeCanvas::clear() {
  m_sprite->removeChildren();
  m_chunk.reset();
  m_chunkSegments = 0;
  m_segments = 0;
  m_strokes = 0;
}

}  // namespace app
