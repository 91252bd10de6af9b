// Russian texts. The move-limit warning says "не более ##3", which takes the genitive:
// "КАРТЫ" after 1, "КАРТ" after every other limit.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

// Holds the Russian interface texts as pairs of key and text, which russianTexts hands out as a
// span. In moves_available the space that ends the first literal is needed twice over: adjacent
// literals join directly, and the rich-text layout replaces only whole words, so "##3за" would not
// be recognised as the marker ##3. The numbers for columns and cells follow a colon, which lets
// those nouns keep one form for every number. The unlock texts quote «Майя», «Русский стиль» and
// «Китайская» exactly as the deck_names rows spell them, so the two places have to change
// together.
constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "Пасьянс Пленвик"},
    {"close", "Закрыть"},
    {"yes", "Да"},

    // Notifications window
    {"allow_notifications", "Разрешить уведомления?"},
    {"know_when", "Узнавайте первыми:"},
    {"allow_notifications_item1", "Новые колоды карт"},
    {"allow_notifications_item4", "Обновления и новости"},
    {"allow_notifications_item5", "Подарки и промокоды"},
    {"sure", "Конечно"},

    // Game screen
    {"restart_game", "Начать эту раздачу заново?"},
    {"start_new_game", "Начать новую игру? Текущая партия будет потеряна."},
    {"moves_available",
     "Слишком много карт! Свободных столбцов: ##1 и свободных ячеек: ##2 — можно перенести не более ##3 "
     "за один ход."},
    {"cards_caps", "КАРТ"},
    {"cards1_caps", "КАРТЫ"},

    // Victory window
    {"victory_caps", "ПОБЕДА!"},
    {"solved", "Вы сложили пасьянс!"},
    {"continue", "Продолжить"},

    // Main menu
    {"start_game", "ИГРАТЬ"},
    {"collection_caps", "КОЛЛЕКЦИЯ"},
    {"settings", "НАСТРОЙКИ"},
    {"statistics", "Статистика"},
    {"stat_deals", "РАЗДАЧИ"},
    {"stat_games", "ИГРЫ"},
    {"stat_wins", "ПОБЕДЫ"},
    {"reset", "Сбросить"},
    {"creators", "Создатели"},
    {"our_games1", "ДРУГИЕ"},
    {"our_games2", "ИГРЫ"},

    // Collection
    {"menu_caps", "МЕНЮ"},
    {"card_collection", "Коллекция карт"},
    {"collected", "Собрано"},
    {"from", "из"},
    {"cards", "карт"},
    {"deck_names_classic", "Классическая"},
    {"deck_names_maya", "Майя"},
    {"deck_names_russian", "Русский стиль"},
    {"deck_names_usa", "Американская"},
    {"deck_names_big", "Крупная"},
    {"deck_names_china", "Китайская"},
    {"deck_names_rare", "Редкая"},
    {"deck_names_soon", "Скоро"},
    {"collection_maya_need",
     "Соберите все 52 карты колоды «Майя», чтобы открыть это оформление. За каждую победу вы получаете "
     "новую карту!"},
    {"collection_need",
     "Редкие карты становятся рубашкой по одной: откройте полученную редкую карту в Коллекции и выберите "
     "её там. За каждую победу вы получаете новую карту!"},
    {"collection_style_need",
     "Соберите все 52 карты колоды «Русский стиль», чтобы открыть это оформление. За каждую победу вы "
     "получаете новую карту!"},
    {"collection_chinese_need",
     "Соберите все 52 карты колоды «Китайская», чтобы открыть это оформление. За каждую победу вы "
     "получаете новую карту!"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "Соберите все 52 карты колоды, чтобы играть ею"},
    {"hint_lost", "Эту партию уже не выиграть."},
    {"hint_deal_lost", "Эту раздачу не выиграть."},
    {"hint_none", "Для этой позиции подсказки нет."},
    {"undo_to_winnable", "Эту партию уже не выиграть. Отменить ходы до последней позиции, с которой ещё можно было победить?"},
    {"lost_mark_explained", "Красный знак: партию уже не выиграть. Нажмите на него, чтобы отменить."},
    {"demo_stopped", "Демонстрация остановлена."},
};

}  // namespace

// kTexts has internal linkage through the unnamed namespace, which is why the other language
// sources can use the same array name without a clash at link time. This function is the way to
// the Russian table from outside, and its span refers to the static array and does not own a copy.
std::span<const SourceText> russianTexts() { return kTexts; }

}  // namespace plenwick
