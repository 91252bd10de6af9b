#pragma once
// Which painter draws which picture. Every image of the catalogue and every frame of every sheet
// must have a painter; the generator refuses to run otherwise.
#include <functional>
#include <map>
#include <string>

#include "tools/artgen/paint.h"

namespace artgen {

// Draws a whole picture of w x h content units with its top left at the origin.
using ImagePainter = std::function<void(Paint&, double w, double h)>;
// Draws one frame of a sheet, by frame name, in a frame-sized box at the origin.
using FramePainter = std::function<void(Paint&, const std::string& frame)>;

class ArtRegistry {
 public:
  void addImage(const std::string& name, ImagePainter painter);
  void addSheet(const std::string& file, FramePainter painter);
  const ImagePainter* image(const std::string& name) const;
  const FramePainter* sheet(const std::string& file) const;

 private:
  std::map<std::string, ImagePainter> images_;
  std::map<std::string, FramePainter> sheets_;
};

// The registry with every painter of the game's art.
ArtRegistry buildArtRegistry();

// Each art module adds its painters.
void addCardFaceArt(ArtRegistry& r);
void addCardBackArt(ArtRegistry& r);
void addRareArt(ArtRegistry& r);
void addTableArt(ArtRegistry& r);
void addBackgroundArt(ArtRegistry& r);
void addMenuArt(ArtRegistry& r);
void addWindowArt(ArtRegistry& r);
void addCollectionArt(ArtRegistry& r);
void addModuleArt(ArtRegistry& r);
void addParticleArt(ArtRegistry& r);

}  // namespace artgen
