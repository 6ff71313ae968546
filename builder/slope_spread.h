#pragma once
// Spreads a platform's slope surfaces over an N x N grid along one lattice step (dx, dy). Every node
// t whose source s = t - (dx, dy) lies in the grid is visited once, rows in the direction of dy and
// columns in the direction of dx, so a source is final before its target and a value carries on
// along the whole line of steps within one call.

// Fill surfaces fall outward: t becomes s - cost where that is higher.
void SpreadFillAlongStep(float* grid, int N, float cost, int dx, int dy);
// Cut surfaces rise outward: t becomes s + cost where that is lower.
void SpreadCutAlongStep(float* grid, int N, float cost, int dx, int dy);
