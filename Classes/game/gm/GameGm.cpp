/*
 * Fills in and sends game master commands from one list that shows either the known commands or,
 * in task mode, the hero's accepted tasks. A tap on a command copies its name and parameter
 * captions into the form, and a tap on a task copies its id into the first number. The rows are
 * read afresh from the logic classes, so the window itself keeps only the mode and the marked row,
 * and setTaskMode() must refresh the list when the mode changes.
 */
#include "game/gm/GameGm.h"

#include "data/records/TextRecords.h"
#include "logic/logicGm/LogciGm.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"

#include <charconv>
#include <utility>

namespace {

constexpr int kLayout = 10000098;
constexpr int kRowLayout = 10000099;
constexpr int kRowText = 101;

enum ViewId {
    kCommand = 2,
    kFirstNumber = 3,
    kSecondNumber = 4,
    kThirdNumber = 5,
    kSend = 6,
    kClose = 7,
    kFreeText = 9,
    kTaskStatuses = 10,
    kBackToCommands = 15,
    kList = 100,
};
// In the order of a command's parameters: the three numbers, then the free text. There must be one
// here for each caption that a command can have.
constexpr int kCaptions[] = {33, 44, 55, 99};
constexpr std::pair<int, const char*> kStatusButtons[] = {
    {11, "16777216"}, {12, "33554432"}, {13, "67108864"}, {14, "134217728"}};

constexpr std::string_view kSetTaskStatus = "SETTASKSTATUS";
constexpr engine::Color3B kSelectedColor{0, 0, 255};

const ModuleRegistration<GameGm> registration(MODULE_GM);

const LogicTask::TaskList& acceptedTasks() {
    return LogicTask::getSingleton()->QueryTask(kQueryAccepted);
}

// Empty for a row that has gone meanwhile.
std::string taskIdAt(int index) {
    return index < std::ssize(acceptedTasks()) ? std::to_string(acceptedTasks()[index]->getUid()) : "";
}

// Reads leading digits only: "12ab" gives 12, while an empty text, a word or a number too large
// gives 0.
std::uint64_t toNumber(const std::string& text) {
    std::uint64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

void sendSpecialEquipment() {
    constexpr int kFirstWeapon = 10'060'441;
    constexpr int kWeaponsByCareer = 1'000'000;
    constexpr int kIntensifyCode = 20;
    constexpr int kStarCode = 28;
    const auto gain = [](int typeId) {
        LogciGm::getSingleton()->requestSendCommand("GAINEQUIP", typeId, kIntensifyCode, kStarCode);
    };
    // For career value 2 the id is 10060441 + 2 * 1000000 = 12060441; a career outside the
    // playable ones gets no weapon.
    for (const EDT_CAREER career : kPlayableCareers) {
        if (career == LogicHeroData::getSingleton()->getCareer()) {
            gain(kFirstWeapon + career * kWeaponsByCareer);
        }
    }
    for (const int typeId : {20060441, 30060441, 40060441, 50060441, 60060441}) {
        gain(typeId);
    }
}

void sendSpecialGems() {
    constexpr int kCount = 99;
    for (const int typeId : {1009, 2009, 3009, 4009, 5009, 6009, 7009, 8009}) {
        LogciGm::getSingleton()->requestSendCommand("GAINPROPS", kPropsSundry, typeId, kCount);
    }
}

} // namespace

GameGm::GameGm() : GameWindow(kLayout, kPlain) {
    closeOnTap(kClose);
    onTap(kSend, [this] { send(); });
    for (const auto& status : kStatusButtons) {
        // The captured reference stays valid after the loop because the table is static.
        onTap(status.first, [this, &status] { setText(kSecondNumber, status.second); });
    }
    onTap(kBackToCommands, [this] {
        for (const int entry : {kFirstNumber, kSecondNumber, kThirdNumber, kFreeText}) {
            setText(entry, "");
        }
        setTaskMode(false);
    });
    setItems(
        kList, kRowLayout, [this] { return rowCount(); }, [this](Views row, int index) { fillRow(row, index); });
    onItemTap(kList, [this](int index) { pick(index); });
}

int GameGm::rowCount() const {
    return static_cast<int>(m_taskMode ? acceptedTasks().size() : LogciGm::getCommands().size());
}

void GameGm::fillRow(Views row, int index) const {
    const auto commands = LogciGm::getCommands();
    row.setText(kRowText, m_taskMode ? taskIdAt(index) : commands[index].name + "     " + commands[index].description);
    row.setTextColor(kRowText, index == m_selectedRow ? kSelectedColor : engine::kWhite);
    row.root()->setSelected(index == m_selectedRow);
}

void GameGm::pick(int index) {
    m_selectedRow = index;
    if (m_taskMode) {
        if (const std::string id = taskIdAt(index); !id.empty()) {
            setText(kFirstNumber, id);
        }
        return refreshList(kList);
    }
    const LogciGm::GmCommand& command = LogciGm::getCommands()[index];
    setText(kCommand, command.name);
    for (std::size_t i = 0; i < command.paramCaptions.size(); ++i) {
        setText(kCaptions[i], command.paramCaptions[i]);
    }
    if (command.name == kSetTaskStatus) {
        // The tapped index belongs to the command list, which the tasks are about to replace, so
        // the mark goes back to the first row.
        m_selectedRow = 0;
    }
    setTaskMode(command.name == kSetTaskStatus);
}

void GameGm::setTaskMode(bool taskMode) {
    m_taskMode = taskMode;
    // Without an accepted task there is no status to set, so the buttons stay hidden though the
    // list is in task mode.
    setVisible(kTaskStatuses, taskMode && !acceptedTasks().empty());
    refreshList(kList);
}

void GameGm::send() const {
    const std::string word = getText(kCommand);
    // These two words never go out themselves; each stands for a batch of ordinary commands. The
    // match is exact, so a lower-case word is sent as typed.
    if (word == "SPECIALEQUIP") {
        return sendSpecialEquipment();
    }
    if (word == "SPECIALGEMS") {
        return sendSpecialGems();
    }
    LogciGm::getSingleton()->requestSendCommand(word, toNumber(getText(kFirstNumber)), toNumber(getText(kSecondNumber)),
                                                toNumber(getText(kThirdNumber)), getText(kFreeText));
}
