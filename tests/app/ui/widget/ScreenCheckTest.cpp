#include "tests/support/ScreenCheck.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ScreenCheckTest : public GameTest {
protected:
    std::vector<std::string> faultsOf(std::string_view layout) {
        launch();
        show(layout);
        drawFrame();
        engine::Director& director = engine::Director::instance();
        return findScreenFaults(*director.getRunningScene(), director.getWindowSize());
    }
};

TEST_F(ScreenCheckTest, TextsSideBySideOnAPanelAreRead) {
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="400" height="200" background="color_layer:ff202020">
                              <TextView text="Health" gravity="left_top"/>
                              <TextView text="7895" gravity="right_top"/>
                              <TextView text="Attack" gravity="left_top" margin_top="40"/></GravityLayout>)"),
                IsEmpty());
}

TEST_F(ScreenCheckTest, TextsDrawnIntoEachOtherAreNamed) {
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="400" height="200">
                              <TextView text="5000000" gravity="left_top"/>
                              <TextView text="Lv 50" gravity="left_top" margin_left="30"/></GravityLayout>)"),
                ElementsAre(HasSubstr("\"5000000\" and \"Lv 50\" are drawn into each other")));
}

TEST_F(ScreenCheckTest, ATextCutByItsPanelOrTheScreenIsNamed) {
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="match_parent" height="match_parent">
                              <ScrollView width="300" height="30" gravity="center">
                                <LinearLayout width="match_parent">
                                  <TextView text="Heavy enough to settle any" font_size="24" height="24"/>
                                  <TextView text="argument." font_size="24" height="24"/>
                                </LinearLayout>
                              </ScrollView>
                              <TextView text="Corwin" gravity="left_center" margin_left="-20"/></GravityLayout>)"),
                ElementsAre(HasSubstr("\"argument.\" is cut by its panel"),
                            HasSubstr("\"Corwin\" is cut by the edge of the screen")));
}

} // namespace
