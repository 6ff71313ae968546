#pragma once
// What a spinner's linked edit holds: the host's edit types.

enum EditSpinnerType : int {
    EDITTYPE_INT = 0,
    EDITTYPE_FLOAT = 1,
    EDITTYPE_UNIVERSE = 2,  // a length in the scene's units
    EDITTYPE_POS_INT = 3,   // the same three, never below zero
    EDITTYPE_POS_FLOAT = 4,
    EDITTYPE_POS_UNIVERSE = 5,
};

// A spinner scale of this value lets the host choose the scale.
constexpr float SPIN_AUTOSCALE = -1.0f;
