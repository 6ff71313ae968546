/*
 * Measures each column's widest cell over all rows, including rows of unequal length, then prints
 * every row with its cells padded to those widths.
 */
#include "text_table.h"

#include <algorithm>

void PrintTable(std::ostream& out, const std::vector<TextRow>& rows) {
    std::vector<std::size_t> width;
    for (const TextRow& row : rows) {
        width.resize(std::max(width.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    }
    for (const TextRow& row : rows) {
        out << "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            out << row[c];
            // The last cell of a row gets no padding, so no row ends in blanks.
            if (c + 1 < row.size()) out << std::string(width[c] - row[c].size() + 2, ' ');
        }
        out << '\n';
    }
}
