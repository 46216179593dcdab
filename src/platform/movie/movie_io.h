// Small helpers of the movie reader: base64, PNG decoding into BitmapData (Cairo), checked
// relative paths of files beside a movie, and the movie trace line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

class BitmapData;

// Standard alphabet, '=' padding, blanks and line breaks skipped. False on any other character.
bool decodeBase64(std::string_view text, std::string& out);

// Width and height from a PNG header. False (with the reason) when the bytes are not a PNG.
bool pngSize(std::string_view bytes, int& width, int& height, std::string& why);
// Decodes PNG bytes; null (with the reason) on failure.
std::shared_ptr<BitmapData> decodePng(std::string_view bytes, std::string& why);

// Joins a relative path from a movie file to baseDir. Refused (false, with the reason): an
// empty base, an absolute path, "..", ".", empty segments, backslashes, NUL.
bool resolveMovieFile(const std::string& baseDir, std::string_view relative, std::string& path,
                      std::string& why);
// Reads a whole file (at most the movie size limit).
bool readMovieFile(const std::string& path, std::string& bytes, std::string& why);

// "movie NAME: TEXT" as a trace line.
void movieTrace(std::string_view movieName, std::string_view text);

}  // namespace plat
