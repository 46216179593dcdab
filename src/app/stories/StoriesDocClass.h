// StoriesDocClass: the scene driver of a narrated story. For the frame the story movie stands
// on it scales and places every top-level clip (a layer) by markers in its instance name, so a
// picture drawn for one screen shape fills any other, hands the named clips inside the layers
// to its tap engine (TAPDocClass) by their markers, and steps that engine once per frame.
//
// Scaling by platform setting and name ("_PROB", "_WIDE", "_newStories" on IOS, or none);
// placement of the layer's centre by the first of "_C", "_TR", "_BR", "_TL", "_BL", "_TC",
// "_BC" in its name ("_TR" and "_TL" sit at the bottom edge, "_BR" and "_BL" at the top).
// Actors whose names contain "instance" (the editor's automatic names) are left alone, and so
// are layers and actors that are not clips.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/stories/TAPDocClass.h"
#include "platform/events/token.h"

namespace plat {
class Movie;
class DisplayObject;
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class StoriesDocClass {
 public:
  explicit StoriesDocClass(const std::shared_ptr<plat::Stage>& stage);
  ~StoriesDocClass();
  StoriesDocClass(const StoriesDocClass&) = delete;
  StoriesDocClass& operator=(const StoriesDocClass&) = delete;

  // Keeps the movie, stops it on frame 1, prepares that scene and steps the tap engine on
  // every frame of the movie from now on.
  void loadRhyme(const std::shared_ptr<plat::MovieClip>& movie);
  // Forgets the previous scene (ends a left/right wait, silences tap sounds).
  void checkScene();
  // Prepares the frame the movie stands on.
  void manageScene();
  // The per-frame step, added to and removed from the movie by addEnterFrame/removeEnterFrame.
  void manageEnterFrame();
  void addEnterFrame();
  void removeEnterFrame();

  // Scales and places one layer on a W x H stage for a platform setting.
  static void scaleLayer(plat::DisplayObject& clip, double W, double H, const std::string& platform);
  static void placeLayer(plat::DisplayObject& clip, double W, double H);
  // Height := p x H (or width := p x W), the other side following the former ratio.
  static void scalingheight(plat::DisplayObject& clip, double p, double H);
  static void scalingwidth(plat::DisplayObject& clip, double p, double W);

  std::shared_ptr<plat::MovieClip> _mClip;
  TAPDocClass _tapClass;

  double width() const { return _width; }
  double height() const { return _height; }
  const std::vector<std::shared_ptr<plat::MovieClip>>& childClipArr() const { return m_childClipArr; }

 private:
  void categoriesAllClip();

  double _width = 0, _height = 0;
  std::vector<std::shared_ptr<plat::MovieClip>> m_childClipArr;
  std::shared_ptr<plat::DisplayObject> m_child;
  plat::Token m_enterFrame;
};

// A next or previous button from the story movie's symbol: `height` x H high (aspect kept), its
// bottom edge `margin` x H above the stage's bottom and its left edge at left(its width). Null,
// with a trace line, when the movie lacks the symbol.
std::shared_ptr<plat::MovieClip> makeStoryButton(const std::shared_ptr<plat::Movie>& library,
                                                 const char* symbol, double height, double margin,
                                                 double H, const std::function<double(double)>& left);

}  // namespace app
