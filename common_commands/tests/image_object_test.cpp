/*
 * Tests how an image object gets its picture from a script: the one-line form "OBJ name [w h]",
 * load statements in a block, the clear word, pack archives, and the messages for missing or
 * overlong names. Each test runs in a scratch folder made current, with a FakeHost for the device,
 * published variable tables and a message recorder. Pictures are BMPs built in memory; they decode
 * into FakeTextures whose pixels are read back.
 */
#include "base/image_object.h"

#include <cstdint>
#include <string>
#include <vector>

#include <fennisk/testing/recording_render_device.h>
#include <gtest/gtest.h>
#include <lorquin/pack_read.h>
#include <lorquin/pack_writer.h>
#include <lorquin/shared_state.h>

#include "plugin_test_support.h"
#include "objects/screen_object.h"

namespace Pirrelt {
namespace {

using Fennisk::Testing::MakeBmp;
using pirrelt_test::RunBlock;
using pirrelt_test::RunFirstDecode;

// Null when the object holds no texture or holds one that is not a FakeTexture.
const Fennisk::Testing::FakeTexture* Picture(ImageObject& object) {
    return dynamic_cast<const Fennisk::Testing::FakeTexture*>(object.tex.texture.get());
}

class ImageObjectTest : public ::testing::Test {
protected:
    // Archives added with AdditionPackRead are released here, so they do not stay registered for
    // later tests.
    ~ImageObjectTest() override { vynPackRead::ReleasePackRead(); }

    Lorquin::Testing::ScratchFolder folder;

