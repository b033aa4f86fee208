/*
 * Tests the file and archive functions of FileUtils in a temporary folder, and its picture
 * getters, ResLoader and PlistMgr in a launched game. The folder tests start with m_out missing,
 * so that the code under test has to make it. The picture tests add small pictures to the content
 * and tell them apart by width. The loader reports to the fixture, which gathers the counts in
 * m_remaining while the test steps the game.
 */
#include "util/FileUtils.h"

#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"
#include "util/PlistMgr.h"
#include "util/ResLoader.h"

#include <fmt/format.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <filesystem>

using engine::PixelFormat;
using testing::ElementsAre;

namespace {

class FoldersTest : public testing::Test {
protected:
    // A name that ends in "/" is a folder; a file holds its own name.
    std::string zipOf(std::initializer_list<std::string> names) {
        // Each call writes over the same file, so unpack one archive before making the next.
        const std::string path = m_temp.path("archive.zip");
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        for (const std::string& name : names) {
            const zip_fileinfo info{.external_fa = name.ends_with('/') ? 0x10UL : 0};
            // The closing zeros store the bytes uncompressed, which the test of a damaged archive
            // relies on to find them.
            zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);
            zipWriteInFileInZip(zip, name.data(), name.ends_with('/') ? 0 : name.size());
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        return path;
    }

    TempFolder m_temp;
    // Declared after m_temp, which it needs for its own initial value.
    std::string m_out = m_temp.path("out");
};

// Whatever the process's umask, as the downloads' folders are made on workers too.
TEST_F(FoldersTest, MadeFoldersAreTheOwnersAlone) {
    // The mask 0277 is the hard one: a plain mkdir with 0777 would leave 0500, and the owner could
    // make nothing inside.
    for (const mode_t mask : {0000, 0022, 0277}) {
        // The umask belongs to the whole process, so it is put back before an ASSERT can leave the
        // test.
        const mode_t before = ::umask(mask);
        const std::string folder = m_out + fmt::format("/{:o}/files/", mask);
        EXPECT_TRUE(FileUtils::makeDirPath(folder));
        ::umask(before);
        for (const std::string& made : {folder, m_out + fmt::format("/{:o}", mask), m_out}) {
            struct stat status {};
            ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
            EXPECT_EQ(status.st_mode & 0777, 0700u) << made << " with the umask " << fmt::format("{:o}", mask);
        }
        // Otherwise the next round would find m_out already made, under the previous mask.
        FileUtils::deleteFile(m_out);
    }
}

TEST_F(FoldersTest, MakingAndClearingReportWhatHappened) {
    // Each name keeps within the usual 255 characters for one name, while the whole path passes
    // 400.
    const std::string deep = m_out + "/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/";
    EXPECT_TRUE(FileUtils::makeDirPath(deep + "file"));
    EXPECT_EQ(FileUtils::getFileState(deep), FileUtils::kFolder);
    // Only what stands before the last slash becomes a folder; "file" is not made.
    EXPECT_EQ(FileUtils::getFileState(deep + "file"), FileUtils::kMissing);

    const std::string kept = m_temp.write("kept/file", "12345");
    // A file stands where the parent folder would have to be.
    EXPECT_FALSE(FileUtils::makeDirPath(kept + "/sub/"));
    // The link leads out of m_out to the folder of the 5-byte file, which a clearing that followed
    // it would lose.
    std::filesystem::create_directory_symlink(m_temp.path("kept"), deep + "link");
    EXPECT_TRUE(FileUtils::clearFolder(m_out));
    EXPECT_TRUE(std::filesystem::is_empty(m_out));
    EXPECT_EQ(FileUtils::getFileSize(kept), 5) << "links are not followed";

    EXPECT_FALSE(FileUtils::clearFolder(kept));
    // The call above reports failure for a plain file, and yet its five bytes are gone.
    EXPECT_EQ(FileUtils::getFileSize(kept), 0);
    EXPECT_FALSE(FileUtils::deleteFile(kept));
    EXPECT_TRUE(FileUtils::deleteFile(m_out));
}

TEST_F(FoldersTest, UnzippingMakesFoldersAndForgivesOnlyMusic) {
    // "..b" begins with two dots but is an ordinary name, so it must not count as an escape.
    EXPECT_TRUE(FileUtils::unZip(zipOf({"csv/a.csv", "..b"}), m_out));
    EXPECT_EQ(engine::readFile(m_out + "/csv/a.csv"), "csv/a.csv");
    EXPECT_TRUE(FileUtils::unZip(zipOf({"map/", "map/1", "unlisted/tune.mp3"}), m_out));
    // The unlisted folder now holds something other than an .mp3, which turns the result to false.
    // The entry after it is still unpacked, as the next check shows.
    EXPECT_FALSE(FileUtils::unZip(zipOf({"map/", "unlisted/2", "map/3"}), m_out));
    EXPECT_EQ(engine::readFile(m_out + "/map/3"), "map/3");
}

TEST_F(FoldersTest, UnzippingRefusesEscapesAndDamage) {
    for (const std::string& name :
         {std::string("../escaped"), {"a/../../escaped"}, {"..\\escaped"}, m_temp.path("escaped")}) {
        EXPECT_FALSE(FileUtils::unZip(zipOf({name}), m_out)) << name;
    }
    // From "out", the names "../escaped" and "a/../../escaped" both lead here, as does the
    // absolute one, so one check serves all three.
    EXPECT_EQ(FileUtils::getFileState(m_temp.path("escaped")), FileUtils::kMissing);
    EXPECT_FALSE(FileUtils::unZip(zipOf({"a"}), ""));
    EXPECT_FALSE(FileUtils::unZip(m_temp.write("text.zip", "no archive"), m_out));

    std::string bytes = *engine::readFile(zipOf({"data"}));
    // With nothing compressed, the entry's name "data" stands right before its content "data".
    // Offset 5 is thus the second byte of the content, which becomes "d!ta": the archive still
    // opens, but the checksum no longer fits.
    bytes[bytes.find("datadata") + 5] = '!';
    EXPECT_FALSE(FileUtils::unZip(m_temp.write("damaged.zip", bytes), m_out));
    // The damaged file must not be left behind either.
    EXPECT_EQ(FileUtils::getFileState(m_out + "/data"), FileUtils::kMissing);
}

class PicturesTest : public GameTest, public ResLoader::Listener {
protected:
    void SetUp() override { launch(); }

