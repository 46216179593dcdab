// HTTP client: GET (into memory or to a file), HEAD and URL-encoded form POST, with progress,
// time-outs and cancel, run without ever blocking the frame loop.
//
// Who calls what, and when:
// - Any main-thread code calls http::request (or the get/download/postForm shorthands) while a
//   Runtime is current. Transfers advance on the frame loop (a timer on that Runtime polls the
//   transfers without blocking), so every callback runs on the main thread, between frames.
// - Each request ends with exactly one of onComplete or onError. Before that, onProgress may
//   run any number of times. Cancelling the token (or destroying it) ends the request with no
//   further callback at all; cancel is safe to call from inside a callback and twice.
// - Time-outs are measured on the Runtime's clock (a manual clock in tests), as is everything
//   timed.
// - Only http: and https: are used, for the first address and for redirects (a few are
//   followed). HTTPS always checks the server's certificate and host name.
// - A download to a file writes "<file>.part" and renames it to "<file>" only when the whole
//   body arrived with a 2xx status (and as many bytes as announced, when a length was
//   announced); otherwise the .part file is removed and onError runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/events/token.h"

namespace plat::http {

enum class Method { Get, Head, PostForm };

struct Options {
  double connectTimeoutMs = 10000;  // until the connection (and TLS handshake) is made
  double stallTimeoutMs = 15000;    // a transfer that moves fewer than lowSpeedBytes in this long
  std::int64_t lowSpeedBytes = 1;   //   is abandoned as stalled
  int maxRedirects = 5;
  std::int64_t maxBodyBytes = 0;    // 0: no limit; more than this ends in ErrorKind::TooLarge
};

struct Request {
  std::string url;
  Method method = Method::Get;
  // PostForm only: sent as application/x-www-form-urlencoded, names and values escaped.
  std::vector<std::pair<std::string, std::string>> form;
  // Empty: the body is kept in memory (Response::body). Otherwise the body goes to this file
  // (through "<saveTo>.part"); its parent folder must exist.
  std::string saveTo;
  Options options;
};

struct Progress {
  std::int64_t loaded = 0;
  std::int64_t total = 0;  // announced length; 0 when unknown
  bool totalKnown = false;
};

struct Response {
  int status = 0;              // the final HTTP status (after redirects), 404 and 500 included
  std::string body;            // memory requests: the raw bytes (UTF-8 text for text resources)
  std::string file;            // file requests: the final path, complete
  std::string contentType;
  std::string effectiveUrl;    // after redirects
};

enum class ErrorKind {
  BadRequest,  // not an http(s) address, or refused before sending
  Connect,     // refused, unreachable, name not resolved, TLS failure
  Timeout,     // connect time-out or stalled transfer
  Transfer,    // connection reset, body shorter than announced, other mid-body failure
  Status,      // a file download answered with a non-2xx status (status is set)
  TooLarge,    // more than Options::maxBodyBytes
  File,        // the .part file could not be written or renamed
};

struct Error {
  ErrorKind kind = ErrorKind::Transfer;
  int status = 0;  // the HTTP status when one was received, else 0
  std::string message;
};

struct Callbacks {
  std::function<void(const Progress&)> onProgress;
  std::function<void(const Response&)> onComplete;
  std::function<void(const Error&)> onError;
};

// Starts a request on the current Runtime. The token cancels it. A request that cannot start
// (bad address) still reports its error on a later frame, never from inside this call.
Token request(Request req, Callbacks callbacks);

Token get(std::string url, Callbacks callbacks, Options options = {});
Token download(std::string url, std::string saveTo, Callbacks callbacks, Options options = {});
Token postForm(std::string url, std::vector<std::pair<std::string, std::string>> form,
               Callbacks callbacks, Options options = {});

// "a=1&b=x%20y": every byte outside A-Z a-z 0-9 - . _ ~ is percent-encoded (blank as %20).
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& form);

// A short name of the kind for messages and traces ("timeout", "connect", ...).
std::string_view errorKindName(ErrorKind kind);

// Number of requests in flight (started, not yet reported or cancelled).
int activeRequests();

}  // namespace plat::http
