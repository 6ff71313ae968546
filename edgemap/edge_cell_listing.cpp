// The bits of the cells that list a segment. A long segment spans a great many cells: each span is
// added as four corners of a table of differences, whose sums then give every block's count of
// spans, so the work grows with the segments and the blocks, not with the cells the spans cover.
#include "edgemap/edge_cell_listing.h"

#include <algorithm>

namespace {

std::size_t blocksOf(int32_t cells, int shift) {
    return (static_cast<std::size_t>(cells) + (std::size_t{1} << shift) - 1) >> shift;
}

}  // namespace

void EdgeCellListing::Build(const std::vector<CellSpan>& spans, int32_t columns, int32_t rows, std::size_t most) {
    shift = 0;
    while (blocksOf(columns, shift) * blocksOf(rows, shift) > most) ++shift;
    blockColumns = blocksOf(columns, shift);
    const std::size_t blockRows = blocksOf(rows, shift);
    // One more column and row than the blocks, where the spans that reach the last block end.
    const std::size_t width = blockColumns + 1;
    std::vector<int32_t> counts(width * (blockRows + 1), 0);
    for (const CellSpan& span : spans) {
        const int32_t column0 = std::max(span.column0, 0), column1 = std::min(span.column1, columns - 1);
        const int32_t row0 = std::max(span.row0, 0), row1 = std::min(span.row1, rows - 1);
        if (column0 > column1 || row0 > row1) continue;
        const std::size_t c0 = static_cast<std::size_t>(column0 >> shift), c1 = static_cast<std::size_t>(column1 >> shift) + 1;
        const std::size_t r0 = static_cast<std::size_t>(row0 >> shift), r1 = static_cast<std::size_t>(row1 >> shift) + 1;
        ++counts[r0 * width + c0];
        --counts[r0 * width + c1];
        --counts[r1 * width + c0];
        ++counts[r1 * width + c1];
    }
    // Sums along each row, then down each column: no partial sum exceeds the number of spans.
    for (std::size_t r = 0; r < blockRows; ++r)
        for (std::size_t c = 1; c < blockColumns; ++c) counts[r * width + c] += counts[r * width + c - 1];
    bits.assign((blockColumns * blockRows + 63) / 64, 0);
    for (std::size_t r = 0; r < blockRows; ++r)
        for (std::size_t c = 0; c < blockColumns; ++c) {
            if (r > 0) counts[r * width + c] += counts[(r - 1) * width + c];
            const std::size_t k = r * blockColumns + c;
            if (counts[r * width + c] > 0) bits[k / 64] |= uint64_t{1} << (k % 64);
        }
}
