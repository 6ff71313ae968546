#pragma once
// The ramp markers of an edge-distance texture map in a scene description:
//   "markers": [{"position": 0, "color": [r, g, b], "map": MAP}, ...]
// positions from 0 to 1, ascending, at least 0.0001 apart; "map" (optional) is the marker's base
// map, written as the material's maps are.
#include <string>
#include "json_values.h"

class Texmap;

// Whether the map is of the class that keeps ramp markers.
bool HasRampMarkers(Texmap* map);

// Replaces the map's markers by the described ones, through the map's own scene-file chunk of
// markers as a load would. makeMap builds a marker's base map. False with the reason when the
// list is malformed.
bool SetRampMarkers(Texmap* map, const Json& markers, Texmap* (*makeMap)(const Json&, const char*, std::string&),
                    std::string& error);
