#pragma once

#include <cstddef>
#include <vector>

#include "WaterSettings.h"

namespace water {

// Depth of water on a square grid centred on the pivot, in metres per cell.
class DepthGrid {
  public:
    // 2 x halfCells cells a side, each `cellSize` metres wide.
    DepthGrid(double cellSize, int halfCells);

    int Cells() const { return 2 * half_; }
    double CellSize() const { return cell_; }
    // The x of a column's centre, or the y of a row's (row 0 is the southernmost).
    double Centre(int index) const { return (index - half_ + 0.5) * cell_; }
    double Depth(int column, int row) const { return depth_[Index(column, row)]; }
    double& Depth(int column, int row) { return depth_[Index(column, row)]; }

    // Water on the whole grid, m³.
    double Volume() const;
    // The depth at a point, interpolated between the four nearest cell centres.
    double DepthAt(double x, double y) const;

  private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(Cells()) +
               static_cast<std::size_t>(column);
    }
    double cell_;
    int half_;
    std::vector<double> depth_;
};

// Where a part-circle sprinkler faces: it wets the half circle on the side of this direction.
// None (0, 0) for a full circle.
struct Facing {
    double x = 0, y = 0;
};

// Lays one sprinkler's water on the grid. The pattern is normalised over the cells it
// reaches, so exactly the given volume lands, however the circle falls on the cells.
class PatternSpreader {
  public:
    PatternSpreader(Pattern pattern, double wettedRadius);
    void Spread(DepthGrid& grid, double x, double y, double volume, Facing facing = {});

  private:
    Pattern pattern_;
    double radius_;
    std::vector<double> weights_;  // scratch, one per cell of the footprint's box
};

}  // namespace water
