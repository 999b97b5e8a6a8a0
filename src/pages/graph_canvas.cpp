/*
 * Drawing calls become cairo operations on one RGB24 image surface, which is held for the life of
 * the canvas and encoded as a PNG at the end. Fills and text set the context's source colour for
 * themselves, so the pen is kept in fields and loaded again by usePen() before each stroke. Whole
 * pixel coordinates are moved by half a pixel for strokes, because cairo centres a line on its
 * path.
 */
#include "pages/graph_canvas.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace playdex {

namespace {

void SetColor(cairo_t* cr, TColor color) {
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
}

}  // namespace

TGraphCanvas::TGraphCanvas(int width, int height)
    : FBitmap(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {
    // Cairo reports a failed surface through its status, not a null pointer. The check comes
    // before cairo_create, so a throw leaves no context behind, as the destructor would not run.
    if (cairo_surface_status(FBitmap.get()) != CAIRO_STATUS_SUCCESS)
        throw EPictureError("Cannot make a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " points");
    FCairo = cairo_create(FBitmap.get());
    // Pixel-exact shapes: grid, line and background colours are drawn as they are given.
    cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(FCairo, 1);
    cairo_select_font_face(FCairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
}

TGraphCanvas::~TGraphCanvas() { cairo_destroy(FCairo); }

void TGraphCanvas::setFont(double points, TColor color) {
    // A point is 1/72 inch, so 9 points give 12 pixels.
    FFontPixels = points * 96.0 / 72.0;
    FTextColor = color;
    cairo_set_font_size(FCairo, FFontPixels);
}

void TGraphCanvas::usePen() {
    SetColor(FCairo, FPen);
    const double dot = 1;
    // One dash length of 1 means one pixel on, one off; a count of 0 makes the line solid again.
    cairo_set_dash(FCairo, &dot, FDotted ? 1 : 0, 0);
}

void TGraphCanvas::fillRect(int x1, int y1, int x2, int y2, TColor color) {
    if (x2 <= x1 || y2 <= y1) return;
    SetColor(FCairo, color);
    cairo_rectangle(FCairo, x1, y1, x2 - x1, y2 - y1);
    cairo_fill(FCairo);
}

void TGraphCanvas::rectangle(int x1, int y1, int x2, int y2, TColor fill) {
    fillRect(x1, y1, x2, y2, fill);
    if (x2 <= x1 || y2 <= y1) return;
    usePen();
    // The outline stays inside the filled area: from 10 to 20 the path runs from 10.5 to 19.5 and
    // colours pixels 10 to 19.
    cairo_rectangle(FCairo, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
    cairo_stroke(FCairo);
}

void TGraphCanvas::ellipse(int x1, int y1, int x2, int y2, TColor fill) {
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    // The path is a unit circle stretched to the radii. The scale is undone before the stroke, or
    // the pen would be stretched too; the path itself survives cairo_restore.
    cairo_save(FCairo);
    cairo_translate(FCairo, cx, cy);
    cairo_scale(FCairo, rx, ry);
    cairo_arc(FCairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(FCairo);
    SetColor(FCairo, fill);
    cairo_fill_preserve(FCairo);
    usePen();
    cairo_stroke(FCairo);
}

void TGraphCanvas::moveTo(int x, int y) {
    FX = x;
    FY = y;
}

void TGraphCanvas::lineTo(int x, int y) {
    usePen();
    cairo_move_to(FCairo, FX + 0.5, FY + 0.5);
    cairo_line_to(FCairo, x + 0.5, y + 0.5);
    cairo_stroke(FCairo);
    FX = x;
    FY = y;
}

int TGraphCanvas::textWidth(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(FCairo, text.c_str(), &extents);
    // The advance counts trailing spaces, which the ink width would leave out.
    return static_cast<int>(std::ceil(extents.x_advance));
}

int TGraphCanvas::textHeight(const std::string&) {
    // The height of a line of the font: every text of one line is as high.
    cairo_font_extents_t extents;
    cairo_font_extents(FCairo, &extents);
    return static_cast<int>(std::ceil(extents.ascent + extents.descent));
}

void TGraphCanvas::textOut(int x, int y, const std::string& text, TColor background) {
    fillRect(x, y, x + textWidth(text), y + textHeight(text), background);
    cairo_font_extents_t extents;
    cairo_font_extents(FCairo, &extents);
    SetColor(FCairo, FTextColor);
    // Cairo places text by its baseline, so the ascent is added to the top edge.
    cairo_move_to(FCairo, x, y + extents.ascent);
    cairo_show_text(FCairo, text.c_str());
    // cairo_show_text leaves a current point behind the text; without this, the arc of a following
    // ellipse would be joined to it by a line.
    cairo_new_path(FCairo);
}

std::string TGraphCanvas::png() {
    cairo_surface_flush(FBitmap.get());
    return EncodePng(FBitmap.get());
}

}  // namespace playdex
