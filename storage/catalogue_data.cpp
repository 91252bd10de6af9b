#include "storage/catalogue_data.h"

#include <cstdint>
#include <string>
#include <utility>

namespace plenwick::catalogue_data {
namespace {

// Card pictures in choice rows are card sprites: made with the default card sheet and switched
// to a picture of the card sequence table by name.
constexpr const char* kCardSheet = "images/cards/adv";
constexpr const char* kCardSequences = "cardSequence";

Titles same(const std::string& title) { return {title, title, title, title, title, title}; }

SettingsChoice choice(Titles name, SettingValue value) {
  SettingsChoice c;
  c.name = std::move(name);
  c.value = std::move(value);
  return c;
}

SettingsChoice cardChoice(Titles name, std::int64_t value, std::string sequenceName, std::string locked = "") {
  SettingsChoice c = choice(std::move(name), value);
  c.sprite = kCardSheet;
  c.sequence = kCardSequences;
  c.sequence_name = std::move(sequenceName);
  c.locked = std::move(locked);
  return c;
}

SettingsEntry switchEntry(Titles name, std::string key, std::int64_t defaultValue) {
  SettingsEntry e;
  e.name = std::move(name);
  e.key = std::move(key);
  e.var = ValueColumn::Int;
  e.defaultValue = defaultValue;
  e.type = EntryType::Switch;
  return e;
}

SettingsEntry selectEntry(Titles name, std::string key, SettingValue defaultValue,
                          std::vector<SettingsChoice> values, int numerate = 0) {
  SettingsEntry e;
  e.name = std::move(name);
  e.key = std::move(key);
  e.var = isText(defaultValue) ? ValueColumn::Text : ValueColumn::Int;
  e.defaultValue = std::move(defaultValue);
  e.type = EntryType::Select;
  e.values = std::move(values);
  e.numerate = numerate;
  return e;
}

// A row that only runs its action. It stores nothing itself; its key and default just keep the
// row alike to every other entry.
SettingsEntry supportEntry(Titles name, std::string key, std::string action) {
  SettingsEntry e;
  e.name = std::move(name);
  e.key = std::move(key);
  e.var = ValueColumn::Int;
  e.defaultValue = std::int64_t{0};
  e.type = EntryType::Support;
  e.lock_link = std::move(action);
  return e;
}

SettingsEntry soundEntry() {
  return switchEntry({"Sound", "Звук", "サウンド", "소리", "声音", "Som"}, "sound", 1);
}

SettingsEntry languageEntry() {
  // Each language is titled in its own name, the same in every interface language. The default
  // is never used as such: the first start stores the detected language instead.
  return selectEntry({"Language", "Язык", "言語", "언어", "语言", "Idioma"}, "lang", SettingValue{"en"},
                     {
                         choice(same("English"), SettingValue{"en"}),
                         choice(same("Русский"), SettingValue{"ru"}),
                         choice(same("日本語"), SettingValue{"ja"}),
                         choice(same("한국어"), SettingValue{"ko"}),
                         choice(same("中文"), SettingValue{"zh"}),
                         choice(same("Português"), SettingValue{"pt"}),
                     });
}

SettingsEntry columnsEntry() {
  std::vector<SettingsChoice> values;
  for (std::int64_t n = 5; n <= 8; ++n) {
    const std::string d = std::to_string(n);
    values.push_back(choice({d + " columns", d + " столбцов", d + "列", d + "열", d + "列", d + " colunas"}, n));
  }
  // Eight columns: the full table, the layout the game is known by.
  return selectEntry({"Columns", "Столбцы", "列の数", "열 수", "列数", "Colunas"}, "columns", std::int64_t{8},
                     std::move(values));
}

SettingsEntry scoresEntry() {
  // Standard scoring: points for every good move, without the Vegas stakes a new player
  // would not expect.
  return selectEntry({"Scoring", "Подсчёт очков", "スコア方式", "점수 방식", "计分方式", "Pontuação"}, "scores",
                     std::int64_t{1},
                     {
                         choice({"No scoring", "Без очков", "なし", "없음", "不计分", "Sem pontuação"}, std::int64_t{0}),
                         choice({"Standard", "Стандартный", "スタンダード", "표준", "标准", "Padrão"}, std::int64_t{1}),
                         choice({"Vegas", "Вегас", "ベガス", "베가스", "维加斯", "Vegas"}, std::int64_t{2}),
                         choice({"Cumulative Vegas", "Вегас с накоплением", "累積ベガス", "누적 베가스", "累计维加斯",
                                 "Vegas acumulado"},
                                std::int64_t{3}),
                     });
}

SettingsEntry undoEntry() {
  // The undo setting limits nothing for any value but 1, 3, 4 and 5; 2 is the one kept for
  // "unlimited". Unlimited is the default: a relaxed game where a slip of the finger costs nothing.
  return selectEntry(
      {"Undo", "Отмена ходов", "元に戻す", "되돌리기", "撤销", "Desfazer"}, "undo", std::int64_t{2},
      {
          choice({"Last move only", "Только последний ход", "直前の1手のみ", "직전 한 수만", "仅上一步",
                  "Só a última jogada"},
                 std::int64_t{1}),
          choice({"3 per game", "3 раза за игру", "1ゲーム3回まで", "게임당 3회", "每局3次", "3 por partida"},
                 std::int64_t{3}),
          choice({"5 per game", "5 раз за игру", "1ゲーム5回まで", "게임당 5회", "每局5次", "5 por partida"},
                 std::int64_t{4}),
          choice({"10 per game", "10 раз за игру", "1ゲーム10回まで", "게임당 10회", "每局10次", "10 por partida"},
                 std::int64_t{5}),
          choice({"Unlimited", "Без ограничений", "無制限", "무제한", "不限次数", "Ilimitado"}, std::int64_t{2}),
      });
}

SettingsEntry animationEntry() {
  // 150 ms glides: quick, yet the eye can still follow where a card went.
  return selectEntry(
      {"Animation speed", "Скорость анимации", "アニメーション速度", "애니메이션 속도", "动画速度",
       "Velocidade da animação"},
      "animspeed", std::int64_t{1},
      {
          choice({"Normal", "Обычная", "標準", "보통", "正常", "Normal"}, std::int64_t{1}),
          choice({"Fast", "Быстрая", "高速", "빠르게", "快速", "Rápida"}, std::int64_t{2}),
          choice({"Instant", "Мгновенная", "瞬時", "즉시", "即时", "Instantânea"}, std::int64_t{3}),
      });
}

SettingsEntry deckDesignEntry() {
  // The twelve designs by their number: face design, and "vintage" where the second overlay
  // lies over every card. A collectible design stays locked until its deck is complete.
  const Titles vintage{" (vintage)", " (винтаж)", "（ヴィンテージ）", " (빈티지)", "（复古）", " (vintage)"};
  auto with = [](const Titles& base, const Titles& suffix) {
    return Titles{base.en + suffix.en, base.ru + suffix.ru, base.ja + suffix.ja,
                  base.ko + suffix.ko, base.zh + suffix.zh, base.pt + suffix.pt};
  };
  const Titles classic{"Classic", "Классическая", "クラシック", "클래식", "经典", "Clássico"};
  const Titles maya{"Maya", "Майя", "マヤ", "마야", "玛雅", "Maia"};
  const Titles usa{"American", "Американская", "アメリカン", "아메리칸", "美式", "Americano"};
  const Titles style{"Russian style", "В русском стиле", "ロシアンスタイル", "러시안 스타일", "俄式风格",
                     "Estilo russo"};
  const Titles huge{"Large index", "Крупный индекс", "大きな数字", "큰 숫자", "大字版", "Índice grande"};
  const Titles china{"Chinese", "Китайская", "チャイニーズ", "차이니즈", "中国风", "Chinês"};

  // The ace of hearts shows each design.
  std::vector<SettingsChoice> values{
      cardChoice(classic, 1, "113"),
      cardChoice(with(maya, vintage), 2, "maya113", "collected"),
      cardChoice(usa, 3, "usa113"),
      cardChoice(with(classic, vintage), 4, "113"),
      cardChoice(with(usa, vintage), 5, "usa113"),
      cardChoice(maya, 6, "maya113", "collected"),
      cardChoice(style, 7, "style113", "collected_style"),
      cardChoice(with(style, vintage), 8, "style113", "collected_style"),
      cardChoice(huge, 9, "huge113"),
      cardChoice(with(huge, vintage), 10, "huge113"),
      cardChoice(china, 11, "china113", "collected_chinese"),
      cardChoice(with(china, vintage), 12, "china113", "collected_chinese"),
  };
  // Classic faces, open from the start; outside Russian the first start stores 3 instead.
  return selectEntry({"Card faces", "Колода", "カードのデザイン", "카드 디자인", "牌面", "Baralho"}, "decktype",
                     std::int64_t{1}, std::move(values));
}

SettingsEntry cardBackEntry() {
  // The rare cards as backs are chosen one by one on the collections screen; here they show
  // as one choice, locked by `collectedrare`, whose alert tells the player where they come from.
  constexpr std::int64_t kFirstRareBack = 101;  // `back` 100 + n is rare card n
  std::vector<SettingsChoice> values{
      cardChoice({"Rare cards", "Редкие карты", "レアカード", "레어 카드", "稀有卡牌", "Cartas raras"},
                 kFirstRareBack, "rare1", "collectedrare"),
      choice({"Random", "Случайная", "ランダム", "무작위", "随机", "Aleatório"}, std::int64_t{0}),
  };
  const Titles design{"Design", "Рубашка", "デザイン", "디자인", "样式", "Modelo"};
  for (std::int64_t n = 1; n <= 67; ++n) values.push_back(cardChoice(design, n, "back" + std::to_string(n)));
  // Back 1, the first design; outside Russian the first start stores 13 instead. Numbering
  // starts at the third choice, so "Design n" is back n.
  return selectEntry({"Card back", "Рубашка карт", "カードの裏面", "카드 뒷면", "牌背", "Verso das cartas"}, "back",
                     std::int64_t{1}, std::move(values), 3);
}

SettingsEntry agedLookEntry() {
  // No aged look: crisp faces are the easiest to read; 100 matches the collection's
  // aged design action.
  return selectEntry(
      {"Aged look", "Эффект старины", "古びた風合い", "빈티지 효과", "做旧效果", "Efeito envelhecido"}, "oldness",
      std::int64_t{0},
      {
          choice({"Off", "Нет", "なし", "없음", "无", "Nenhum"}, std::int64_t{0}),
          choice({"Light", "Лёгкий", "弱", "약하게", "轻微", "Leve"}, std::int64_t{25}),
          choice({"Medium", "Средний", "中", "보통", "中等", "Médio"}, std::int64_t{50}),
          choice({"Strong", "Сильный", "強", "강하게", "强烈", "Forte"}, std::int64_t{100}),
      });
}

SettingsEntry backgroundEntry() {
  std::vector<SettingsChoice> values{
      choice({"Random", "Случайный", "ランダム", "무작위", "随机", "Aleatório"}, std::int64_t{-1}),
  };
  const Titles background{"Background", "Фон", "背景", "배경", "背景", "Fundo"};
  for (std::int64_t n = 1; n <= 22; ++n) values.push_back(choice(background, n));
  // Background 1: one calm table from the first game on. "Background n" is image n.
  return selectEntry(
      {"Table background", "Фон стола", "テーブルの背景", "테이블 배경", "桌面背景", "Fundo da mesa"}, "bg",
      std::int64_t{1}, std::move(values), 2);
}

SettingsGroup commonGroup() {
  return {
      {"COMMON", "ОБЩИЕ", "一般", "공통", "普通", "COMUM"},
      {
          soundEntry(),
          languageEntry(),
          // Keep the screen awake: a player thinking over a move should not see it dim.
          switchEntry({"Keep screen on", "Не гасить экран", "画面を常にオン", "화면 켜짐 유지", "屏幕常亮",
                       "Manter a tela ligada"},
                      "backlight", 1),
          // Right-handed table unless the player asks.
          switchEntry({"Left-handed mode", "Режим для левши", "左利きモード", "왼손잡이 모드", "左手模式",
                       "Modo canhoto"},
                      "lefthanded", 0),
      },
  };
}

SettingsGroup gameGroup() {
  return {
      {"GAME", "ИГРА", "ゲーム", "게임", "游戏", "JOGO"},
      {
          columnsEntry(),
          scoresEntry(),
          undoEntry(),
          // The limit on runs is part of the puzzle; lifting it is the player's choice.
          switchEntry({"Move any number of cards", "Перенос любого числа карт", "枚数制限なしで移動",
                       "카드 수 제한 없이 이동", "一次移动任意张牌", "Mover cartas sem limite"},
                      "unlimited_move", 0),
          animationEntry(),
          // Off by default: the table plays as dealt unless the player wants help.
          switchEntry({"Hints", "Подсказки", "ヒント", "힌트", "提示", "Dicas"}, "hints", 0),
          // Off by default: any deal may be lost, which is the classic game.
          switchEntry({"Winnable deals only", "Только решаемые раскладки", "解ける配りだけ", "풀 수 있는 판만",
                       "只发可解的牌局", "Só partidas com solução"},
                      "winnable_deals", 0),
      },
  };
}

SettingsGroup appearanceGroup() {
  return {
      {"APPEARANCE", "ОФОРМЛЕНИЕ", "デザイン", "화면", "外观", "APARÊNCIA"},
      {
          deckDesignEntry(),
          cardBackEntry(),
          agedLookEntry(),
          backgroundEntry(),
          // Tighter overlap, so long columns stay on screen in landscape and on short phones.
          switchEntry({"Compact long columns", "Сжимать длинные столбцы", "長い列を詰めて表示",
                       "긴 열 촘촘하게 표시", "紧凑显示长列", "Compactar colunas longas"},
                      "compact_stack", 1),
          // Off: on very wide screens the table keeps its proportions and the cards stay in reach.
          switchEntry({"Use full screen width", "На всю ширину экрана", "画面の幅いっぱいに表示",
                       "화면 너비 전체 사용", "使用全屏宽度", "Usar toda a largura da tela"},
                      "fullwidth", 0),
      },
  };
}

SettingsGroup supportGroup() {
  return {
      {"SUPPORT", "ПОДДЕРЖКА", "サポート", "지원", "支持", "SUPORTE"},
      {
          supportEntry({"Contact support", "Написать в поддержку", "サポートに問い合わせる", "고객 지원 문의",
                        "联系客服", "Falar com o suporte"},
                       "support", "support"),
          supportEntry({"Rate the game", "Оценить игру", "ゲームを評価する", "게임 평가하기", "给游戏评分",
                        "Avaliar o jogo"},
                       "rate", "rate"),
      },
  };
}

}  // namespace

std::vector<SettingsGroup> groups() {
  return {commonGroup(), gameGroup(), appearanceGroup(), supportGroup()};
}

SettingsPrefs screenColours() {
  // Light rows under a felt-green header, so the screen belongs to the card table.
  SettingsPrefs p;
  p.window_bg = {0.93, 0.94, 0.93};
  p.header_bg = {0.11, 0.35, 0.22};
  p.header_text = {1.0, 1.0, 1.0};
  p.group_text = {0.24, 0.45, 0.32};
  p.group_line = {0.72, 0.79, 0.74};
  p.option_text = {0.12, 0.13, 0.12};
  p.option_text_value = {0.45, 0.47, 0.46};
  p.option_line = {0.86, 0.87, 0.86};
  p.option_bg = {1.0, 1.0, 1.0};
  return p;
}

}  // namespace plenwick::catalogue_data
