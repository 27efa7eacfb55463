/*
 * Builds the whole table as one string in memory, quoting cells where needed, and hands it to the
 * file in a single write.
 */
#include "export/CsvFile.h"

namespace {

void AppendCell(std::string* text, const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    *text += cell;
    return;
  }
  *text += '"';
  for (char c : cell) {
    *text += c;
    // A quote inside the cell is written twice: a"b comes out as "a""b".
    if (c == '"') {
      *text += '"';
    }
  }
  *text += '"';
}

}  // namespace

std::string CsvText(const std::vector<CsvRow>& rows) {
  std::string text;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) {
        text += ',';
      }
      AppendCell(&text, row[i]);
    }
    text += '\n';
  }
  return text;
}

void WriteCsv(std::FILE* file, const std::vector<CsvRow>& rows) {
  const std::string text = CsvText(rows);
  std::fwrite(text.data(), 1, text.size(), file);
}
