/*
 * Draws the flight as a PNG of stacked panels over one shared time axis. writeFlightPlot sizes the
 * image from the number of panels, picks the time range and tick step once and passes them to
 * drawPanel, so the grid lines up from top to bottom. drawPanel finds its own value range, then
 * draws background, grid, curves and legend in that order, as later drawing covers earlier.
 */
#include "app/fly/fly_plot.h"

#include "render/fonts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vornhollow::app {

namespace {
constexpr int Width = 1200, PanelHeight = 165, Top = 46, Bottom = 44, Left = 84, Right = 24, Gap = 12;

// A round step for about `count` ticks over `range`: 1, 2 or 5 times a power of ten.
double tickStep(double range, int count) {
    // `range` must be above 0 for the logarithm. For 600 and 12 ticks raw is 50 and power 10, and
    // 5 times 10 is the first step that reaches it; a raw of 70 is past that too and gets 100.
    const double raw = range / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

std::string label(double v, double step) {
    char text[32];
    // Just enough decimals for the step: 0.5 needs one, 0.02 two. A sum of steps can end a hair
    // off zero, and without the test for it the label could read "-0".
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(v) < step * 1e-6 ? 0.0 : v);
    return text;
}

void font(cairo_t* cr, double size, bool bold) {
    if (cairo_font_face_t* face = engine::fontFace("DejaVu Sans", bold, false))
        cairo_set_font_face(cr, face);
    else
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool bold = false,
          double alignX = 0) {
    font(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

void drawPanel(cairo_t* cr, double y0, const std::vector<float>& times, const PlotPanel& panel, double t0,
               double t1, double tStep) {
    const double x0 = Left, x1 = Width - Right, y1 = y0 + PanelHeight;
    float lo = 0, hi = 0;
    bool any = false;
    for (const PlotTrace& trace : panel.traces)
        for (float v : trace.values)
            if (std::isfinite(v)) {
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
    // A flat curve or none at all would leave a range of zero to divide by: a constant 5 gets 4 to
    // 6, a panel without finite values -1 to 1.
    if (!any || hi - lo < 1e-6f) {
        lo -= 1;
        hi += 1;
    }
    const double step = tickStep(hi - lo, 4);
    // Widened to whole steps, so the grid starts and ends on the frame. From -130 to 870 the step
    // is 500 and the panel shows -500 to 1000.
    const double vlo = std::floor(lo / step) * step, vhi = std::ceil(hi / step) * step;
    auto px = [&](double t) { return x0 + (t - t0) / (t1 - t0) * (x1 - x0); };
    auto py = [&](double v) { return y1 - (v - vlo) / (vhi - vlo) * (y1 - y0); };

    cairo_set_source_rgb(cr, 0.975, 0.975, 0.98);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
    for (double t = std::ceil(t0 / tStep) * tStep; t <= t1 + 1e-9; t += tStep) {
        // The half pixel puts a line one pixel wide onto a single column instead of smearing it
        // over two.
        cairo_move_to(cr, std::round(px(t)) + 0.5, y0);
        cairo_line_to(cr, std::round(px(t)) + 0.5, y1);
    }
    for (double v = vlo; v <= vhi + step * 1e-6; v += step) {
        cairo_move_to(cr, x0, std::round(py(v)) + 0.5);
        cairo_line_to(cr, x1, std::round(py(v)) + 0.5);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.33);
    for (double v = vlo; v <= vhi + step * 1e-6; v += step)
        text(cr, x0 - 8, py(v) + 4, label(v, step), 11, false, 1);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const PlotTrace& trace : panel.traces) {
        cairo_set_source_rgb(cr, trace.r, trace.g, trace.b);
        // Whether the curve is being drawn. A value that is not finite ends it, and the next good
        // one starts a new piece, so gaps stay open.
        bool down = false;
        for (size_t i = 0; i < times.size() && i < trace.values.size(); ++i) {
            if (!std::isfinite(trace.values[i])) {
                down = false;
                continue;
            }
            const double x = px(times[i]), y = py(trace.values[i]);
            if (down)
                cairo_line_to(cr, x, y);
            else
                cairo_move_to(cr, x, y);
            down = true;
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    text(cr, x0 + 8, y0 + 17, panel.title, 13, true);
    double lx = x1 - 10;
    // The legend is set from the right edge leftwards, so the last trace comes first and the names
    // read in their order. A panel with one trace gets none.
    for (auto it = panel.traces.rbegin(); it != panel.traces.rend(); ++it) {
        if (panel.traces.size() < 2) break;
        font(cr, 11, false);
        cairo_text_extents_t e;
        cairo_text_extents(cr, it->name.c_str(), &e);
        lx -= e.x_advance;
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
        text(cr, lx, y0 + 17, it->name, 11);
        cairo_set_source_rgb(cr, it->r, it->g, it->b);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, lx - 22, y0 + 13);
        cairo_line_to(cr, lx - 6, y0 + 13);
        cairo_stroke(cr);
        lx -= 36;
    }
}
} // namespace

bool writeFlightPlot(const std::filesystem::path& path, const std::string& title,
                     const std::vector<float>& times, const std::vector<PlotPanel>& panels,
                     std::string& error) {
    // Each panel adds 177 pixels, the last without its gap: eight panels give 46 + 1416 - 12 + 44
    // = 1494.
    const int height = Top + static_cast<int>(panels.size()) * (PanelHeight + Gap) - Gap + Bottom;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    text(cr, Left, 28, title, 16, true);

    const double t0 = times.empty() ? 0.0 : times.front();
    // One sample or none would give an empty time range, which drawPanel divides by and tickStep
    // takes the logarithm of.
    const double t1 = times.empty() ? 1.0 : std::max<double>(times.back(), t0 + 1e-3);
    const double tStep = tickStep(t1 - t0, 12);
    double y = Top;
    for (const PlotPanel& panel : panels) {
        drawPanel(cr, y, times, panel, t0, t1, tStep);
        y += PanelHeight + Gap;
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.33);
    const double axisY = y - Gap + 16;
    for (double t = std::ceil(t0 / tStep) * tStep; t <= t1 + 1e-9; t += tStep)
        text(cr, Left + (t - t0) / (t1 - t0) * (Width - Right - Left), axisY, label(t, tStep), 11, false,
             0.5);
    text(cr, Width - Right, axisY + 18, "time (s)", 12, false, 1);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The rename comes last, so a failed write leaves an older plot at this path as it was.
    const std::filesystem::path partial = path.string() + ".partial";
    const cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
    cairo_surface_destroy(surface);
    std::error_code ec;
    if (status != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(partial, ec);
        error = "cannot write " + path.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The message is read from ec before remove sets it anew.
        error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace vornhollow::app
