#pragma once
// A small drawing surface for the graph pictures, with the operations of a classic canvas: whole
// pixel coordinates, rectangles that fill up to but not including their right and bottom edges,
// a current pen position for lines, text placed by its top-left corner, and PNG output.
#include <cstdint>
#include <string>

#include "images/picture_codec.h"

typedef struct _cairo cairo_t;

namespace playdex {

// 0xRRGGBB.
using TColor = std::uint32_t;

class TGraphCanvas {
  public:
    TGraphCanvas(int width, int height);
    ~TGraphCanvas();
    TGraphCanvas(const TGraphCanvas&) = delete;
    TGraphCanvas& operator=(const TGraphCanvas&) = delete;

    void setPenColor(TColor color) { FPen = color; }
    void setPenDotted(bool dotted) { FDotted = dotted; }
    // Text of the given size in points (at 96 pixels to the inch).
    void setFont(double points, TColor color);

    // Fills the rectangle from (x1, y1) up to (x2, y2), edges excluded.
    void fillRect(int x1, int y1, int x2, int y2, TColor color);
    // Fills the rectangle and outlines it with the pen.
    void rectangle(int x1, int y1, int x2, int y2, TColor fill);
    void ellipse(int x1, int y1, int x2, int y2, TColor fill);
    void moveTo(int x, int y);
    // A line from the pen position to (x, y) with the pen, which then stands at (x, y).
    void lineTo(int x, int y);
    int penX() const { return FX; }
    int penY() const { return FY; }

    int textWidth(const std::string& text);
    int textHeight(const std::string& text);
    // The text with its top-left corner at (x, y), on a background of the given colour.
    void textOut(int x, int y, const std::string& text, TColor background);

    std::string png();

  private:
    void usePen();

    TBitmap FBitmap;
    cairo_t* FCairo = nullptr;
    TColor FPen = 0;
    bool FDotted = false;
    TColor FTextColor = 0;
    double FFontPixels = 10;
    int FX = 0, FY = 0;
};

}  // namespace playdex