    // Declared after folder, so the scratch folder exists before it becomes current. Members are
    // destroyed in reverse order, so it stops being current before the folder goes.
    Lorquin::Testing::CurrentFolder in_folder{folder.Path()};
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;
    Lorquin::Testing::MessageRecorder messages;
};

TEST_F(ImageObjectTest, OneLineFormLoadsFromTheImageFolder) {
    folder.Write("image/pic.bmp", MakeBmp(40, 30, 0xFF0000));
    ScreenObject object;
    EXPECT_TRUE(RunFirstDecode(object, "OBJ pic.bmp"));
    const Fennisk::Testing::FakeTexture* picture = Picture(object);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(object.tex.width, 40);
    EXPECT_EQ(object.tex.height, 30);
    // Red 0xFF0000 in the BMP reads back as opaque ARGB 0xFFFF0000.
    EXPECT_EQ(picture->Pixel(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ImageObjectTest, NameAloneOpensTheBlock) {
    ScreenObject object;
    // The keyword alone returns false and loads nothing: it opens a block instead of finishing the
    // object.
    EXPECT_FALSE(RunFirstDecode(object, "OBJ"));
    EXPECT_EQ(Picture(object), nullptr);
}

TEST_F(ImageObjectTest, CellSizeWordsReplaceTheImageSize) {
    struct Case {
        const char* statement;
        int width;
        int height;
    };
    // The size words replace the 128x96 reported in tex, and a single word leaves the height at 0.
    // %1 and %2 read integer variables set below to 16 and 8.
    const Case cases[] = {
        {"OBJ pic.bmp 64 48", 64, 48},
        {"OBJ pic.bmp 64", 64, 0},
        {"OBJ pic.bmp %1 %2", 16, 8},
        {"OBJ pic.bmp", 128, 96},
    };
    folder.Write("image/pic.bmp", MakeBmp(128, 96, 0x00FF00));
    tables.Integer(1) = 16;
    tables.Integer(2) = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ScreenObject object;
        EXPECT_TRUE(RunFirstDecode(object, c.statement));
        ASSERT_NE(Picture(object), nullptr);
        EXPECT_EQ(object.tex.width, c.width);
        EXPECT_EQ(object.tex.height, c.height);
    }
}

TEST_F(ImageObjectTest, ClearReleasesThePictureAndKeepsTheCellSize) {
    folder.Write("image/pic.bmp", MakeBmp(64, 64, 0x0000FF));
    tables.SetText(2, "clear");
    // clear is matched in any case, and may come from text variable 2, which holds "clear".
    for (const char* clear : {"load clear", "LOAD CLEAR", "load %s2"}) {
        SCOPED_TRACE(clear);
        ScreenObject object;
        EXPECT_EQ(RunBlock(object, std::string("load pic.bmp 32 16\n") + clear),
                  (std::vector<bool>{true, true}));
        EXPECT_EQ(Picture(object), nullptr);
        // The 32x16 cell stays after the picture is released, yet Draw records no draw.
        EXPECT_FLOAT_EQ(object.GetSize().x, 32.0f);
        EXPECT_FLOAT_EQ(object.GetSize().y, 16.0f);
        host.device.BeginScene();
        object.Draw();
        EXPECT_TRUE(host.device.draws.empty());
    }
    // "clear" on an object without a picture is accepted.
    ScreenObject empty;
    EXPECT_TRUE(RunFirstDecode(empty, "OBJ clear"));
    EXPECT_EQ(Picture(empty), nullptr);
}

TEST_F(ImageObjectTest, LoadWithoutAFileChangesNothing) {
    folder.Write("image/pic.bmp", MakeBmp(8, 8, 0x0000FF));
    ScreenObject object;
    // A bare load keeps both the picture and the 4-wide cell from the statement before.
    EXPECT_EQ(RunBlock(object, "load pic.bmp 4 4\nload"), (std::vector<bool>{true, true}));
    EXPECT_NE(Picture(object), nullptr);
    EXPECT_EQ(object.tex.width, 4);
}

TEST_F(ImageObjectTest, SecondLoadReplacesTheFirstPicture) {
    folder.Write("image/red.bmp", MakeBmp(8, 8, 0xFF0000));
    folder.Write("image/blue.bmp", MakeBmp(16, 4, 0x0000FF));
    ScreenObject object;
    RunBlock(object, "load red.bmp\nload blue.bmp");
    ASSERT_NE(Picture(object), nullptr);
    // Blue reads back as 0xFF0000FF, and the size is 16x4: the second file replaced the first.
    EXPECT_EQ(Picture(object)->Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(object.tex.width, 16);
    EXPECT_EQ(object.tex.height, 4);
}

TEST_F(ImageObjectTest, MissingFileIsReportedAndTheCellSizeStillApplies) {
    folder.Write("image/pic.bmp", MakeBmp(8, 8, 0xFF0000));
    ScreenObject object;
    RunBlock(object, "load pic.bmp\nload missing.bmp 20 10");
    // Exactly one message, and it names the missing file.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("missing.bmp"), std::string::npos);
    // The old picture stays; the cell size words applied.
    EXPECT_NE(Picture(object), nullptr);
    EXPECT_EQ(object.tex.width, 20);
    EXPECT_EQ(object.tex.height, 10);
}

TEST_F(ImageObjectTest, PackArchivesReplaceTheImageFolder) {
    // The archive holds pic.bmp (red) and big.bmp; the folder holds a
    // blue pic.bmp and only.bmp, which must never be read once archives
    // are in use.
    folder.Write("pack/pic.bmp", MakeBmp(8, 4, 0xFF0000));
    folder.Write("pack/big.bmp", MakeBmp(64, 64, 0x00FFFF));
    folder.Write("image/pic.bmp", MakeBmp(8, 4, 0x0000FF));
    folder.Write("image/only.bmp", MakeBmp(8, 4, 0x0000FF));
    ASSERT_TRUE(Lorquin::WritePackFile("data.vyn", "pack", 0));
    ASSERT_TRUE(vynPackRead::AdditionPackRead("data.vyn"));
    // With FLAG_PACK set, loads read from the registered archive.
    GetFlagList().flags |= Lorquin::FLAG_PACK;

    ScreenObject object;
    // A larger entry first, so the reader's shared buffer holds more bytes
    // than the entry read after it.
    RunBlock(object, "load big.bmp\nload pic.bmp");
    ASSERT_NE(Picture(object), nullptr);
    EXPECT_EQ(Picture(object)->Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(object.tex.width, 8);
    EXPECT_EQ(object.tex.height, 4);
    // No message: both names were found in the archive.
    EXPECT_TRUE(messages.Messages().empty());

    // A name that only the folder has is not found, the old picture stays,
    // and the cell size words still apply.
    RunBlock(object, "load only.bmp 2 2");
    // only.bmp exists in the image folder but not in the archive, so it is reported.
    EXPECT_EQ(messages.Messages().size(), 1u);
    ASSERT_NE(Picture(object), nullptr);
    EXPECT_EQ(Picture(object)->Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(object.tex.width, 2);
}

TEST_F(ImageObjectTest, OverlongNameIsCutNotOverrun) {
    ScreenObject object;
    const std::string name(400, 'a');
    // A 400-character name plus ".bmp" is longer than the path can hold. The load fails with one
    // message, and the 5 6 size words still apply.
    EXPECT_TRUE(RunFirstDecode(object, "OBJ " + name + ".bmp 5 6"));
    EXPECT_EQ(Picture(object), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // "image\" and the name, cut to 255 characters.
    EXPECT_EQ(messages.Messages()[0].text.size(), 255u);
    EXPECT_EQ(object.tex.width, 5);
}

}  // namespace
}  // namespace Pirrelt
