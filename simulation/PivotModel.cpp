#include "PivotModel.h"

#include <cmath>
#include <limits>

#include "PivotArithmetic.h"
#include "PivotConstants.h"

using namespace pivot_arithmetic;

namespace {

constexpr double kRelativeTimeLimit = 100;
constexpr double kFullTurn = pivot_constants::kFullTurn;
constexpr double kFoldWindow = 20;
constexpr double kAlignThreshold = pivot_constants::kAlignmentThreshold;

// Places a tower at `radius` on `angle`; keeps the stored point when the angle has not
// changed since it was last placed. Returns whether the point was computed anew.
bool Place(double angle, double& placedAngle, int radius, double& x, double& y) {
    if (angle == placedAngle) {
        return false;
    }
    const auto [sine, cosine] = SinCos(ToRadians(angle));
    x = static_cast<double>(cosine * radius);
    y = static_cast<double>(sine * radius);
    placedAngle = angle;
    return true;
}

// Slope angle of the line through a span, in model degrees. The arctangent takes the one
// quotient, so the heading jumps by about 180 when the x-extent changes sign; the fold
// of the misalignments takes that jump out again.
double Heading(double xFrom, double yFrom, double xTo, double yTo) {
    const Wide dx = static_cast<Wide>(xTo) - xFrom;
    const Wide dy = static_cast<Wide>(yTo) - yFrom;
    if (dx == 0) {
        // A vertical span: the plain quotient would divide by zero.
        return dy < 0 ? -PivotModel::kVerticalHeading : PivotModel::kVerticalHeading;
    }
    return static_cast<double>(Atan(dy / dx) * 180 / kPi);
}

double Step(double angle, std::int32_t direction, Wide step) {
    return static_cast<double>(angle + direction * step);
}

}  // namespace

const double PivotModel::kVerticalHeading = static_cast<double>(90 * kMathPi / kPi);
const double PivotModel::kNothingPlaced = std::numeric_limits<double>::quiet_NaN();

double PivotModel::FoldMisalignment(double value) {
    // The value is stored between the two tests.
    if (value > kFoldWindow) {
        value = static_cast<double>(static_cast<Wide>(value) - 180);
    }
    if (value < -kFoldWindow) {
        value = static_cast<double>(static_cast<Wide>(value) + 180);
    }
    return value;
}

PivotModel::AlignmentDecision PivotModel::Align(std::int32_t direction, double misalignment,
                                                std::int32_t latch) {
    // A tower starts past +10 in the direction of travel and keeps moving until the bend has
    // swung past -10; a latch holds no direction of its own. The product is exact.
    const double bend = direction * misalignment;
    AlignmentDecision decision{false, latch};
    if (bend > kAlignThreshold || latch == 1) {
        decision = {true, 1};
    }
    if (bend < -kAlignThreshold) {
        decision.Latch = 0;  // the tower has still made its last step
    }
    return decision;
}

void PivotModel::Reset() {
    EndTowerAngle = 0;
    MiddleTowerAngle = 0;
    FirstTowerAngle = 0;
    MiddleTowerLatch = 0;
    FirstTowerLatch = 0;
}

double PivotModel::AdvanceRelativeTime() {
    RelativeTime = static_cast<double>(RelativeTime + kRelativeTimeStep);
    if (RelativeTime > kRelativeTimeLimit) {
        RelativeTime = 0;
    }
    return RelativeTime;
}

PivotGeometry PivotModel::AdvanceTowers() {
    // End-tower drive, for the share of the cycle the percent timer allows.
    if (EndTowerMoves(RelativeTime, PercentTimer)) {
        EndTowerAngle = Step(EndTowerAngle, Direction, kWideEndTowerStep);
    }
    // The bounds replace the angle; nothing is added or subtracted.
    if (EndTowerAngle > kFullTurn) {
        EndTowerAngle = 0;
    }
    if (EndTowerAngle < 0) {
        EndTowerAngle = kFullTurn;
    }

    // Positions; the inner towers as the previous tick left them.
    const bool endMoved = Place(EndTowerAngle, placed_.End, 3, EndX, EndY);
    const bool middleMoved = Place(MiddleTowerAngle, placed_.Middle, 2, MiddleX, MiddleY);
    const bool firstMoved = Place(FirstTowerAngle, placed_.First, 1, FirstX, FirstY);

    TipX = static_cast<double>((static_cast<Wide>(EndX) - MiddleX) * Wide{0.5} + EndX);
    TipY = static_cast<double>((static_cast<Wide>(EndY) - MiddleY) * Wide{0.5} + EndY);

    // A heading depends on its span's two end points only (the first tick places every
    // tower, so it computes all three).
    if (endMoved || middleMoved) {
        Span3Heading = Heading(MiddleX, MiddleY, EndX, EndY);
    }
    if (middleMoved || firstMoved) {
        Span2Heading = Heading(FirstX, FirstY, MiddleX, MiddleY);
    }
    if (firstMoved) {
        Span1Heading = Heading(0, 0, FirstX, FirstY);
    }

    MiddleMisalignment = static_cast<double>(static_cast<Wide>(Span3Heading) - Span2Heading);
    FirstMisalignment = static_cast<double>(static_cast<Wide>(Span2Heading) - Span1Heading);
    MiddleMisalignment = FoldMisalignment(MiddleMisalignment);
    FirstMisalignment = FoldMisalignment(FirstMisalignment);

    // The two towers decide independently, so each is settled whole in turn.
    const AlignmentDecision middle = Align(Direction, MiddleMisalignment, MiddleTowerLatch);
    if (middle.Steps) {
        MiddleTowerAngle = Step(MiddleTowerAngle, Direction, kMiddleTowerStep);
    }
    MiddleTowerLatch = middle.Latch;
    const AlignmentDecision first = Align(Direction, FirstMisalignment, FirstTowerLatch);
    if (first.Steps) {
        FirstTowerAngle = Step(FirstTowerAngle, Direction, kFirstTowerStep);
    }
    FirstTowerLatch = first.Latch;

    if (MiddleTowerAngle > kFullTurn) {
        MiddleTowerAngle = 0;
    }
    if (FirstTowerAngle > kFullTurn) {
        FirstTowerAngle = 0;
    }
    if (MiddleTowerAngle < 0) {
        MiddleTowerAngle = kFullTurn;
    }
    if (FirstTowerAngle < 0) {
        FirstTowerAngle = kFullTurn;
    }

    return PivotGeometry{{0, 0}, {FirstX, FirstY}, {MiddleX, MiddleY}, {EndX, EndY}, {TipX, TipY}};
}

PivotGeometry PivotModel::Tick(double percent, std::int32_t nextDirection) {
    SetPercentTimer(percent);
    AdvanceRelativeTime();
    const PivotGeometry geometry = AdvanceTowers();
    SetDirection(nextDirection);
    return geometry;
}