    void addPicture(std::string_view name, int width) {
        // The picture is saved to a scratch file only to get its PNG bytes, which go into the
        // content under any name, "both.qmimg" included.
        const std::string path = writableFolder().path("picture.png");
        engine::Image(width, 1).savePng(path);
        addContent(name, *engine::readFile(path));
    }

    void onLoadOver(ResLoader*, int remaining) override { m_remaining.push_back(remaining); }

    engine::TextureCache& m_textures = engine::TextureCache::instance();
    engine::SpriteFrameCache& m_frames = engine::SpriteFrameCache::instance();
    std::vector<int> m_remaining;
};

TEST_F(PicturesTest, EveryGetterFallsBackToTheUnknownPicture) {
    expectError("missing picture \"none.png\"");
    addPicture("loose.png", 7);
    EXPECT_EQ(FileUtils::getAutoSprite("loose.png")->getContentSize().width, 7);
    // The find function does not fall back: it gives null, where the getters below give the
    // unknown picture.
    EXPECT_FALSE(FileUtils::findSpriteFrame("none.png"));

    const auto unknown = FileUtils::findSpriteFrame(FileUtils::kUnknownPicture);
    EXPECT_EQ(FileUtils::getAutoSprite("none.png")->getContentSize(), unknown->getSize());
    EXPECT_EQ(FileUtils::getAutoNinePatchSprite("none.png", {}, {1, 1, 1, 1})->getOriginalSize(), unknown->getSize());
    EXPECT_EQ(FileUtils::getAutoSpriteFrame("none.png")->getSize(), unknown->getSize());
    EXPECT_EQ(FileUtils::getSpriteFrame("", "none.png")->getSize(), unknown->getSize());
    EXPECT_EQ(FileUtils::getAutoTexture("none.png"), unknown->getTexture());
}

TEST_F(PicturesTest, TheLoaderGivesEachTextureItsOwnFormat) {
    ResLoader loader;
    loader.setListener(this);
    // Pushed while there is no such picture yet; the later push of the same name has to bring it
    // in.
    loader.pushRes("late", PixelFormat::Rgb565);
    addPicture("late.png", 1);
    addPicture("both.png", 2);
    addPicture("both.qmimg", 3);
    addPicture("now.png", 4);
    loader.pushRes("both", PixelFormat::Rgba8888);
    loader.pushRes("both", PixelFormat::Rgb565);
    loader.pushRes("late", PixelFormat::Rgb565);
    loader.start();
    // From here a push loads before it returns, so "now" is found on the next check without a step
    // of the game.
    loader.setQueueMode(false);
    loader.pushRes("now", PixelFormat::Rgb565);
    EXPECT_EQ(m_textures.find("now.png")->getFormat(), PixelFormat::Rgb565);
    waitUntil([&] { return !loader.isLoading(); });

    // Four queued pushes of two names end in two loads, counted down 1, 0; "now" adds no report.
    EXPECT_THAT(m_remaining, ElementsAre(1, 0));
    // Width 3 shows that the .qmimg was taken over the .png of width 2, and the format below that
    // the first push of "both" decided.
    EXPECT_EQ(m_textures.find("both.qmimg")->getWidth(), 3);
    EXPECT_EQ(m_textures.find("both.qmimg")->getFormat(), PixelFormat::Rgba8888);
    EXPECT_EQ(m_textures.find("late.png")->getFormat(), PixelFormat::Rgb565);
    // Loading with other formats must leave the default as it was.
    EXPECT_EQ(m_textures.getDefaultPixelFormat(), PixelFormat::Rgba4444);
    releaseSet(loader.getPushedNames());
    EXPECT_EQ(m_textures.find("both.qmimg"), nullptr);
}

TEST_F(PicturesTest, AnAtlasIsOneTextureWhoeverLoadsItAndMayBeDeferred) {
    const std::string frame = "qmgui/btn/12_1.png";
    // Taken while the atlas is still loaded, for the comparison at the end.
    const auto bytes = m_textures.getByteCount();
    PlistMgr::removePlist(PlistMgr::E_PLIST_UI_1);
    ResLoader loader;
    loader.setAddAtlasesOnLoad(false);
    // Started with an empty queue: what is pushed afterwards is loaded all the same.
    loader.start();
    loader.pushRes(PlistMgr::getLocation(PlistMgr::E_PLIST_UI_1), PlistMgr::getFormat(PlistMgr::E_PLIST_UI_1));
    waitUntil([&] { return !loader.isLoading(); });
    // The texture has been loaded, but its frames wait for syncLoadPlists().
    EXPECT_EQ(m_frames.find(frame), nullptr);
    loader.syncLoadPlists();
    EXPECT_NE(m_frames.find(frame), nullptr);
    PlistMgr::addPlist(PlistMgr::E_PLIST_UI_1);
    // An equal count shows that addPlist() took up the loader's texture and made no second one.
    EXPECT_EQ(m_textures.getByteCount(), bytes);
}

TEST_F(PicturesTest, ALoadThatWasDroppedDoesNotPassForTheNextOne) {
    addPicture("old.png", 1);
    addPicture("new.png", 1);
    ResLoader loader;
    loader.setListener(this);
    loader.pushRes("old", PixelFormat::Rgba8888);
    loader.start();
    // Drops "old" after its load was started, with no step in between to finish it.
    loader.releaseRes();
    loader.pushRes("new", PixelFormat::Rgba8888);
    step(3);
    // The loader was not started again, so "new" must still be waiting. Had the end of "old" been
    // taken for it, the count would be 0 and the listener would have had a report.
    EXPECT_EQ(loader.getPendingCount(), 1);
    EXPECT_TRUE(m_remaining.empty());
}

} // namespace
