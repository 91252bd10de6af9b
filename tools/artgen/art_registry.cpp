/*
 * Keeps painters by name in two maps, which the art modules fill through buildArtRegistry and the
 * job planner then searches.
 */
#include "tools/artgen/art_registry.h"

#include <stdexcept>

namespace artgen {

void ArtRegistry::addImage(const std::string& name, ImagePainter painter) {
  // emplace leaves an existing entry alone and returns false, so a repeated name throws instead of
  // replacing the first painter.
  if (!images_.emplace(name, std::move(painter)).second) throw std::logic_error("two painters for " + name);
}

void ArtRegistry::addSheet(const std::string& file, FramePainter painter) {
  if (!sheets_.emplace(file, std::move(painter)).second) throw std::logic_error("two painters for " + file);
}

// The pointer leads into the map: it holds while the registry lives, and adding more painters does
// not move it.
const ImagePainter* ArtRegistry::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

const FramePainter* ArtRegistry::sheet(const std::string& file) const {
  auto it = sheets_.find(file);
  return it == sheets_.end() ? nullptr : &it->second;
}

ArtRegistry buildArtRegistry() {
  ArtRegistry r;
  addCardFaceArt(r);
  addCardBackArt(r);
  addRareArt(r);
  addTableArt(r);
  addBackgroundArt(r);
  addMenuArt(r);
  addWindowArt(r);
  addCollectionArt(r);
  addModuleArt(r);
  addParticleArt(r);
  return r;
}

}  // namespace artgen
