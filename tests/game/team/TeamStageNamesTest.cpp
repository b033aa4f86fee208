#include "logic/logicTeam/LogicTeam.h"
#include "tests/support/GameTest.h"

namespace {

class TeamStageNamesTest : public GameTest {};

// A stage's difficulty is the last two digits of its id; a stage that names none, or no stage, leaves both texts be.
TEST_F(TeamStageNamesTest, AStageIdGivesANameAndADifficultyOrLeavesBothAlone) {
    launch();
    struct Case {
        int stageId;
        bool parsed;
        const char* difficulty;
    };
    for (const auto& [stageId, parsed, difficulty] :
         {Case{LogicTeam::kAnyStage, true, "Any"}, Case{20201, true, "Normal"}, Case{20011, false, "kept"},
          Case{12345, false, "kept"}, Case{-1, false, "kept"}}) {
        std::string name = "kept";
        std::string level = "kept";
        EXPECT_EQ(LogicTeam::parseStageID(stageId, name, level), parsed) << stageId;
        EXPECT_EQ(level, difficulty) << stageId;
        EXPECT_EQ(name == "kept", !parsed) << stageId << ": " << name;
    }
}

} // namespace
