#pragma once
// How parameter values and types read on the terminal and in error messages.
#include <string>
#include "param_block2.h"

// The shortest text that reads back as the same float, in the style of %g ("0.0001", "1e+08").
std::string FloatText(float v);
// "0x3A982800": hex with at least that many digits, as IDs and version words are shown.
std::string HexText(unsigned long v, int digits = 8);
// "float", "int", "bool", "node", ... with " table" for a table.
std::string TypeName(ParamType2 type);
// The allowed values of a parameter with a range, "1 to 16"; empty without one.
std::string RangeText(const ParamDef& def);
