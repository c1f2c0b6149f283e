// The one comparison behind every sequence table: the table and what happened walked
// together, and where they part, both shown side by side.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// A row that does not match is skipped when optional(row) and is a difference otherwise; a
// row that matches takes the entries after it that match it too when repeated(row); entries
// left over after the table are a difference too. Empty when there is none; else
// the lines that matched, each row beside its entry, then from the first difference on
// (marked ">") the rest of both.
template <typename Row, typename Entry, typename Matches, typename IsOptional, typename IsRepeated, typename ShowRow,
          typename ShowEntry>
std::string sequenceReport(const std::vector<Row>& expected, const std::vector<Entry>& actual, const std::string& what,
                           Matches matches, IsOptional isOptional, IsRepeated isRepeated, ShowRow showRow,
                           ShowEntry showEntry)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t row = 0, entry = 0;
    while (row < expected.size()) {
        if (entry < actual.size() && matches(expected[row], actual[entry])) {
            lines.emplace_back(showRow(expected[row]), showEntry(actual[entry++]));
            while (isRepeated(expected[row]) && entry < actual.size() && matches(expected[row], actual[entry]))
                lines.emplace_back("", showEntry(actual[entry++]));
            ++row;
        } else if (isOptional(expected[row])) {
            lines.emplace_back(showRow(expected[row++]), "");
        } else {
            break;
        }
    }
    if (row == expected.size() && entry == actual.size())
        return "";
    const std::size_t parted = lines.size();
    for (std::size_t rest = 0; row + rest < expected.size() || entry + rest < actual.size(); ++rest)
        lines.emplace_back(row + rest < expected.size() ? showRow(expected[row + rest]) : "",
                           entry + rest < actual.size() ? showEntry(actual[entry + rest]) : "");
    std::size_t width = 8;
    for (const auto& line : lines)
        width = std::max(width, line.first.size());
    std::string report = "sequence " + what + " differs at row " + std::to_string(row) + ", entry " +
                         std::to_string(entry) + "\n    " + std::string("expected") + std::string(width - 8, ' ') +
                         " | actual\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        report += (i == parted ? "  > " : "    ") + lines[i].first + std::string(width - lines[i].first.size(), ' ') +
                  " | " + lines[i].second + "\n";
    return report;
}
