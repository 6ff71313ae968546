#pragma once
// The numbers of the channels an object's state is made of: the pipeline keeps a validity for each.
#include "mesh.h"  // the channel masks, which a mesh copies by

// Channel numbers, in the order of their mask bits.
constexpr int TOPO_CHAN_NUM = 0;
constexpr int GEOM_CHAN_NUM = 1;
constexpr int TEXMAP_CHAN_NUM = 2;
constexpr int MTL_CHAN_NUM = 3;
constexpr int SELECT_CHAN_NUM = 4;
constexpr int SUBSEL_TYPE_CHAN_NUM = 5;
constexpr int DISP_ATTRIB_CHAN_NUM = 6;
constexpr int VERT_COLOR_CHAN_NUM = 7;
constexpr int GFX_DATA_CHAN_NUM = 8;
constexpr int DISP_APPROX_CHAN_NUM = 9;
constexpr int EXTENSION_CHAN_NUM = 10;
constexpr int NUM_OBJ_CHANS = 11;

// The mask bit of each channel number.
constexpr ChannelMask chMask[NUM_OBJ_CHANS] = {
    TOPO_CHANNEL,        GEOM_CHANNEL,     TEXMAP_CHANNEL,      MTL_CHANNEL,          SELECT_CHANNEL,   SUBSEL_TYPE_CHANNEL,
    DISP_ATTRIB_CHANNEL, VERTCOLOR_CHANNEL, GFX_DATA_CHANNEL, DISP_APPROX_CHANNEL, EXTENSION_CHANNEL};
