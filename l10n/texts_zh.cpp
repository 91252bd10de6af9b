// Simplified Chinese texts. The rich-text layout breaks lines only at spaces, so the texts it
// lays out (the move-limit warning, the collection count) carry spaces between phrases.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "普伦威克纸牌"},
    {"close", "关闭"},
    {"yes", "是"},

    // Notifications window
    {"allow_notifications", "要允许通知吗？"},
    {"know_when", "第一时间获取："},
    {"allow_notifications_item1", "全新卡组"},
    {"allow_notifications_item4", "更新与资讯"},
    {"allow_notifications_item5", "礼品与兑换码"},
    {"sure", "好的"},

    // Game screen
    {"restart_game", "要从头重玩本局吗？"},
    {"start_new_game", "要开始新游戏吗？当前牌局将会丢失。"},
    {"moves_available", "卡牌太多了！ 当前有 ##1 个空列、 ##2 个空当， 一次最多只能移动 ##3 。"},
    {"cards_caps", "张牌"},
    {"cards1_caps", "张牌"},

    // Victory window
    {"victory_caps", "胜利！"},
    {"solved", "您已经解决了纸牌接龙！"},
    {"continue", "继续"},

    // Main menu
    {"start_game", "开始游戏"},
    {"collection_caps", "收集"},
    {"settings", "设置"},
    {"statistics", "统计"},
    {"stat_deals", "交易"},
    {"stat_games", "游戏"},
    {"stat_wins", "胜利"},
    {"reset", "重置"},
    {"creators", "制作团队"},
    {"our_games1", "更多"},
    {"our_games2", "游戏"},

    // Collection
    {"menu_caps", "主菜单"},
    {"card_collection", "卡牌收集"},
    {"collected", "已收集"},
    {"from", "/"},
    {"cards", "张"},
    {"deck_names_classic", "经典"},
    {"deck_names_maya", "玛雅"},
    {"deck_names_russian", "俄式风格"},
    {"deck_names_usa", "美式"},
    {"deck_names_big", "大号"},
    {"deck_names_china", "中国风"},
    {"deck_names_rare", "稀有"},
    {"deck_names_soon", "敬请期待"},
    {"collection_maya_need", "收集“玛雅”卡组的全部52张卡牌即可解锁此设计。每次获胜都能获得一张新卡牌！"},
    {"collection_need", "稀有卡牌可逐张设为牌背：在收集中打开已获得的稀有卡牌并在那里选择。每次获胜都能获得一张新卡牌！"},
    {"collection_style_need", "收集“俄式风格”卡组的全部52张卡牌即可解锁此设计。每次获胜都能获得一张新卡牌！"},
    {"collection_chinese_need", "收集“中国风”卡组的全部52张卡牌即可解锁此设计。每次获胜都能获得一张新卡牌！"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "集齐全部52张卡牌即可使用此卡组"},
    {"hint_lost", "这局已经无法获胜。"},
    {"hint_deal_lost", "这副牌局无法获胜。"},
    {"hint_none", "当前局面没有可用的提示。"},
    {"undo_to_winnable", "这局已经无法获胜。要撤销到最后一个还能获胜的局面吗？"},
    {"lost_mark_explained", "红色标记：这局已经无法获胜。点按它可撤销。"},
    {"demo_stopped", "演示已停止。"},
};

}  // namespace

std::span<const SourceText> chineseTexts() { return kTexts; }

}  // namespace plenwick
