// Portuguese texts.
#include "l10n/source_texts.h"

namespace plenwick {
namespace {

// Holds the Portuguese interface texts as pairs of key and text, which portugueseTexts hands out
// as a span. The plural CARTAS and the singular CARTA sit under separate keys, because the word
// changes with the number beside it. The unlock texts quote the deck names Maia, Estilo Russo and
// Chinês, so renaming one of these decks means changing both its deck_names row and its collection
// text. Long texts are split into adjacent literals that join directly: the trailing space after
// "escolha-a" or "carta" must stay, or the words on both sides of the split run together.
constexpr SourceText kTexts[] = {
    {"zarnith_solitaire", "Paciência Plenwick"},
    {"close", "Perto"},
    {"yes", "Sim"},

    // Notifications window
    {"allow_notifications", "Permitir notificações?"},
    {"know_when", "Fique por dentro:"},
    {"allow_notifications_item1", "Novos baralhos"},
    {"allow_notifications_item4", "Novidades do jogo"},
    {"allow_notifications_item5", "Presentes e cupons"},
    {"sure", "Claro"},

    // Game screen
    {"restart_game", "Recomeçar esta partida do início?"},
    {"start_new_game", "Começar um novo jogo? O jogo atual será perdido."},
    {"moves_available",
     "Cartas demais! Colunas livres: ##1 e células livres: ##2 — você pode mover até ##3 de uma vez."},
    {"cards_caps", "CARTAS"},
    {"cards1_caps", "CARTA"},

    // Victory window
    {"victory_caps", "VITÓRIA!"},
    {"solved", "Você já solucionou a paciência!"},
    {"continue", "Continuar"},

    // Main menu
    {"start_game", "JOGAR"},
    {"collection_caps", "COLEÇÃO"},
    {"settings", "AJUSTES"},
    {"statistics", "Estatísticas"},
    {"stat_deals", "PROMOÇÕES"},
    {"stat_games", "JOGOS"},
    {"stat_wins", "VITÓRIAS"},
    {"reset", "Restabelecer"},
    {"creators", "Créditos"},
    {"our_games1", "MAIS"},
    {"our_games2", "JOGOS"},

    // Collection
    {"menu_caps", "MENU"},
    {"card_collection", "Coleção de cartas"},
    {"collected", "Coletadas"},
    {"from", "de"},
    {"cards", "cartas"},
    {"deck_names_classic", "Clássico"},
    {"deck_names_maya", "Maia"},
    {"deck_names_russian", "Estilo Russo"},
    {"deck_names_usa", "Americano"},
    {"deck_names_big", "Jumbo"},
    {"deck_names_china", "Chinês"},
    {"deck_names_rare", "Raro"},
    {"deck_names_soon", "Em breve"},
    {"collection_maya_need",
     "Colete todas as 52 cartas do baralho Maia para desbloquear este design. Cada vitória dá uma carta nova!"},
    {"collection_need",
     "As cartas raras viram verso uma a uma: abra na Coleção uma carta rara que você ganhou e escolha-a "
     "lá. Cada vitória dá uma carta nova!"},
    {"collection_style_need",
     "Colete todas as 52 cartas do baralho Estilo Russo para desbloquear este design. Cada vitória dá uma carta "
     "nova!"},
    {"collection_chinese_need",
     "Colete todas as 52 cartas do baralho Chinês para desbloquear este design. Cada vitória dá uma carta nova!"},
    // under the greyed design actions of an incomplete deck's enlarged card
    {"collection_actions_need", "Colete as 52 cartas deste baralho para jogar com ele"},
    {"hint_lost", "Esta partida não pode mais ser vencida."},
    {"hint_deal_lost", "Esta distribuição não pode ser vencida."},
    {"hint_none", "Nenhuma dica para esta posição."},
    {"undo_to_winnable", "Esta partida não pode mais ser vencida. Desfazer até a última posição que ainda podia ser vencida?"},
    {"lost_mark_explained", "Marca vermelha: não dá mais para vencer. Toque nela para desfazer."},
    {"demo_stopped", "Demonstração parada."},
};

}  // namespace

// Translation::build looks texts up by key and uses the English text where a language has no row,
// so a misspelt key here would not stop the build; the interface would show English for that text.
// The array is static, so the returned span stays valid throughout the run.
std::span<const SourceText> portugueseTexts() { return kTexts; }

}  // namespace plenwick
