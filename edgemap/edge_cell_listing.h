#pragma once
// Which cells of an edge cache's grid list a segment, one bit a block of cells, so that the query
// answers at once where no cell around lists anything. A block is one cell unless the grid has more
// cells than the bits may take; then blocks grow to a square of cells, and a block's bit is set when
// any of its cells lists a segment.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "edgemap/edge_grid_cells.h"

class EdgeCellListing {
public:
    // Marks the cells of every span, each held to the grid of columns by rows, in at most most blocks.
    void Build(const std::vector<CellSpan>& spans, int32_t columns, int32_t rows, std::size_t most);
    // False only where the cell lists no segment.
    bool MayList(int32_t column, int32_t row) const {
        const std::size_t k = static_cast<std::size_t>(row >> shift) * blockColumns + static_cast<std::size_t>(column >> shift);
        return bits[k / 64] >> (k % 64) & 1;
    }

private:
    int shift = 0;  // a block is 2^shift cells square
    std::size_t blockColumns = 0;
    std::vector<uint64_t> bits;  // row of blocks by row
};
