#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "CsvMarks.h"
#include "PivotGeometry.h"
#include "PivotModel.h"

namespace veldrana_sim {

inline constexpr std::string_view kCsvHeader =
    "tick,relative_time,end_angle,middle_angle,first_angle,middle_latch,first_latch,direction,"
    "first_x,first_y,middle_x,middle_y,end_x,end_y,tip_x,tip_y,span1_heading,span2_heading,"
    "span3_heading,middle_misalignment,first_misalignment";

// Streams the rows of a run: each row is formatted as std::to_chars writes it (DoubleChars'
// shortest exact form, "." decimal, whatever the locale), given `marks` as soon as it is
// written, into one reusable buffer that goes out in large writes.
class CsvRows {
  public:
    explicit CsvRows(std::FILE* out, CsvMarks marks = kDecimalPoint);
    CsvRows(const CsvRows&) = delete;
    CsvRows& operator=(const CsvRows&) = delete;
    ~CsvRows();

    void WriteHeader();
    // The state after the tick's event and the geometry that the tick returned.
    void WriteRow(std::int64_t tick, const PivotModel& model, const PivotGeometry& geometry);
    // True once a write has failed: nothing after it can reach the output.
    bool Failed() const { return failed_; }
    // The errno of the first write that failed, 0 while none has.
    int Error() const { return error_; }
    // Writes out what is buffered; false if the output failed at any point.
    bool Finish();

  private:
    static constexpr std::size_t kCapacity = 1 << 18;
    // More than the longest row: 21 fields of at most 24 characters and their separators.
    static constexpr std::size_t kRowReserve = 1024;

    void Drain();
    void Fail();  // the first failure's errno is kept

    std::FILE* out_;
    CsvMarks marks_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace veldrana_sim
