#pragma once
// Replacing the collection table with a synced one without holding the event thread: the rows
// go into a fresh table through a connection of the worker's own, and one short transaction
// swaps it in. Rows added to the old table after the sync's request went out are carried over.
// (A store that lives in memory replaces its rows in place: GameDatabase::replaceCollection.)
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/result.h"

namespace plenwick {

// `count` copies of a card of a deck type.
struct ReplacementRow {
  std::int64_t type, card, count;
};

// The whole replacement in data.db at file: the rows of `rows`, `hash` "sync" and `date`, in
// place of the table's rows up to lastRowSent. Nothing changes when it fails.
Result<void> replaceCollectionIn(const std::filesystem::path& file, const std::vector<ReplacementRow>& rows,
                                 std::int64_t date, std::int64_t lastRowSent);

// One replacement at a time on a thread of its own; the destructor waits for it to end, so a
// quitting app never leaves it half done (the swap is atomic anyway).
class ReplacementWorker {
 public:
  ~ReplacementWorker();
  // Starts the replacement; a previous one is waited for first.
  void start(std::filesystem::path file, std::vector<ReplacementRow> rows, std::int64_t date, std::int64_t lastRowSent);
  bool busy() const { return busy_; }

 private:
  std::thread thread_;
  std::atomic<bool> busy_{false};
};

}  // namespace plenwick
