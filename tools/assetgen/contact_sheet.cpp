// The contact sheet: every picture of the asset folder in one PNG, scaled into a cell, its name under it.
#include "pictures.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Cell layout in pixels: the thumbnail is centred, leaving 9 on each side, and starts 4 below the
// cell's top. That leaves 176 - 136 = 40 beneath it for two label lines, so a larger kThumb needs
// a larger kCellH.
constexpr int kColumns = 14;
constexpr int kCellW = 150;
constexpr int kCellH = 176;
constexpr int kThumb = 132;
constexpr int kHeader = 48;

// Breaks a long file name into at most two lines at a separator near the middle.
std::vector<std::string> label_lines(cairo_t* cr, const std::string& name, double max_width) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, name.c_str(), &ext);
  if (ext.width <= max_width) return {name};
  std::size_t best = std::string::npos;
  // The bounds keep at least one character on each side of the break.
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    if (name[i] != '_' && name[i] != ' ' && name[i] != '-' && name[i] != '.') continue;
    std::string head = name.substr(0, i + 1);
    cairo_text_extents(cr, head.c_str(), &ext);
    // Later fits overwrite earlier ones, so the first line ends at the last separator that still
    // fits and keeps that separator. The second line is not measured.
    if (ext.width <= max_width) best = i + 1;
  }
  // With no usable separator the name is cut in half, whatever the width of the halves.
  if (best == std::string::npos) best = name.size() / 2;
  return {name.substr(0, best), name.substr(best)};
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
  const double step = 8;
  for (double yy = y; yy < y + h; yy += step)
    for (double xx = x; xx < x + w; xx += step) {
      bool dark = (static_cast<int>((xx - x) / step) + static_cast<int>((yy - y) / step)) % 2;
      cairo_set_source_rgb(cr, dark ? 0.82 : 0.93, dark ? 0.82 : 0.93, dark ? 0.84 : 0.95);
      // Clips the last squares to the area: 132 is 16 squares of 8 and one of 4.
      cairo_rectangle(cr, xx, yy, std::min(step, x + w - xx), std::min(step, y + h - yy));
      cairo_fill(cr);
    }
}

}  // namespace

// Returns true only when the sheet was written and every picture loaded; with pictures missing the
// sheet is still written, but the result is false.
bool write_contact_sheet(const std::vector<std::string>& png_names, const std::string& asset_dir,
                         const std::string& sheet_path) {
  // Rounds up: 15 names give (15 + 13) / 14 = 2 rows, and no names give 0 rows, leaving just the
  // header.
  const int rows = static_cast<int>((png_names.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW, kHeader + rows * kCellH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
  std::string title = "Pommelwick pictures: " + std::to_string(png_names.size());
  cairo_move_to(cr, 12, 32);
  cairo_show_text(cr, title.c_str());
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10.5);

  int missing = 0;
  for (std::size_t i = 0; i < png_names.size(); ++i) {
    const double x = static_cast<double>(i % kColumns) * kCellW;
    const double y = kHeader + static_cast<double>(i / kColumns) * kCellH;
    const double tx = x + (kCellW - kThumb) / 2.0;
    const double ty = y + 4;
    checker(cr, tx, ty, kThumb, kThumb);
    cairo_surface_t* pic = cairo_image_surface_create_from_png((fs::path(asset_dir) / png_names[i]).c_str());
    // On failure cairo returns a surface in an error state, not null, so the status decides and
    // the destroy below suits both cases.
    if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
      const double w = cairo_image_surface_get_width(pic);
      const double h = cairo_image_surface_get_height(pic);
      // The cap of 1 keeps small pictures at their own size; a 264x132 one is scaled by 0.5.
      const double scale = std::min({kThumb / w, kThumb / h, 1.0});
      cairo_save(cr);
      cairo_translate(cr, tx + (kThumb - w * scale) / 2, ty + (kThumb - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, pic, 0, 0);
      // The filter belongs to the source pattern, so it has to be set after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      std::string size = std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
      cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
      cairo_move_to(cr, tx + 2, ty + kThumb - 3);
      cairo_show_text(cr, size.c_str());
    } else {
      ++missing;
      cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
      cairo_move_to(cr, tx + 10, ty + kThumb / 2.0);
      cairo_show_text(cr, "MISSING");
    }
    cairo_surface_destroy(pic);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    double line_y = ty + kThumb + 14;
    for (const auto& line : label_lines(cr, png_names[i], kCellW - 6)) {
      cairo_text_extents_t ext;
      cairo_text_extents(cr, line.c_str(), &ext);
      // Subtracting x_bearing centres the visible ink rather than the pen position.
      cairo_move_to(cr, x + (kCellW - ext.width) / 2 - ext.x_bearing, line_y);
      cairo_show_text(cr, line.c_str());
      line_y += 13;
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  // Written under another name first, so a failed write leaves an earlier sheet untouched.
  fs::path tmp = sheet_path + ".tmp";
  bool ok = write_png(sheet, tmp.string());
  cairo_surface_destroy(sheet);
  std::error_code ec;
  if (ok) fs::rename(tmp, sheet_path, ec);
  if (!ok || ec) warn("cannot write contact sheet " + sheet_path);
  if (missing > 0) warn("contact sheet: " + std::to_string(missing) + " pictures missing");
  return ok && !ec && missing == 0;
}

}  // namespace assetgen
