/*
 * Saves cairo surfaces as PNG or JPEG and raw bytes as they are, creating missing parent folders
 * first. PNG goes through cairo's own writer, while JPEG reads the surface's pixels and feeds
 * libjpeg one row at a time. A file that cannot be opened for writing is reported as an exception
 * carrying its name.
 */
#include "tools/artgen/image_io.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace artgen {
namespace {

// A bare file name has an empty parent path, which create_directories would reject. Folders that
// already exist are no error.
void makeParent(const std::filesystem::path& file) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
  makeParent(file);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
}

void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality) {
  makeParent(file);
  // Drawing still pending in cairo must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot write " + file.string());
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  // Set before jpeg_create_compress, which reports its own errors through it. The standard handler
  // prints a message and exits the process on a fatal error.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that comes first; they also reset the quality and
  // coding options, so those follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The stride counts bytes and may be larger than w * 4, so rows are found by stride.
    // next_scanline moves on with each jpeg_write_scanlines call, which is what ends the loop.
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = src[x];  // premultiplied ARGB in native order; opaque here
      // For example, 0xFFC8102E becomes the bytes 200, 16, 46.
      row[x * 3 + 0] = static_cast<unsigned char>((px >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<unsigned char>((px >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<unsigned char>(px & 0xFF);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  makeParent(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This also catches a failed open, after which the write does nothing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  writeBytes(file, std::string(bytes.begin(), bytes.end()));
}

}  // namespace artgen
