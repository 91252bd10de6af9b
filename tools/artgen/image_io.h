#pragma once
// Writes pictures and other files, creating their folders.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

void writePng(cairo_surface_t* surface, const std::filesystem::path& file);
// Opaque pictures only: the alpha channel is dropped. Quality 0..100.
void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace artgen
