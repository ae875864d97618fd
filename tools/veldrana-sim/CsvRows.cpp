#include "CsvRows.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "DoubleChars.h"
#include "ProgramExit.h"

namespace veldrana_sim {

namespace {

// Each field is followed by its separator; the caller has reserved room for the row.
template <typename Number>
char* Field(char* at, Number value, char separator = kDecimalPoint.field) {
    if constexpr (std::is_floating_point_v<Number>) {
        at = double_chars::Shortest(at, at + 32, value);
    } else {
        at = std::to_chars(at, at + 32, value).ptr;
    }
    *at++ = separator;
    return at;
}

}  // namespace

CsvRows::CsvRows(std::FILE* out, CsvMarks marks)
    : out_(out), marks_(marks), buffer_(new char[kCapacity]) {}

CsvRows::~CsvRows() {
    Drain();
}

void CsvRows::WriteHeader() {
    char* const row = buffer_.get() + used_;
    std::memcpy(row, kCsvHeader.data(), kCsvHeader.size());
    UseMarks(marks_, row, row + kCsvHeader.size());
    used_ += kCsvHeader.size();
    buffer_[used_++] = '\n';
}

void CsvRows::WriteRow(std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
    if (kCapacity - used_ < kRowReserve) {
        Drain();
    }
    char* const row = buffer_.get() + used_;
    char* at = Field(row, tick);
    at = Field(at, m.RelativeTime);
    at = Field(at, m.EndTowerAngle);
    at = Field(at, m.MiddleTowerAngle);
    at = Field(at, m.FirstTowerAngle);
    at = Field(at, m.MiddleTowerLatch);
    at = Field(at, m.FirstTowerLatch);
    at = Field(at, m.Direction);
    at = Field(at, g.FirstTower.X);
    at = Field(at, g.FirstTower.Y);
    at = Field(at, g.MiddleTower.X);
    at = Field(at, g.MiddleTower.Y);
    at = Field(at, g.EndTower.X);
    at = Field(at, g.EndTower.Y);
    at = Field(at, g.OverhangTip.X);
    at = Field(at, g.OverhangTip.Y);
    at = Field(at, m.Span1Heading);
    at = Field(at, m.Span2Heading);
    at = Field(at, m.Span3Heading);
    at = Field(at, m.MiddleMisalignment);
    at = Field(at, m.FirstMisalignment, '\n');
    UseMarks(marks_, row, at);
    used_ = static_cast<std::size_t>(at - buffer_.get());
}

void CsvRows::Drain() {
    errno = 0;
    if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, out_) != used_) {
        Fail();
    }
    used_ = 0;
}

bool CsvRows::Finish() {
    Drain();
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) {
        Fail();
    }
    return !failed_;
}

void CsvRows::Fail() {
    if (!failed_) {
        failed_ = true;
        error_ = OutputErrno();
    }
}

}  // namespace veldrana_sim
