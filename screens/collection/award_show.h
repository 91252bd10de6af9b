#pragma once
// The award on screen: the new card grows in the middle of a darkened screen, then shrinks
// into the block of its deck and fades.
#include <optional>

#include "engine/core/dump_value.h"
#include "screens/collection/award.h"
#include "screens/collection/overview_kit.h"

namespace plenwick::collection {

// Where the award's presentation is; the dump names them "appearing", "shown", "flying", "done".
enum class AwardPhase { None, Appearing, Shown, Flying, Done };

class AwardShow {
 public:
  explicit AwardShow(OverviewKit& kit) : kit_(kit) {}

  // Chooses the award, writes its row and presents it; nothing without a collectible deck.
  void redeem();
  void clear() {
    award_.reset();
    phase_ = AwardPhase::None;
  }
  // The award in progress ("type", "card", "deck", "duplicate", "phase"), or null.
  eng::DumpValue dump() const;

 private:
  void present(const Award& award);

  OverviewKit& kit_;
  std::optional<Award> award_;
  AwardPhase phase_ = AwardPhase::None;
};

}  // namespace plenwick::collection
