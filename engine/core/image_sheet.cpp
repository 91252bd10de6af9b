/*
 * Reads a sheet's JSON description into frames that can be looked up by number or by name. load
 * fetches the text and hands it to parse, which checks each field before use and turns the first
 * problem into a failure naming the sheet. A sheet is built only once the whole description has
 * passed, so no half-read one gets out.
 */
#include "engine/core/image_sheet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

ImageSheet::ImageSheet(std::string path, std::vector<SheetFrame> frames, double contentW, double contentH)
    : path_(std::move(path)), frames_(std::move(frames)), contentW_(contentW), contentH_(contentH) {
  // Stores 1-based numbers, leaving 0 free to mean "no such name". emplace keeps the first entry,
  // so of two frames with one name the earlier is found.
  for (std::size_t i = 0; i < frames_.size(); ++i) index_.emplace(frames_[i].name, static_cast<int>(i) + 1);
}

const SheetFrame* ImageSheet::frame(int number) const {
  if (number < 1 || number > frameCount()) return nullptr;
  return &frames_[number - 1];
}

int ImageSheet::getFrameIndex(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? 0 : it->second;
}

ImageSheet::Loaded ImageSheet::parse(const std::string& path, const std::string& text) {
  auto fail = [&](const std::string& why) { return Loaded::failure("sheet " + path + ": " + why); };
  // With exceptions turned off, malformed text comes back as a discarded value and ends as a
  // failure like the other checks.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("description is not a JSON object");
  if (!doc.contains("frames") || !doc["frames"].is_array()) return fail("no frames");
  // A missing member falls back to null, which is no number, so absent and mistyped sizes fail
  // alike.
  if (!doc.value("sheetContentWidth", nlohmann::json()).is_number() ||
      !doc.value("sheetContentHeight", nlohmann::json()).is_number())
    return fail("no content size");
  std::vector<SheetFrame> frames;
  for (const auto& f : doc["frames"]) {
    if (!f.is_object()) return fail("a frame is not an object");
    SheetFrame fr;
    if (f.contains("name") && !f["name"].is_string()) return fail("a frame's name is not a text");
    fr.name = f.value("name", std::string());
    // Pairs each JSON key with the field it fills, so all four are required and checked the same
    // way.
    for (auto [key, dst] : {std::pair{"x", &fr.x}, {"y", &fr.y}, {"width", &fr.width}, {"height", &fr.height}}) {
      if (!f.contains(key) || !f[key].is_number()) return fail(std::string("a frame lacks ") + key);
      *dst = f[key].get<double>();
    }
    frames.push_back(std::move(fr));
  }
  return Loaded::success(std::make_shared<ImageSheet>(path, std::move(frames), doc["sheetContentWidth"].get<double>(),
                                                      doc["sheetContentHeight"].get<double>()));
}

ImageSheet::Loaded ImageSheet::load(const std::string& assetRoot, const std::string& path) {
  std::ifstream in(assetRoot + "/" + path + ".json", std::ios::binary);
  if (!in) return Loaded::failure("sheet " + path + ": description not found");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(path, ss.str());
}

}  // namespace eng
