#include "tests/support/GameTest.h"
#include "util/StringUtil.h"

#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;

namespace {

class TipsTest : public GameTest {
protected:
    void SetUp() override { launch(); }
};

// Tip 102 is "Not enough of this: %s.", tip 105 "Gained: %s × %d": the one number given goes to the first
// conversion, as printf would take it, which does not fit it and stays as written, as does the one left over.
TEST_F(TipsTest, AFilledTipTakesOnlyItsOwnArgumentAndEndsOnAWholeCharacter) {
    std::string longName;
    for (int i = 0; i < 200; ++i) {
        longName += "é";
    }
    forgetToastsAndSounds();
    StringUtil::ToastSysTipsByStr(102, "ore");
    StringUtil::ToastSysTipsByStr(102, longName.c_str());
    StringUtil::ToastSysTipsByNum(105, 7);
    EXPECT_THAT(toasts(), ElementsAre("Not enough of this: ore.", "Not enough of this: " + longName.substr(0, 234),
                                      "Gained: %s × %d"));
}

} // namespace
