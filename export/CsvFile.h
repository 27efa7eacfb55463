// A table as CSV for a spreadsheet: one line per row ending in "\n", cells separated by commas.
// A cell that holds a comma, a double quote or a line break is put in double quotes with its
// quotes doubled, so that it reads back as one cell; every other cell is written as it is.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;

std::string CsvText(const std::vector<CsvRow>& rows);

// Errors of the file show when it is finished (PendingFile::Finish).
void WriteCsv(std::FILE* file, const std::vector<CsvRow>& rows);
