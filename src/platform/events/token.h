// Tokens and scopes: the handle every listener, timer, delayed call and tween hands back.
// A token cancels what it stands for when it is destroyed (or on cancel()); an owner keeps its
// tokens in a Scope and calls scope.destroy() first thing in its own destroy().
#pragma once

#include <memory>
#include <vector>

namespace plat {

// What a token can cancel. Implemented by each module's registration record.
class Cancelable {
 public:
  virtual ~Cancelable() = default;
  // Idempotent: a second call does nothing.
  virtual void cancel() = 0;
  virtual bool active() const = 0;
};

// Move-only handle; cancels on destruction unless detach()ed.
class [[nodiscard]] Token {
 public:
  Token() = default;
  explicit Token(std::shared_ptr<Cancelable> target) : target_(std::move(target)) {}
  ~Token() { cancel(); }
  Token(Token&& other) noexcept : target_(std::move(other.target_)) {}
  Token& operator=(Token&& other) noexcept {
    if (this != &other) {
      cancel();
      target_ = std::move(other.target_);
    }
    return *this;
  }
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  void cancel() {
    if (auto t = std::move(target_)) t->cancel();
  }
  bool active() const { return target_ && target_->active(); }
  // Lets the registration live on without this handle (it ends on its own: a delayed call that
  // fired, a listener on an object that dies). Use only where the callback cannot outlive what it
  // touches.
  void detach() { target_.reset(); }

 private:
  std::shared_ptr<Cancelable> target_;
};

// Holds an owner's tokens and cancels them all in destroy() (also from its destructor).
class Scope {
 public:
  Scope() = default;
  ~Scope() { destroy(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  void add(Token token) {
    if (token.active()) tokens_.push_back(std::move(token));
  }
  Scope& operator+=(Token token) {
    add(std::move(token));
    return *this;
  }
  // Cancels every token; safe to call twice. Tokens added afterwards are kept again.
  void destroy() {
    auto tokens = std::move(tokens_);
    tokens_.clear();
    for (auto& t : tokens) t.cancel();
  }
  // Drops tokens whose registrations have ended (fired delayed calls, finished tweens).
  void prune() {
    std::erase_if(tokens_, [](const Token& t) { return !t.active(); });
  }
  std::size_t size() const { return tokens_.size(); }

 private:
  std::vector<Token> tokens_;
};

}  // namespace plat
