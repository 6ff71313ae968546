#pragma once
// Scripts of user actions for `orvalis_app ui`: one action a line, words separated by blanks, a
// word with blanks in double quotes (\" and \\ inside), '#' starting a comment line.
//
//   click ROLLOUT CONTROL [at X Y] [ctrl] [shift]   left click, at a pixel of the control
//   right-click ROLLOUT CONTROL [at X Y]            right click on a control
//   type ROLLOUT CONTROL TEXT                       type into an edit field, then press Enter
//   drag ROLLOUT CONTROL PIXELS                     drag a spinner up (down when negative), let go
//   wheel ROLLOUT CONTROL DELTA [at X Y]            turn the mouse wheel over a control (120 a notch)
//   pick NODE                                       pick the node by its name, wherever it lies
//   pick at X Y                                     click the top view over world point X, Y
//   right-click viewport                            right click in the viewport
//   press ROLLOUT CONTROL [at X Y] [ctrl] [shift]   the left button goes down over a control
//   move ROLLOUT CONTROL [at X Y] [ctrl] [shift]    the mouse moves there, buttons held as they are
//   release ROLLOUT CONTROL [at X Y] [ctrl] [shift] the left button comes up there
//   choose ROLLOUT CONTROL ITEM                     choose a drop-down list's item
//   pick colour R G B | cancel colour               how the next colour picker is answered
//   assign map CLASS | cancel map                   how the next map button is answered
//
// ROLLOUT is a rollout's title ("Splines"); CONTROL a control's caption ("Add Object") or its ID
// (1115); ITEM an item's caption or its index from 0; R G B whole numbers from 0 to 255; CLASS a
// texture map's class name. X Y, PIXELS and DELTA are whole numbers from -32768 to 32767, what a
// mouse message carries; the point must lie in that range on the screen too when the script runs.
// ctrl and shift are held for their action only: they go down before it and come up after it.
// The text typed must show in the field as typed, and a field that puts other text back on Enter
// (a spinner refusing what is no number) fails the action. The top view is the one `view` draws:
// 400 pixels square, framing the whole scene; a point outside it cannot be picked; what a click
// picks is what the objects' own hit tests find at that pixel. An answer waits for the picker or
// map button that the next actions open. Reading checks only the form and the numbers' range;
// whether the controls, nodes and classes exist is checked when the script runs.
#include <string>
#include <string_view>
#include <vector>

struct UiAction {
    enum class Kind {
        Click, RightClick, Type, Drag, Wheel, PickNode, PickPoint, RightClickViewport,
        Press, Move, Release, Choose, ColourAnswer, MapAnswer
    };
    Kind kind = Kind::Click;
    int line = 0;
    std::string rollout;
    std::string control;
    bool atPoint = false;
    int x = 0, y = 0;
    bool ctrl = false, shift = false;
    // Type: the text typed; PickNode: the node's name; Choose: the item; MapAnswer: the map's class.
    std::string text;
    // Drag: pixels upward; Wheel: the wheel delta.
    int amount = 0;
    // PickPoint: the world point.
    float worldX = 0, worldY = 0;
    // ColourAnswer, MapAnswer: the picker or the map button is cancelled.
    bool cancel = false;
    // ColourAnswer: the colour picked, red, green, blue.
    int colour[3] = {0, 0, 0};
};

// Reads the whole script; on the first bad line, error says "line N: ..." and actions is cleared.
bool ReadUiScript(std::string_view text, std::vector<UiAction>& actions, std::string& error);
