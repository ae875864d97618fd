#pragma once

// The marks of every CSV the program writes: what stands between fields and what marks a
// number's decimals.
namespace veldrana_sim {

struct CsvMarks {
    char field;
    char decimal;
    bool operator==(const CsvMarks&) const = default;
};

// As numbers are formatted, whatever the locale.
inline constexpr CsvMarks kDecimalPoint{',', '.'};
// As spreadsheets set to Portuguese read a CSV, ',' being their decimal mark.
inline constexpr CsvMarks kDecimalComma{';', ','};

// Rewrites [first, last), CSV text written with kDecimalPoint's marks, into `marks`. Each
// character is rewritten on its own, so a stream is rewritten a row at a time as it goes, and
// only the marks change: a number keeps its shortest exact digits.
inline void UseMarks(CsvMarks marks, char* first, char* last) {
    if (marks == kDecimalPoint) {
        return;
    }
    for (; first != last; ++first) {
        *first = *first == kDecimalPoint.field     ? marks.field
                 : *first == kDecimalPoint.decimal ? marks.decimal
                                                   : *first;
    }
}

}  // namespace veldrana_sim
