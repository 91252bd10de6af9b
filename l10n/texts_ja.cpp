// Japanese texts. The rich-text layout breaks lines only at spaces, so the texts it lays out
// (the move-limit warning, the notifications title, the collection count) carry spaces
// between phrases.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "プレンウィック・ソリティア"},
    {"close", "クローズ"},
    {"yes", "はい"},

    // Notifications window
    {"allow_notifications", "通知を 許可しますか？"},
    {"know_when", "いち早くお知らせします："},
    {"allow_notifications_item1", "新しいカードデッキ"},
    {"allow_notifications_item4", "アップデートとニュース"},
    {"allow_notifications_item5", "プレゼントとプロモコード"},
    {"sure", "もちろん"},

    // Game screen
    {"restart_game", "このディールを最初からやり直しますか？"},
    {"start_new_game", "新しいゲームを始めますか？現在のゲームは失われます。"},
    {"moves_available",
     "カードが多すぎます！ 空き列が ##1 列、 空きセルが ##2 個のとき、 一度に動かせるのは ##3 までです。"},
    {"cards_caps", "枚"},
    {"cards1_caps", "枚"},

    // Victory window
    {"victory_caps", "勝利！"},
    {"solved", "ソリティアをクリアしました！"},
    {"continue", "続ける"},

    // Main menu
    {"start_game", "プレイ"},
    {"collection_caps", "コレクション"},
    {"settings", "設定"},
    {"statistics", "統計"},
    {"stat_deals", "ディール"},
    {"stat_games", "プレイ数"},
    {"stat_wins", "勝利数"},
    {"reset", "リセット"},
    {"creators", "クレジット"},
    {"our_games1", "おすすめ"},
    {"our_games2", "ゲーム"},

    // Collection
    {"menu_caps", "メインメニュー"},
    {"card_collection", "カードコレクション"},
    {"collected", "集めたカード"},
    {"from", "/"},
    {"cards", "枚"},
    {"deck_names_classic", "クラシック"},
    {"deck_names_maya", "マヤ"},
    {"deck_names_russian", "ロシアンスタイル"},
    {"deck_names_usa", "アメリカン"},
    {"deck_names_big", "ジャンボ"},
    {"deck_names_china", "チャイニーズ"},
    {"deck_names_rare", "レア"},
    {"deck_names_soon", "近日公開"},
    {"collection_maya_need",
     "「マヤ」デッキのカード52枚をすべて集めると、このデザインが解放されます。勝利するたびに新しいカードが手に入ります！"},
    {"collection_need", "レアカードは1枚ずつカードの裏面にできます。コレクションで手に入れたレアカードを開いて選んでください。勝利するたびに新しいカードが手に入ります！"},
    {"collection_style_need",
     "「ロシアンスタイル」デッキのカード52枚をすべて集めると、このデザインが解放されます。勝利するたびに新しいカードが手に入ります！"},
    {"collection_chinese_need",
     "「チャイニーズ」デッキのカード52枚をすべて集めると、このデザインが解放されます。勝利するたびに新しいカードが手に入ります！"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "52枚すべて集めると、このデッキでプレイできます"},
    {"hint_lost", "このゲームはもう解けません。"},
    {"hint_deal_lost", "この配り方では勝てません。"},
    {"hint_none", "この局面のヒントは見つかりません。"},
    {"undo_to_winnable", "このゲームはもう解けません。まだ解けた最後の局面まで戻しますか？"},
    {"lost_mark_explained", "赤い印：このゲームはもう解けません。タップすると戻せます。"},
    {"demo_stopped", "デモを止めました。"},
};

}  // namespace

// Returns a view of this file's own kTexts. The unnamed namespace keeps that name local, so the
// other language files can use it too without a clash at link time.
std::span<const SourceText> japaneseTexts() { return kTexts; }

}  // namespace plenwick
