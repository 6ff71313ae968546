// The module is linked from orvalis_core in whole; this file only gives the target a source.
