/*
 * Inflates small layout texts and checks the views that come out: their layout params, their
 * children and what stands in for faulty input. Each test launches its own window first, because
 * inflating needs a scene and sizes are scaled to the window. On kDesignScreen the sizes come out
 * as written.
 */
#include "app/ui/base/LayoutInflater.h"

#include "app/GameScene.h"
#include "app/ui/base/ResLayout.h"
#include "app/ui/base/UIStyle.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/NinePatchParams.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

class LayoutInflaterTest : public GameTest {
protected:
    View* inflate(std::string_view xml) {
        addContent("test.xml", xml);
        return LayoutInflater::getInstance()->parseXML(&scene(), "test.xml");
    }

    static std::vector<int> childIds(View* group) {
        std::vector<int> ids;
        for (const View* child : group->asGroup()->getChildren())
            ids.push_back(child->getId());
        return ids;
    }
};

// This window halves the numbers: 120 becomes 60 and margin_top 8 becomes 4. The left margin is 5
// because patch_margin_left, 10 halved, wins over margin_left. Of the padding 2,4,6,8 the last
// number fills the first field.
TEST_F(LayoutInflaterTest, SizesFollowTheScreenAndPatchMarginsShrinkWithIt) {
    launch({.width = 480, .height = 320});
    View* view = inflate(R"(<View width="120px" height="match_parent" margin_top="8" margin_left="2"
                                  patch_margin_left="10" padding="2,4,6,8" gravity="right_top" weight="3"/>)");
    EXPECT_THAT(view->getLayoutParams(),
                FieldsAre(60, LayoutParams::kMatchParent, FieldsAre(5, 4, 0, 0), Gravity::RightTop, 3));
    EXPECT_THAT(view->getPadding(), FieldsAre(4, 1, 2, 3));
    EXPECT_EQ(view->getWidth(), 60);

    // A margin of three numbers counts as zero and still hides margin_left and patch_margin_top.
    // The unknown gravity falls back to LeftBottom.
    const char* malformed = R"(<View margin="1,2,3" margin_left="10" patch_margin_top="10" gravity="up"/>)";
    EXPECT_THAT(inflate(malformed)->getLayoutParams(),
                FieldsAre(-1, -1, FieldsAre(0, 0, 0, 0), Gravity::LeftBottom, 0));
}

// This window scales by 1.5, so the plain margin grows from 10 to 15 while the patch margin stays
// 10.
TEST_F(LayoutInflaterTest, PatchMarginsNeverGrow) {
    launch({.width = 1440, .height = 960});
    EXPECT_THAT(inflate(R"(<View margin_top="10" patch_margin_left="10"/>)")->getLayoutParams().margin,
                FieldsAre(10, 15, 0, 0));
}

// The second boxed is dropped as a whole, not merged: the height stays 20 and its id of 4 is not
// taken.
TEST_F(LayoutInflaterTest, AnElementWinsOverItsStyleAndAStyleKeepsItsFirstDefinition) {
    launch(kDesignScreen);
    addContent("styles.xml", R"(<styles><boxed width="10" height="20"/><boxed height="30" id="4"/></styles>)");
    UIStyle::getInstance()->init("styles.xml");
    View* view = inflate(R"(<View style="boxed" width="15"/>)");
    EXPECT_EQ(view->getWidth(), 15);
    EXPECT_EQ(view->getHeight(), 20);
    EXPECT_EQ(view->getId(), 0);
}

// Without use_params the stub's id is ignored and the root keeps 7. With it the stub's params
// replace the root's completely, so the height that it does not give wraps instead of staying 60,
// while touchable and child 8 remain and child 9 follows them.
TEST_F(LayoutInflaterTest, AStubWithUseParamsReplacesTheRootsLayoutParams) {
    launch(kDesignScreen);
    addContent("part.xml",
               R"(<FrameLayout id="7" width="50" height="60" touchable="true"><View id="8"/></FrameLayout>)");
    View* root = inflate(R"(<FrameLayout>
                              <Stub layout="part.xml" id="1"/>
                              <Stub layout="part.xml" id="2" width="90" use_params="true"><View id="9"/></Stub>
                            </FrameLayout>)");
    EXPECT_THAT(childIds(root), ElementsAre(7, 2));

    View* second = root->asGroup()->getChildById(2);
    EXPECT_THAT(childIds(second), ElementsAre(8, 9));
    EXPECT_EQ(second->getLayoutParams().width, 90);
    EXPECT_EQ(second->getLayoutParams().height, LayoutParams::kWrapContent);
    EXPECT_TRUE(second->isTouchable());
}

TEST_F(LayoutInflaterTest, ReportsWhatItCannotBuildAndGoesOn) {
    launch(kDesignScreen);
    for (const char* error : {"cannot build", "gone.xml", "path", "no style", "not a drawable", "nested too deeply"})
        expectError(error);
    // The file includes itself, so a limit on the depth has to end it.
    addContent("loop.xml", R"(<Stub layout="loop.xml"/>)");
    View* root = inflate(R"(<FrameLayout>
                              <Nonsense><View id="1"/></Nonsense>
                              <Stub layout="gone.xml" use_params="true"/>
                              <Stub/>
                              <Stub layout="loop.xml"/>
                              <View id="2" style="nonsense" background="nonsense:1"><View id="3"/></View>
                            </FrameLayout>)");
    // An unknown style or background costs view 2 just that attribute. View 3 is missing because a
    // plain View holds no children.
    EXPECT_THAT(childIds(root), ElementsAre(2));
    EXPECT_EQ(root->asGroup()->getChildById(3), nullptr);
}

TEST_F(LayoutInflaterTest, FindsLayoutsByIdAndNinePatchCentresByPath) {
    launch(kDesignScreen);
    EXPECT_STREQ(ResLayout::getResNameByID(10000040), "layout/common/toast.xml");
    expectError("10000220");
    EXPECT_EQ(LayoutInflater::getInstance()->parseXML(&scene(), 10000220), nullptr);

    addContent("patches.xml", R"(<p><i path="a.png" rect="10,10,20,20"/><i path="b.png" rect="1,2"/></p>)");
    NinePatchParams params;
    params.init("patches.xml");
    // The rect of b.png has just two numbers and comes out like that of a.png; a path that is not
    // listed gets the default.
    EXPECT_EQ(params.getParamsByPath("b.png"), engine::Rect(10, 10, 20, 20));
    EXPECT_EQ(params.getParamsByPath("c.png"), NinePatchParams::defaultRect);
}

} // namespace
