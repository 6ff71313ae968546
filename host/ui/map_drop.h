#pragma once
// Dropping one map button on another. The host asks the user whether the target slot gets the
// very map (an instance), a copy of it, or the two slots swap their maps; the stand-in shows no
// such dialog: whoever plays the user installs an answerer that is asked in its place.
#include <functional>
#include "windows.h"

class DADMgr;
class ReferenceTarget;

enum class MapDropChoice { Instance, Copy, Swap, Cancel };

// The user's choice for dropping `dropped`; an empty answerer takes the dialog's default, Instance.
using MapDropAnswerer = std::function<MapDropChoice(ReferenceTarget* dropped)>;
void SetMapDropAnswerer(MapDropAnswerer answerer);

// The drag of button `from` (its manager `source`) released over button `to` (manager `target`),
// at `at` in to's client coordinates; nothing happens when the target refuses what the source
// carries.
void DropMapButton(HWND from, DADMgr* source, HWND to, DADMgr* target, POINT at);
