#pragma once

#include <array>
#include <string_view>

#include "ChartTypes.h"

// The numbers the page's script and the WebAssembly side pass each other that no other
// header defines: the chart's mouse buttons, and the names of the keys it takes. The script takes
// them, with the layout table's codes and the paint operations' (ChartPaint.h), from
// page_contract.js, which PageContractWriter.cpp writes from these definitions whenever the page is
// built.
namespace page_contract {

struct ChartButtonCode {
    std::string_view Name;  // the name page_contract.js gives the code
    int Code;
    ChartButton Button;
};

inline constexpr std::array<ChartButtonCode, 4> kChartButtons{{
    {"None", 0, ChartButton::None},
    {"Left", 1, ChartButton::Left},
    {"Right", 2, ChartButton::Right},
    {"Other", 3, ChartButton::Other},
}};

// The keys the chart takes while it has the focus, by the browser's names for them
// (KeyboardEvent.key).
struct ChartKeyName {
    std::string_view Name;
    ChartKey Key;
};

inline constexpr std::array<ChartKeyName, 9> kChartKeys{{
    {"ArrowLeft", ChartKey::Left},
    {"ArrowRight", ChartKey::Right},
    {"ArrowUp", ChartKey::Up},
    {"ArrowDown", ChartKey::Down},
    {"+", ChartKey::ZoomIn},
    {"=", ChartKey::ZoomIn},  // the + key without Shift on most keyboards
    {"-", ChartKey::ZoomOut},
    {"0", ChartKey::Restore},
    {"Home", ChartKey::Restore},
}};

// A code the table does not hold is some other button.
constexpr ChartButton ToChartButton(int code) {
    for (const ChartButtonCode& entry : kChartButtons) {
        if (entry.Code == code) {
            return entry.Button;
        }
    }
    return ChartButton::Other;
}

}  // namespace page_contract
