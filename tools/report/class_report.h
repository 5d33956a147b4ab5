// takorin-report --class DIR: the class sheet of the teacher's server, made from the records
// a teacher gathered by hand (DIR/NAME/takorin.log, one learner a folder, NAME the learner).
#pragma once
#include <string>
#include <vector>

enum class SheetFormat { text, csv, html };

// The sheet of every DIR/*/takorin.log, in the format; notes are what to tell the teacher
// (a record with lines that could not be read, a folder passed over). False with the reason
// when DIR cannot be read or holds no record.
bool class_report(const std::string& dir, SheetFormat format, std::string& sheet,
                  std::vector<std::string>& notes, std::string& error);
