#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The small value types the chart and its painters share: colours, pixels, rectangles and
// fonts. Pixel coordinates grow right and down from the chart's top-left corner.

struct ChartColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    // From 0xRRGGBB.
    static constexpr ChartColor FromRgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    constexpr std::uint32_t Rgb() const {
        return static_cast<std::uint32_t>(Red) << 16 | static_cast<std::uint32_t>(Green) << 8 |
               Blue;
    }
    friend bool operator==(const ChartColor&, const ChartColor&) = default;
};

inline constexpr ChartColor kChartBlack{0, 0, 0};
inline constexpr ChartColor kChartWhite{255, 255, 255};
inline constexpr ChartColor kChartBlue{0, 0, 255};

struct ChartPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// Whole pixels from (Left, Top), Width across and Height down; empty when either is not
// positive.
struct ChartRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // The rectangle whose opposite corner pixels are a and b, in any order.
    static ChartRect Spanning(ChartPoint a, ChartPoint b);

    // The last column and row inside the rectangle.
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(ChartPoint p) const {
        return p.X >= Left && p.X <= Right() && p.Y >= Top && p.Y <= Bottom();
    }
    bool Intersects(const ChartRect& other) const;
    ChartRect Intersected(const ChartRect& other) const;
    // Grown by d pixels on every side (shrunk for negative d).
    ChartRect Adjusted(int d) const { return {Left - d, Top - d, Width + 2 * d, Height + 2 * d}; }
    friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

// A font as the chart asks for it: a family and either a character height in pixels or a
// size in points (the pixel height wins when both are given).
struct ChartFont {
    std::string Family;
    int PixelSize = 0;
    int PointSize = 0;
    friend bool operator==(const ChartFont&, const ChartFont&) = default;
};

// The faces that stand in for a family the chart asks for where that one is not installed,
// best first: each has its family's metrics. Linux's font matching makes the same choices;
// a painter that finds faces by name alone tries these in turn.
struct FontSubstitute {
    std::string_view Family;
    std::string_view Substitute;
};
inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"Arial", "Liberation Sans"},
};

// What the chart needs to know of text to lay itself out; a painter answers for its own
// fonts. Text is UTF-8.
class ChartTextMetrics {
  public:
    // The height of one line of the font, as the painter draws it.
    virtual int LineHeight(const ChartFont& font) const = 0;
    // How far the text advances, in pixels.
    virtual int TextWidth(const ChartFont& font, const std::string& text) const = 0;

  protected:
    ~ChartTextMetrics() = default;
};

// What a painter paints the chart on, as the chart asks for it whenever it lays itself out:
// its size in pixels and how its text measures.
class ChartSurface : public ChartTextMetrics {
  public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;

  protected:
    ~ChartSurface() = default;
};

enum class ChartButton { None, Left, Right, Other };

// The keys the chart answers while it has the focus: the arrows scroll as a drag would, the
// zoom keys (+ and -) zoom around the plot's middle, Restore (0 or Home) shows the limits.
enum class ChartKey { Left, Right, Up, Down, ZoomIn, ZoomOut, Restore };
