// SceneTable: the vocabulary in which the story-rhyme books write their scenes as data, for the
// one scene engine (SceneRunner) to play. docs/rhyme-scenes.md is the authors' guide.
//
// A scene row names its book-movie frame and scene clip, its layout per aspect branch, its
// characters (clip rows: list sound, start state, end test, cues, tap kind) in the order the
// checker visits them, its tweens (named slots) and how it leaves (a song tick, or a window).
// Ids are the books' member names (`scene1`, `chckFramescene1`, `fn_bunny_sc1`,
// `childrentween1`), so a row can be read against the book it comes from.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace app::scenes {

// Layout of the scene clip: scaled to f x H (Height) or f x W (Width), x = W/2 - a x width (no
// a: x as the movie places it), y = -b x height (no b: y as the movie places it; bottom: the
// clip's bottom on the screen's bottom). yc: y = H/2 - yc x height instead; xh: x = -xh x height
// instead (a scene that is placed by its height on both axes); left: x = -left x width instead.
enum class Basis { Height, Width };
struct Layout {
  Basis basis = Basis::Height;
  double f = 1;
  std::optional<double> a = 0.5;
  std::optional<double> b;
  bool bottom = false;
  std::optional<double> yc;
  std::optional<double> xh;
  std::optional<double> left;
};

// What the checker does when a character stands on its last frame.
enum class EndKind {
  Rewind,    // tappable, frame 1, stopped
  LoopFrom,  // tappable, frame K, playing on
  StopAt,    // frame K, stopped (an idle frame the clip waits on)
  Stop,      // stopped where it stands, on its last frame
  None,      // left to run on
};

// What happens at a cue frame of a character's own timeline.
enum class CueKind {
  Own,       // its own (list) sound: Sound_Class::_clipPlayonTap
  Named,     // a named sound with a count: _clipPlayonLoad
  Numbered,  // sound number n of the scene's list: SoundClass_Final::_clipPlayonTap_Sound
  Jump,      // goes to frame K and plays
  Stop,      // stops on the cue frame
  CueOther,  // another clip (by path) starts to play; with k, from frame k
  Attach,    // another clip's (by path) own tap handler is attached, once
};

struct Cue {
  int frame = 0;
  CueKind kind = CueKind::Own;
  std::string sound;  // Named
  int count = 1;      // Named (0 plays once, as 1 does); Numbered: the sound number
  int k = 0;          // Jump; CueOther: the frame the other clip starts from (0: where it stands)
  std::string other;  // CueOther: path of the clip that starts
};

// What a tap on a character does.
enum class TapKind {
  None,        // not tappable by a handler of its own
  Play,        // plays on from its current frame
  PlayOther,   // `arg` (a clip path) plays; with `playSelf` the tapped clip too
  JumpPlay,    // goes to frame K and plays
  Sound,       // its own sound at once
  PlaySound,   // plays, and its own sound at once
  NamedSound,  // the named sound `arg` at once
  Walker,      // plays, its stopped tweens (`walk` slots) start from their start values, and its
               // tap handler is off until a walk end puts it back
  Toggle,      // on frame 1: its own sound at once and it plays from frame 2; elsewhere: back to
               // frame 1, stopped
  Steps,       // runs the row's `steps` in order (group taps, one-shot taps, paused walkers)
  Flip,        // its own sound at once, then frame 1 -> frame 2, or back to frame 1, stopped (the
               // riding hood's lamps)
};

// One step of a tap, of a character's last frame or of a tween's finish. `path` names a clip of
// the scene ("": the character the step belongs to); `slot` a tween of the scene.
enum class StepKind {
  Play,         // the clip plays on from its frame
  GotoStop,     // the clip goes to frame n and stops
  Show,         // the clip is shown
  Hide,         // the clip is hidden
  Sound,        // sound number n of the scene's list for the clip (SoundClass_Final)
  Detach,       // the clip's own tap handler is taken off
  Attach,       // the clip's own tap handler is attached again (once)
  TweenStart,   // the tween runs from its start value
  TweenStop,    // the tween halts where it stands
  TweenResume,  // the tween runs on from where it stopped; a tween that has finished finishes
                // again (its finish runs once more)
  TweenRewind,  // the tween's value back to its start; a finished tween then waits for a resume
  Switch,       // flips the character's switch: now on, `slot` stops and `other` starts; now
                // off, `other` stops and `slot` starts
  SetFlag,      // the scene flag `path` is set (see SceneRow::allFlags)
  ClearFlag,    // the scene flag `path` is cleared
  GotoPlay,     // the clip goes to frame n and plays
  OwnSound,     // the clip's own list sound (Sound_Class), at once
};

struct Step {
  StepKind kind = StepKind::Play;
  std::string path;
  int n = 0;
  std::string slot;
  std::string other;  // Switch: the second tween
};

// How a character starts when the scene is set up.
enum class Start {
  Frame1,     // frame 1, stopped
  Untouched,  // as the movie shows it
  Plays,      // plays on from the frame the movie shows
};

