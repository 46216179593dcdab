// StrokeCanvas: the drawing of a tracing page. Strokes are straight segments in order; each
// stroke is kept as a run of small shapes of at most CHUNK segments, so a finger move redraws
// one small shape and never the whole page's strokes. The eraser's white strokes paint over what
// is there, as every stroke lies above the ones before. Nothing in it takes pointer hits.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {
class Shape;
class Sprite;
}  // namespace plat

namespace app {

class StrokeCanvas {
 public:
  static constexpr int CHUNK = 16;

  StrokeCanvas();
  ~StrokeCanvas();

  // The display object that holds the drawing (put it where the drawing is to appear).
  const std::shared_ptr<plat::Sprite>& sprite() const { return m_sprite; }

  // Starts a stroke at (x, y) in the canvas's units with a line width and colour.
  void begin(double x, double y, double width, std::uint32_t colour);
  // A straight segment from the stroke's last point; ignored when no stroke was begun.
  void lineTo(double x, double y);
  // Removes every stroke.
  void clear();

  int segments() const { return m_segments; }
  int strokes() const { return m_strokes; }
  double width() const { return m_width; }
  std::uint32_t colour() const { return m_colour; }

 private:
  void newChunk();

  std::shared_ptr<plat::Sprite> m_sprite;
  std::shared_ptr<plat::Shape> m_chunk;
  int m_chunkSegments = 0;
  int m_segments = 0;
  int m_strokes = 0;
  double m_width = 0;
  std::uint32_t m_colour = 0;
  double m_lastX = 0, m_lastY = 0;
};

}  // namespace app
