/*
 * Feeds small XML files to the frame data manager and checks what it keeps: frames with their
 * defaults, hit and attack boxes, and which definition of an id wins. The files lie in a temporary
 * package, and loading goes through them in the order in which their paths were inserted.
 */
#include "data/CDatasetFrameDataManager.h"

#include "tests/data/DataTest.h"

#include <gmock/gmock.h>

#include <string_view>
#include <tuple>

namespace {

using engine::Rect;
using testing::ElementsAre;
using testing::Key;

class FrameDataTest : public DataTest {
protected:
    CDatasetFrameDataManager& load(std::string_view actions, std::string_view effects = "<a/>") {
        m_data.frameData.insertPath(m_package.write("actions.xml", actions));
        // A file that does not exist, placed between the two others, must neither fail the load
        // nor keep the second file from being read.
        m_data.frameData.insertPath("missing.xml");
        m_data.frameData.insertPath(m_package.write("effects.xml", effects));
        EXPECT_TRUE(m_data.frameData.LoadData());
        return m_data.frameData;
    }
};

auto valuesOf(const Frame& f) {
    return std::tuple(f.time, f.xOffset, f.yOffset, f.zOffset, f.out, f.in, f.alpha, f.rot);
}

// The frame without a name is dropped, so b.png has index 1, and the key frame refers to that
// index. The rect without any values and the one outside hit and attack are dropped too, while one
// with just w="9" stays. The fraction of rot is cut: 7.9 becomes 7.
TEST_F(FrameDataTest, ReadsFramesAndTheirBoxes) {
    const FrameAnmi* animation = load(R"(<a><id name="7" loop="2" opengl_add="1">
        <frame name="a.png"/>
        <frame/>
        <frame name="b.png" time=".5" x_offset="1" y_offset="-2" z_offset="3" out="4" in="5" alpha="6" rot="7.9">
            <hit><rect x="1" y="2" w="3" h="4.5"/><rect/><rect w="9"/></hit>
            <rect x="99"/>
            <attack><rect x="-8"/></attack>
        </frame></id></a>)")
                                     .Query(7);
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->loop && animation->opengl_add && !animation->linear);
    ASSERT_EQ(animation->frames.size(), 2u);
    EXPECT_EQ(animation->frames[1].name, "b.png");
    EXPECT_EQ(valuesOf(animation->frames[0]), std::tuple(0.13f, 0, 0, 0, 40, 40, 255, 0));
    EXPECT_EQ(valuesOf(animation->frames[1]), std::tuple(0.5f, 1, -2, 3, 4, 5, 6, 7));
    ASSERT_EQ(animation->keyFrames.size(), 1u);
    EXPECT_EQ(animation->keyFrames[0].frameIndex, 1);
    EXPECT_THAT(animation->keyFrames[0].hitRects, ElementsAre(Rect(1, 2, 3, 4.5f), Rect(0, 0, 9, 0)));
    EXPECT_THAT(animation->keyFrames[0].attackRects, ElementsAre(Rect(-8, 0, 0, 0)));
}

// The first definition of id 1 has loop set, the later ones in the same file and in the next do
// not, so loop tells which one is in force.
TEST_F(FrameDataTest, TheFirstDefinitionWinsUntilItIsReplacedByHand) {
    auto& data = load(R"(<a><id name="1" loop="1"/><id name="1"/></a>)", R"(<a><id name="1"/><id name="2"/></a>)");
    EXPECT_TRUE(data.Query(1)->loop);
    data.addFrameAnim({.id = 1});
    EXPECT_FALSE(data.Query(1)->loop);
    data.remove(2);
    EXPECT_EQ(data.Query(2), nullptr);

    // The paths outlast the unloading, so a second load brings back id 2, which was removed by
    // hand.
    data.UnloadData();
    data.LoadData();
    EXPECT_THAT(data.getAll(), ElementsAre(Key(1), Key(2)));
}

// The first file ends inside the hit box of id 2. The finished id 1 stays, the unfinished id 2 is
// dropped, and neither its frame nor its open box may end up in id 3. The stray frame outside any
// id is ignored.
TEST_F(FrameDataTest, AFileThatBreaksOffLeavesNothingToTheNext) {
    const auto& data = load(R"(<a><id name="1"/><id name="2"><frame name="a"><hit><rect x="1"/>)",
                            R"(<a><id name="3"><frame name="b"/></id><frame name="stray"><hit/></frame></a>)");
    ASSERT_THAT(data.getAll(), ElementsAre(Key(1), Key(3)));
    EXPECT_EQ(data.Query(3)->frames.size(), 1u);
    EXPECT_TRUE(data.Query(3)->keyFrames.empty());
}

} // namespace
