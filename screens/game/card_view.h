#pragma once
// One card on the table: its picture (face or back), the overlays of the deck's look and the
// dimming rectangle, in a group that carries its place, scale and tilt.
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "modules/tamberlo/display_factory.h"
#include "model/pick_up.h"
#include "card_art/deck_design.h"
#include "context/card_art.h"

namespace plenwick {

class CardView {
 public:
  CardView(tamberlo::Display& display, eng::Group& parent, const CardArt& art, int cardIndex, std::string faceSequence,
           std::string backSequence, const art::OverlayLook& look, double tilt);

  int cardIndex() const { return cardIndex_; }
  const std::shared_ptr<eng::Group>& group() const { return group_; }
  void showFace(bool face);
  bool faceShown() const { return faceShown_; }
  // Plain, red tint (a run over the move limit) or dimmed (below the run).
  void setLook(model::PickUpLook look);
  void clearDimming() { setLook(model::PickUpLook::plain); }
  const char* tintName() const;
  void setScale(double s) { group_->xScale = group_->yScale = s; }

  // What the player may do with the card right now; the screen switches these after every pass.
  bool canPick = false;
  bool canDoubleTap = false;
  // Whether the card could be double-tapped when a touch of the current run of taps began: the
  // pass after the first tap's release takes the handler off for a moment, and the second tap
  // of a fast double tap still counts. A pass that leaves the card no double tap disarms it.
  bool doubleTapArmed = false;

 private:
  int cardIndex_;
  std::string face_, back_;
  std::shared_ptr<eng::Group> group_;
  std::shared_ptr<eng::Sprite> picture_;
  std::shared_ptr<eng::RoundedRect> dimmer_;
  bool faceShown_ = false;
  model::PickUpLook look_ = model::PickUpLook::plain;
};

}  // namespace plenwick
