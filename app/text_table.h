#pragma once
// Rows of text printed in aligned columns, two spaces apart, each row indented by two spaces.
#include <ostream>
#include <string>
#include <vector>

using TextRow = std::vector<std::string>;

void PrintTable(std::ostream& out, const std::vector<TextRow>& rows);
