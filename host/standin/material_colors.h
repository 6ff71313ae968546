#pragma once
// The colours the exporters give material IDs, so that the faces of one ID look alike in every
// file and neighbouring IDs stand apart at a glance. Users count IDs from 1; the palette follows
// their numbering: ID 1 (face ID 0) is grass green, 2 platform grey, 3 and 4 the browns of cut and
// fill slopes, 5 paving grey, then colours that differ from their neighbours.
#include "mesh.h"
#include "point3.h"

// Red, green and blue from 0 to 1 for the 0-based material ID a face holds.
Point3 MaterialColor(MtlID id);
