// The class sheet as HTML, for the teacher's pages and for takorin-report --class: the page
// frame and its style, the table of a row per learner, and the printable dated A4 sheet.
#pragma once
#include "server/sheet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace takorin_class {

// A whole page: TITLE in the browser's title, BODY as it is.
std::string frame(const std::string& title, const std::string& body);

std::string hours_minutes(int64_t seconds); // 1:05
std::string local_date(int64_t instant, const char* format = "%Y-%m-%d");
std::string weak_text(const std::vector<uint8_t>& weak);

// The sortable columns: the name a sort is asked by, the Thai and the English heading.
constexpr int sheet_column_count = 8;
extern const char* const sheet_columns[sheet_column_count][3];

// The table; with links, each heading sorts (BASE is the page's address with its query)
// and each name opens the learner's page.
std::string sheet_table(const std::vector<SheetRow>& rows, const std::string& base,
                        const std::string& sort, bool descending, bool links);

// The printable sheet's body: headed by the class, WHO (the teacher, or where the records
// came from), the dates and the instant it was printed.
std::string sheet_print_body(const std::vector<SheetRow>& rows, const std::string& class_name,
                             const std::string& who, const DateRange& range, int64_t printed);

} // namespace takorin_class
