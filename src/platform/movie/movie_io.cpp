// Base64, PNG decoding (Cairo), checked paths and file reads for the movie reader.
#include "platform/movie/movie_io.h"

#include <cairo.h>

#include <cstring>
#include <fstream>

#include "platform/display/bitmap.h"
#include "platform/movie/movie_format.h"
#include "platform/util/trace.h"

namespace plat {

// Turns base64 text or files on disk into raw bytes, and PNG bytes into a BitmapData. A relative
// name goes through resolveMovieFile, which only builds a path, then readMovieFile, which loads
// it; pngSize and decodePng take bytes from either source. The functions share no state. Failure
// comes back as false or null, with the reason in why, except that decodeBase64 gives no reason
// and may leave partial output.
bool decodeBase64(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') {
      padding = true;
      continue;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      continue;
    } else {
      return false;
    }
    if (padding) return false;  // data after padding
    // Old bits shifted off the top are harmless, since they have already been written out. For
    // "TWE=" the values 19, 22, 4 give 18 bits: "Ma" is output and the last 2 bits are dropped.
    buffer = (buffer << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

struct PngSource {
  std::string_view bytes;
  std::size_t pos = 0;
};

// Cairo's read callback: copies the next length bytes and moves pos on. Since pos never passes the
// end, the subtraction cannot wrap; a request beyond the remaining bytes fails without copying.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  if (src->bytes.size() - src->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, src->bytes.data() + src->pos, length);
  src->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Reads only the header, so the size is known without decoding pixels. The 24 bytes are the 8-byte
// signature, chunk length, "IHDR", width and height. The outputs are set only on success.
bool pngSize(std::string_view bytes, int& width, int& height, std::string& why) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 24 || std::memcmp(p, signature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4)) {
    why = "not a PNG image";
    return false;
  }
  std::uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
  // The upper bound also keeps both values within int for the casts below.
  if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) {
    why = "PNG image with a bad size";
    return false;
  }
  width = int(w), height = int(h);
  return true;
}

std::shared_ptr<BitmapData> decodePng(std::string_view bytes, std::string& why) {
  PngSource src{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &src);
  // Cairo reports failure through a surface in an error state, not a null pointer, so the status
  // is tested and the surface still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    why = std::string("cannot decode the PNG image (") +
          cairo_status_to_string(cairo_surface_status(surface)) + ")";
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    // Grey or alpha-only images: draw them onto an ARGB32 surface.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = argb;
    cairo_surface_flush(surface);
    format = CAIRO_FORMAT_ARGB32;
  }
  auto data = std::make_shared<BitmapData>(w, h, format == CAIRO_FORMAT_ARGB32, 0);
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::uint32_t* dst = data->data();
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and may exceed w * 4, so the row offset is applied before the cast
    // to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + std::size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t px = row[x];
      // The top byte of an RGB24 pixel is undefined, so it is forced to opaque: 0x00FF8000 becomes
      // 0xFFFF8000.
      if (format == CAIRO_FORMAT_RGB24) px |= 0xFF000000u;
      dst[std::size_t(y) * w + x] = px;
    }
  }
  data->markChanged();
  cairo_surface_destroy(surface);
  return data;
}

// Checks the text of the name without touching the disk; path is written only on success. "movies"
// and "img/a.png" give "movies/img/a.png".
bool resolveMovieFile(const std::string& baseDir, std::string_view relative, std::string& path,
                      std::string& why) {
  auto bad = [&](const char* reason) {
    why = "file \"" + std::string(relative.substr(0, 200)) + "\" not found (" + reason + ")";
    return false;
  };
  if (relative.empty()) return bad("empty path");
  if (relative.find('\0') != std::string_view::npos) return bad("NUL in the path");
  if (relative.find('\\') != std::string_view::npos) return bad("backslash in the path");
  if (relative.front() == '/') return bad("absolute path");
  std::size_t begin = 0;
  // The <= matters for a trailing slash: "img/" leaves begin at 4, equal to the size, and the
  // extra pass finds the empty segment and rejects it.
  while (begin <= relative.size()) {
    std::size_t end = relative.find('/', begin);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view seg = relative.substr(begin, end - begin);
    if (seg.empty()) return bad("empty path segment");
    if (seg == "..") return bad("\"..\" in the path");
    if (seg == ".") return bad("\".\" in the path");
    begin = end + 1;
  }
  if (baseDir.empty()) return bad("the movie has no folder");
  path = baseDir;
  if (path.back() != '/') path.push_back('/');
  path.append(relative);
  return true;
}

bool readMovieFile(const std::string& path, std::string& bytes, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "file \"" + path + "\" not found";
    return false;
  }
  bytes.clear();
  char buf[65536];
  // The last block is usually short, which makes read fail, so gcount keeps its bytes from being
  // lost. An empty file succeeds with empty bytes.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, std::size_t(in.gcount()));
    // Checked after each block, so an oversized file stops at most one buffer past the limit.
    if (bytes.size() > MovieLimits::maxBytes) {
      why = "file \"" + path + "\" too large";
      return false;
    }
  }
  return true;
}

// An empty name is shown as "(bytes)", giving lines such as "movie (bytes): text".
void movieTrace(std::string_view movieName, std::string_view text) {
  std::string line = "movie ";
  line.append(movieName.empty() ? std::string_view("(bytes)") : movieName);
  line.append(": ");
  line.append(text);
  traceWarning(line);
}

}  // namespace plat
