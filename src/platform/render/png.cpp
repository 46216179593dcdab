// PNG encoding and decoding of bitmap data with Cairo's PNG functions; the header is checked
// first so that a hostile file cannot ask for a huge image.
#include <cairo.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace plat {
namespace {

// Turns PNG data into bitmaps and bitmaps into PNG data through Cairo. Both readers end in decode,
// which checks the header before Cairo sees any bytes, then paints the result into a new bitmap.
// Both writers wrap the bitmap's own pixels in a temporary surface, so nothing is copied before
// encoding. Failures are traced and come back as null, nullopt or false.
constexpr std::uint32_t kMaxSide = 16384;
// Limits the product as well as the sides: 16384x4096 just fits, while 16384x16384 is refused
// although each side passes.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Checks the signature and the image header's size; false (with the reason) when unfit.
bool checkHeader(const std::uint8_t* b, std::size_t n, std::string& why) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes hold the 8-byte signature and the whole IHDR chunk (length 4, type 4, data 13, CRC
  // 4), so the fixed offsets read below stay in bounds.
  if (n < 33 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
    why = "not a PNG file";
    return false;
  }
  // PNG integers are big-endian: 00 00 01 00 gives 256. Widening before the shift keeps a high
  // first byte out of the sign bit of int.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | std::uint32_t(b[at + 3]);
  };
  std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || std::uint64_t(w) * h > kMaxPixels) {
    why = "image size out of range (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  return true;
}

// Cursor passed to Cairo as the closure. It borrows the bytes, which must outlive the decoding
// call.
struct ByteReader {
  const std::uint8_t* bytes;
  std::size_t size, at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  // at never passes size, so the subtraction cannot wrap. A short read is an error, which makes a
  // truncated file fail.
  if (r->size - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<BitmapData> decode(const std::uint8_t* bytes, std::size_t size,
                                   const std::string& what) {
  std::string why;
  if (!bytes || !checkHeader(bytes, size, why)) {
    traceWarning("png: cannot read " + what + ": " + (bytes ? why : std::string("no data")));
    return nullptr;
  }
  ByteReader reader{bytes, size};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  // Cairo reports failure through a surface in an error state, not a null pointer, so that surface
  // is destroyed too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    traceWarning("png: cannot read " + what + ": " + cairo_status_to_string(cairo_surface_status(s)));
    cairo_surface_destroy(s);
    return nullptr;
  }
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  auto out = std::make_shared<BitmapData>(w, h, true, 0);
  // Whatever format Cairo chose (RGB24, A8, ...), paint it onto premultiplied ARGB32.
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out->data()), CAIRO_FORMAT_ARGB32, w, h, out->stride());
  cairo_t* cr = cairo_create(dst);
  // SOURCE replaces the target pixels, alpha included, instead of blending with them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // dst writes straight into out's memory, so drawing is flushed and dst released before the
  // bitmap is handed on.
  cairo_surface_flush(dst);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(s);
  out->markChanged();
  return out;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const BitmapData& data) {
  if (data.width() <= 0 || data.height() <= 0) {
    trace("png: cannot encode an empty image");
    return std::nullopt;
  }
  // Cairo wants a mutable pointer, but encoding only reads the pixels. RGB24 ignores the top byte,
  // so an opaque bitmap gives a PNG without alpha.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.data())),
      data.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, data.width(), data.height(),
      data.stride());
  std::vector<std::uint8_t> bytes;
  cairo_status_t st = cairo_surface_write_to_png_stream(s, appendBytes, &bytes);
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    trace(std::string("png: cannot encode an image: ") + cairo_status_to_string(st));
    return std::nullopt;
  }
  return bytes;
}

bool writePng(const BitmapData& data, const std::string& path) {
  if (data.width() <= 0 || data.height() <= 0) {
    traceWarning("png: cannot write an empty image to " + path);
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.data())),
      data.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, data.width(), data.height(),
      data.stride());
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    traceWarning("png: cannot write " + path + ": " + cairo_status_to_string(st));
    return false;
  }
  return true;
}

std::shared_ptr<BitmapData> readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    traceWarning("png: cannot open " + path);
    return nullptr;
  }
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return decode(bytes.data(), bytes.size(), path);
}

// The input is needed only during the call; the bitmap returned has its own pixels.
std::shared_ptr<BitmapData> decodePng(const std::uint8_t* bytes, std::size_t size) {
  return decode(bytes, size, "PNG bytes");
}

}  // namespace plat