struct ClipRow {
  std::string tapId;  // the tap handler's member name (fn_bunny_sc1); "" without a handler
  std::string path;   // instance-name path inside the scene clip ("uglyducklings.child1")
  std::string sound;  // its list sound ("" when the clip is in no list)
  Start start = Start::Frame1;
  EndKind end = EndKind::Rewind;
  int endK = 0;       // LoopFrom
  std::vector<Cue> cues;
  TapKind tap = TapKind::Play;
  std::string arg;    // PlayOther: clip path; NamedSound: sound name
  bool playSelf = false;  // PlayOther: the tapped clip plays too
  int tapK = 0;       // JumpPlay
  std::vector<std::string> walk;  // Walker: the tween slots a tap starts
  bool watched = true;            // visited by the checker (end test and cues)
  std::vector<Step> steps;        // Steps: what a tap does
  std::vector<Step> endSteps;     // run after the end rule at its last frame
  bool hidden = false;            // hidden by the set-up
  bool tapLater = false;          // its tap handler waits for an Attach (step or cue)
};

// A tween value: a base (the clip's own x or y at set-up, or a marker's x or y) plus k times a
// clip's width (read once, at set-up).
struct Value {
  enum class Base { Own, MarkerX, MarkerY, Number };
  Base base = Base::Own;
  std::string marker;   // MarkerX, MarkerY: the marker clip's path
  double number = 0;    // Number
  double k = 0;
  std::string widthOf;  // the clip whose width k multiplies ("" for none)
};

enum class TweenProp { X, Y, Rotation };

// What happens when a tween finishes.
enum class Finish {
  None,        // stays at its end value
  Restart,     // starts again from its start value
  Yoyo,        // runs back, and forth again at its next finish
  YoyoMirror,  // as Yoyo, and the clip's horizontal scale is negated
  WalkEnd,     // the walker goes to frame 1 and stops, its tap handler back
  WalkEndStop, // the walker stops where it is, its named sound stops, its tap handler back
  Steps,       // runs the row's `finishSteps`
};

struct TweenRow {
  std::string slot;  // the tween field (childrentween1)
  std::string clip;  // path of the clip it moves
  TweenProp prop = TweenProp::X;
  Value from, to;
  double seconds = 1;
  bool running = true;  // false: made stopped, a walker's tap starts it
  Finish finish = Finish::None;
  std::string finishId;  // the finish handler's member name (fn_chid1_tween)
  std::vector<Step> finishSteps;      // Steps: what the finish does
  std::optional<Finish> sungFinish;   // the sung class's finish, where it differs
  // A walk that starts a clip when it passes a marker (the riding hood's on_rrh_change): after
  // every step, when the moved clip's x is at least the x of `passMarker` and the scene flag
  // `passFlag` is clear, `passClip` plays from frame 1 and the flag is set.
  std::string passMarker;  // "" for none
  std::string passClip;
  std::string passFlag;
  std::string changeId;    // the change handler's member name
};

struct SceneRow {
  std::string id;       // scene1
  std::string checker;  // chckFramescene1
  int frame = 1;        // book-movie frame
  std::string clip;     // scene clip (Uglyduck_Sc1)
  Layout narrow, wide;  // W / H at most 1.5, and above
  bool gc = false;      // the set-up asks the runtime to collect garbage
  std::vector<ClipRow> clips;    // in the checker's order
  std::vector<TweenRow> tweens;  // in the order they are made
  // Sung scenes: the song tick from which the scene leaves (window start); for the riding-hood
  // windows the last tick too (-1: none), kept as the book gives it: a stall past the whole
  // window still moves the book on. -1: the scene does not leave by the song.
  int switchTick = -1;
  int switchLast = -1;
  std::vector<std::string> leave;  // tween slots stopped and cleared when it leaves
  // Books with numbered sounds (SoundClass_Final): the scene's sound list; a Numbered cue or a
  // Sound step plays sound n, entry n - 1.
  std::vector<std::string> sounds;
  // When every one of these scene flags is set (SetFlag steps), the checker clears them all and
  // starts the tweens `allFlagsStart` from their start values.
  std::vector<std::string> allFlags;
  std::vector<std::string> allFlagsStart;
};

// Row builders the books' tables share: own-sound cues on frames, and a character that a tap
// plays with its list sound and cues, rewinding at its last frame.
inline std::vector<Cue> ownCues(std::initializer_list<int> frames) {
  std::vector<Cue> out;
  for (int f : frames) out.push_back(Cue{f, CueKind::Own});
  return out;
}
inline ClipRow character(std::string tapId, std::string path, std::string sound,
                         std::vector<Cue> cues) {
  ClipRow r;
  r.tapId = std::move(tapId);
  r.path = std::move(path);
  r.sound = std::move(sound);
  r.cues = std::move(cues);
  return r;
}

// A book's description: the columns the frame needs of each book.
struct BookRow {
  std::string key;            // uglyduckling_storyRhymes
  std::string sungClass;      // Uglyduckling
  int readingEndFrame = 0;    // 17
  std::string readingEnd;     // Uglyduck_Sc17
  int sungEndFrame = 0;       // 18
  std::string sungEnd;        // Uglyduck_Sc18
  Layout sungEndNarrow, sungEndWide;
  int endTick = 0;            // 1333
  bool enableMouse = true;    // the sung checkers make list clips on their last frame tappable
  bool numberedSounds = false;  // SoundClass_Final (three pigs) instead of Sound_Class
  bool keepAwake = true;        // the book keeps the screen awake and ends the app on ARM
                                // devices going to the background
  bool muteOnTurn = true;       // a reading page turn silences the page's tap sounds
  double readingEndHeight = 1.0;  // the reading end picture's height, of H
};

}  // namespace app::scenes
