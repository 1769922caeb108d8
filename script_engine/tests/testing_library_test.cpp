// The helpers every subsystem's tests stand on: a fault here would hide
// faults everywhere else, or leave files and presenters behind.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/os/message.h>
#include <lorquin/shared_state.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/published_tables.h>
#include <lorquin/testing/scratch_folder.h>

namespace {

using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;

// Both checks depend on the folder's lifetime: the written bytes must come back unchanged while it
// lives, and everything must be gone once it is destroyed.
TEST(ScratchFolderTest, KeepsTheBytesWrittenAndGoesWithEverythingInIt) {
    std::string path;
    // The length 9 is passed explicitly because the literal holds a NUL; without it the string
    // would end there and the NUL byte would go untested.
    const std::string cp932("\x83\x5C\x82\xA0\r\n\0end", 9);  // a 0x5C trail byte, CR LF and a NUL
    {
        ScratchFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        const std::string file = folder.Write("scr/deeper/main.txt", cp932);
        // Write creates the missing "scr/deeper" folders and returns the folder path joined with a
        // forward slash.
        EXPECT_EQ(file, path + "/scr/deeper/main.txt");
        EXPECT_EQ(Lorquin::Testing::ReadBytes(file), cp932);
        EXPECT_TRUE(std::filesystem::is_directory(folder.MakeFolder("image/sub")));
    }
    // The path is kept outside the scope so the removal can be checked after the destructor runs.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScratchFolderTest, EveryFolderIsItsOwnAndCurrentOnlyWhileAskedFor) {
    const std::filesystem::path before = std::filesystem::current_path();
    ScratchFolder first;
    ScratchFolder second;
    EXPECT_NE(first.Path(), second.Path());
    {
        // CurrentFolder changes the working directory for its own lifetime and restores the
        // earlier one afterwards, checked against the path taken at the start.
        Lorquin::Testing::CurrentFolder in_first(first.Path());
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(first.Path()));
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(MessageRecorderTest, RecordsWhileItLivesAndTellsTheDefaultCaptionApart) {
    {
        MessageRecorder recorder;
        Lorquin::ShowMessage("a", nullptr);
        Lorquin::ShowMessage("b", "");
        Lorquin::ShowMessage("c", "caption");
        // A null caption is recorded as nullopt and an empty one as an empty string, so the
        // default caption stays distinguishable.
        EXPECT_EQ(recorder.Messages(),
                  (std::vector<ShownMessage>{{"a", std::nullopt}, {"b", std::string()}, {"c", "caption"}}));
        recorder.Clear();
        EXPECT_TRUE(recorder.Messages().empty());
    }
    // Gone with the recorder: a later recorder starts empty and nothing
    // shown in between reached it.
    Lorquin::ShowMessage("unseen", nullptr);
    MessageRecorder later;
    EXPECT_TRUE(later.Messages().empty());
}

TEST(PublishedTablesTest, PublishesWithAGuardBehindAndWithdrawsAfterwards) {
    {
        // This publishes 4 integers and 2 text slots in the shared tables.
        Lorquin::Testing::PublishedTables tables(4, 2);
        EXPECT_EQ(GetDataListSize(), 4);
        EXPECT_EQ(GetTextListSize(), 2);
        GetDataList()[3] = 33;
        EXPECT_EQ(tables.Integer(3), 33);
        // Index 4 is one past the published size, so it reads the guard, expected to stay zero.
        EXPECT_EQ(tables.Integer(4), 0) << "the guard behind the table";
        tables.SetText(1, "a text longer than the thirty-one bytes of a slot");
        // Slot 1 begins kTextSlotSize bytes into the text table, and longer text is cut to
        // kTextSlotSize - 1 bytes plus the terminator.
        EXPECT_EQ(std::string(GetTextList() + Lorquin::kTextSlotSize), std::string(tables.Text(1)));
        EXPECT_EQ(std::string(tables.Text(1)).size(), Lorquin::kTextSlotSize - 1);
    }
    EXPECT_EQ(GetDataList(), nullptr);
    EXPECT_EQ(GetDataListSize(), 0);
    EXPECT_EQ(GetTextList(), nullptr);
    EXPECT_EQ(GetTextListSize(), 0);
}

}  // namespace
