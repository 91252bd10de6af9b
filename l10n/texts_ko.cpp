// Korean texts. Inserted numbers stand apart from their counters ("##1 개"), because the
// rich-text layout only replaces whole words.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

// Holds the Korean interface texts as pairs of key and text, which koreanTexts hands out as a
// span. In moves_available the marker ##1 stands for the empty columns, ##2 for the free cells and
// ##3 for the move limit. The unlock texts quote deck names, so a new name for '마야', '러시안 스타일' or
// '중국풍' has to be changed in its deck_names row and in the matching collection text. Adjacent
// string literals join with nothing between them, so the space that ends the first half of
// collection_style_need is what separates "수" from "있어요!".
constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "플렌윅 솔리테어"},
    {"close", "닫기"},
    {"yes", "예"},

    // Notifications window
    {"allow_notifications", "알림을 허용할까요?"},
    {"know_when", "가장 먼저 알려 드려요:"},
    {"allow_notifications_item1", "새로운 카드 덱"},
    {"allow_notifications_item4", "업데이트와 소식"},
    {"allow_notifications_item5", "선물과 프로모션 코드"},
    {"sure", "좋아요"},

    // Game screen
    {"restart_game", "이 판을 처음부터 다시 시작할까요?"},
    {"start_new_game", "새 게임을 시작할까요? 현재 게임은 사라집니다."},
    {"moves_available", "카드가 너무 많습니다! 빈 열 ##1 개, 빈 칸 ##2 개로는 한 번에 최대 ##3 옮길 수 있습니다."},
    {"cards_caps", "장"},
    {"cards1_caps", "장"},

    // Victory window
    {"victory_caps", "승리!"},
    {"solved", "카드 놀이를 해결했습니다!"},
    {"continue", "계속"},

    // Main menu
    {"start_game", "플레이"},
    {"collection_caps", "수집"},
    {"settings", "설정"},
    {"statistics", "통계"},
    {"stat_deals", "딜링 카드"},
    {"stat_games", "진행한 게임"},
    {"stat_wins", "승리한 게임"},
    {"reset", "다시 설정"},
    {"creators", "만든 사람들"},
    {"our_games1", "추천"},
    {"our_games2", "게임"},

    // Collection
    {"menu_caps", "주메뉴"},
    {"card_collection", "카드 수집"},
    {"collected", "모은 카드"},
    {"from", "/"},
    {"cards", "장"},
    {"deck_names_classic", "클래식"},
    {"deck_names_maya", "마야"},
    {"deck_names_russian", "러시안 스타일"},
    {"deck_names_usa", "아메리칸"},
    {"deck_names_big", "점보"},
    {"deck_names_china", "중국풍"},
    {"deck_names_rare", "레어"},
    {"deck_names_soon", "출시 예정"},
    {"collection_maya_need",
     "'마야' 덱의 카드 52장을 모두 모으면 이 디자인이 잠금 해제됩니다. 게임에서 이길 때마다 새 카드를 받을 수 있어요!"},
    {"collection_need", "레어 카드는 한 장씩 카드 뒷면으로 쓸 수 있습니다. 수집에서 받은 레어 카드를 열어 선택하세요. 게임에서 이길 때마다 새 카드를 받을 수 있어요!"},
    {"collection_style_need",
     "'러시안 스타일' 덱의 카드 52장을 모두 모으면 이 디자인이 잠금 해제됩니다. 게임에서 이길 때마다 새 카드를 받을 수 "
     "있어요!"},
    {"collection_chinese_need",
     "'중국풍' 덱의 카드 52장을 모두 모으면 이 디자인이 잠금 해제됩니다. 게임에서 이길 때마다 새 카드를 받을 수 있어요!"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "52장을 모두 모으면 이 덱으로 플레이할 수 있어요"},
    {"hint_lost", "이 판은 더 이상 이길 수 없습니다."},
    {"hint_deal_lost", "이 배치는 이길 수 없습니다."},
    {"hint_none", "이 상황에 맞는 힌트가 없습니다."},
    {"undo_to_winnable", "이 판은 더 이상 이길 수 없습니다. 아직 이길 수 있던 마지막 상황으로 되돌릴까요?"},
    {"lost_mark_explained", "빨간 표시: 이 판은 더 이상 이길 수 없습니다. 누르면 되돌립니다."},
    {"demo_stopped", "데모를 멈췄습니다."},
};

}  // namespace

// The span copies nothing: it points into the constexpr array, which lives as long as the program,
// and takes its length from the array, so a new row needs no count changed.
std::span<const SourceText> koreanTexts() { return kTexts; }

}  // namespace plenwick
