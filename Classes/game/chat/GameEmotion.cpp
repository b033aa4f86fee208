/*
 * Fills a grid with the rows of the emotion table; a tap fires the chosen row's id on LogicChat
 * and closes the window.
 */
#include "game/chat/GameEmotion.h"

#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "logic/logicChat/LogicChat.h"

namespace {
constexpr int kLayout = 10000175;
constexpr int kCellLayout = 10000176;
constexpr int kCellPicture = 99;

// Count, picture and tap all index this one sequence, so its order must stay the same while the
// window is open.
auto emotions() {
    return allRows<CDatasetRes_emotionData>();
}

const ModuleRegistration<GameEmotion> registration(MODULE_PHIZ);
} // namespace

GameEmotion::GameEmotion() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kBackdrop);
    setItems(
        kGrid, kCellLayout, [] { return static_cast<int>(emotions().size()); },
        [](Views cell, int i) { cell.setBackground(kCellPicture, "image:" + emotions()[i].image); });
    onItemTap(kGrid, [this](int i) {
        LogicChat::getSingleton()->fireEvent(LogicChat::kEmotionChosen, EmotionEventArgs(emotions()[i].id));
        close();
    });
}
