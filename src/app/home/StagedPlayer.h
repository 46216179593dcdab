// StagedPlayer: what the three staged players share (none plays its item yet): a container on
// top of the stage, the loading overlay while one movie loads, then the movie shown at 1.01 of
// the stage height and centred, the player's screen id and the shared back button.
//
// Implemented: load with overlay, show, screen id, back button, guarded teardown.
// Missing: everything a real player does once its first movie is up (mode choice, playback).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/AssetLoader.h"

namespace plat {
class Sprite;
}

namespace app {

class StagedPlayer {
 public:
  // Runs once the movie is in the container, before the screen id is set.
  using ArrivedFn = std::function<void(const AssetLoadResult&)>;

  StagedPlayer();
  ~StagedPlayer();

  // Closes what was open, then puts a new container on top of the stage, the loading overlay
  // up, and starts loading `path`. When it arrives: onArrived, Global::currentScreen = screenId,
  // overlay down, shared back button. When it is found nowhere the failure is traced and the
  // screen id, overlay and back button are handled in the same way over the empty container, so
  // the child can always leave.
  void open(const std::string& path, std::string screenId, ArrivedFn onArrived = {});
  // Takes the container off the stage, unloads the movie and lowers an overlay still up. Safe
  // to call at any time, also twice.
  void close();

  bool isOpen() const { return m_container != nullptr; }
  bool arrived() const { return m_arrived; }
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }
  std::shared_ptr<plat::MovieClip> content() const { return m_content; }

 private:
  void arrive(const AssetLoadResult* result);

  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::Sprite> m_container;
  std::shared_ptr<plat::MovieClip> m_content;
  std::string m_screenId;
  ArrivedFn m_onArrived;
  bool m_overlayUp = false;
  bool m_arrived = false;
};

}  // namespace app
