/*
 * Answers GetSystemMetrics from a fixed table of index and value pairs, searched front to back; an
 * index not in the table yields 0.
 */
#include "system_metrics.h"

#include <algorithm>
#include <iterator>

namespace {

struct Metric {
    int index;
    int value;
};

// One screen of 1920 x 1080 pixels; mouse buttons not swapped.
constexpr Metric metrics[] = {
    {SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17}, {SM_CYCAPTION, 23},
    {SM_CXBORDER, 1},    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3}, {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},   {SM_CXICON, 32},     {SM_CYICON, 32},    {SM_CXCURSOR, 32},  {SM_CYCURSOR, 32},
    {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},  {SM_SWAPBUTTON, 0}, {SM_CXFRAME, 4},    {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {SM_CXEDGE, 2},     {SM_CYEDGE, 2},     {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
};

}  // namespace

// Alias indexes share a table row by value: SM_CXFIXEDFRAME (7) finds the SM_CXDLGFRAME entry and
// returns 3.
int WINAPI GetSystemMetrics(int nIndex) {
    auto it = std::find_if(std::begin(metrics), std::end(metrics), [&](const Metric& m) { return m.index == nIndex; });
    return it == std::end(metrics) ? 0 : it->value;
}
