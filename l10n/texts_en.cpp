// English texts. Every key the app reads has an English text: it is the fallback of the
// other languages. In texts with inserts, "##1", "##2" and "##3" stand alone between spaces,
// because the rich-text layout only replaces whole words.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "Plenwick Solitaire"},
    {"close", "Close"},
    {"yes", "Yes"},

    // Notifications window
    {"allow_notifications", "Allow notifications?"},
    {"know_when", "Be the first to know about:"},
    {"allow_notifications_item1", "New card decks"},
    {"allow_notifications_item4", "Updates and news"},
    {"allow_notifications_item5", "Gifts and promo codes"},
    {"sure", "Sure"},

    // Game screen
    {"restart_game", "Restart this deal from the beginning?"},
    {"start_new_game", "Start a new game? The current game will be lost."},
    {"moves_available",
     "Too many cards! Free columns: ##1 and free cells: ##2 — you can move up to ##3 at once."},
    {"cards_caps", "CARDS"},
    {"cards1_caps", "CARD"},

    // Victory window
    {"victory_caps", "VICTORY!"},
    {"solved", "You have solved solitaire!"},
    {"continue", "Continue"},

    // Main menu
    {"start_game", "PLAY"},
    {"collection_caps", "COLLECTION"},
    {"settings", "SETTINGS"},
    {"statistics", "Statistics"},
    {"stat_deals", "DEALS"},
    {"stat_games", "GAMES"},
    {"stat_wins", "WINS"},
    {"reset", "Reset"},
    {"creators", "Credits"},
    {"our_games1", "MORE"},
    {"our_games2", "GAMES"},

    // Collection
    {"menu_caps", "MENU"},
    {"card_collection", "Card Collection"},
    {"collected", "Collected"},
    {"from", "of"},
    {"cards", "cards"},
    {"deck_names_classic", "Classic"},
    {"deck_names_maya", "Maya"},
    {"deck_names_russian", "Russian Style"},
    {"deck_names_usa", "American"},
    {"deck_names_big", "Jumbo"},
    {"deck_names_china", "Chinese"},
    {"deck_names_rare", "Rare"},
    {"deck_names_soon", "Coming Soon"},
    {"collection_maya_need",
     "Collect all 52 cards of the Maya deck to unlock this design. Every win brings you a new card!"},
    {"collection_need",
     "Rare cards become card backs one by one: open a rare card you have won in the Collection and choose "
     "it there. Every win brings you a new card!"},
    {"collection_style_need",
     "Collect all 52 cards of the Russian Style deck to unlock this design. Every win brings you a new card!"},
    {"collection_chinese_need",
     "Collect all 52 cards of the Chinese deck to unlock this design. Every win brings you a new card!"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "Collect all 52 cards of this deck to play with it"},
    {"hint_lost", "This game can no longer be won."},
    {"hint_deal_lost", "This deal cannot be won."},
    {"hint_none", "No hint found for this position."},
    {"undo_to_winnable", "This game can no longer be won. Undo back to the last position that could still be won?"},
    {"lost_mark_explained", "The red mark: this game can no longer be won. Tap it to undo."},
    {"demo_stopped", "Demo stopped."},
};

}  // namespace

// The array has static storage, so the returned view stays valid for the whole run and the caller
// owns nothing. The span takes its length from the array, so adding a text needs no count changed.
std::span<const SourceText> englishTexts() { return kTexts; }

}  // namespace plenwick
