#pragma once

#include <string>
#include <string_view>

namespace veldrana_sim {

// One "  label:   value" line of a report, the values lined up in one column.
inline void ReportLine(std::string& out, std::string_view label, const std::string& value) {
    constexpr std::size_t kLabelWidth = 34;
    out += "  ";
    out += label;
    out += ':';
    out.append(label.size() + 1 < kLabelWidth ? kLabelWidth - label.size() - 1 : 1, ' ');
    out += value;
    out += '\n';
}

}  // namespace veldrana_sim
