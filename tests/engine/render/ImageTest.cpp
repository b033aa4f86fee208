#include "engine/render/Image.h"

#include "tests/support/DrawingTest.h"

#include <filesystem>
#include <vector>

namespace engine {
namespace {

class ImageTest : public DrawingTest {};

// A picture is written whole under a name of its own and then moved to its place, so that what lies there is always
// one whole picture, and nothing is left beside it.
TEST_F(ImageTest, SavingOverAPictureLeavesTheWholeNewOneAlone) {
    const std::string path = m_folder.path("shot.png");
    ASSERT_TRUE(picture("RG/BY").savePng(path));
    ASSERT_TRUE(picture("RGBW").savePng(path));

    const std::optional<Image> saved = Image::load(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), picture("RGBW").getWidth());
    EXPECT_EQ(saved->getHeight(), picture("RGBW").getHeight());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"shot.png"});
}

} // namespace
} // namespace engine
