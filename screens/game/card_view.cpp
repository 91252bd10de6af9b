/*
 * Builds one card as a group of stacked parts and switches its appearance. The constructor creates
 * the picture, up to two overlays and the dimmer; later changes only alter the picture's sequence
 * or the dimmer's colour and opacity, so nothing is rebuilt during play.
 */
#include "screens/game/card_view.h"

#include "screens/game/table_layout.h"

namespace plenwick {

CardView::CardView(tamberlo::Display& display, eng::Group& parent, const CardArt& art, int cardIndex, std::string faceSequence,
                   std::string backSequence, const art::OverlayLook& look, double tilt)
    : cardIndex_(cardIndex), face_(std::move(faceSequence)), back_(std::move(backSequence)) {
  group_ = display.newGroup(&parent);
  group_->name = "card " + std::to_string(cardIndex);
  // The tilt is set on the group, so picture, overlays and dimmer turn together.
  group_->rotation = tilt;
  picture_ = display.newSprite(group_.get(), art.imageSheetAdv, art.cardSequence);
  // Cards start face down; this needs the picture made just above.
  showFace(false);
  if (look.first) {
    auto overlay = display.newImageRect(group_.get(), std::string(art::kFirstOverlay) + ".png", art::kOverlayWidth,
                                   art::kOverlayHeight);
    overlay->blend = eng::Blend::Multiply;
    overlay->alpha = look.firstOpacity;
  }
  if (look.second) {
    auto overlay = display.newImageRect(group_.get(), std::string(art::kSecondOverlay) + ".png", art::kOverlayWidth,
                                   art::kOverlayHeight);
    overlay->blend = eng::Blend::Multiply;
  }
  // Made last so that it lies over the picture and overlays; at opacity 0 it has no effect until
  // setLook raises it.
  dimmer_ = display.newRoundedRect(group_.get(), 0, 0, kCardArtWidth, kCardArtHeight, 15);
  dimmer_->fill = {0, 0, 0, 1};
  dimmer_->alpha = 0;
  dimmer_->blend = eng::Blend::Multiply;
}

void CardView::showFace(bool face) {
  faceShown_ = face;
  picture_->setSequence(face ? face_ : back_);
}

void CardView::setLook(model::PickUpLook look) {
  look_ = look;
  switch (look) {
    case model::PickUpLook::plain:
      dimmer_->alpha = 0;
      break;
    case model::PickUpLook::tinted:
      dimmer_->fill = {1, 0, 0, 1};
      dimmer_->alpha = 0.2;
      break;
    case model::PickUpLook::dimmed:
      // Black is set again because an earlier tint may have left the fill red.
      dimmer_->fill = {0, 0, 0, 1};
      dimmer_->alpha = 0.4;
      break;
  }
}

const char* CardView::tintName() const {
  switch (look_) {
    case model::PickUpLook::tinted: return "red";
    case model::PickUpLook::dimmed: return "dimmed";
    // Plain leaves the switch and takes the final return.
    case model::PickUpLook::plain: break;
  }
  return "none";
}

}  // namespace plenwick
