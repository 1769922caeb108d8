#include <lorquin/memory_budget.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/num_draw.h"
#include "objects/screen_object.h"
#include "patterns/pattern_button.h"
#include "patterns/pattern_object.h"
#include "plugin_test_support.h"
#include "text/text_box.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;
using pirrelt_test::RunFirstDecode;

constexpr char kReason[] = "the game's objects, pictures and text surfaces would pass ";

// The budget lowered to what is held now plus `room_kb`, for one case.
class LoweredBudget {
public:
    explicit LoweredBudget(std::uint64_t room_kb) : old_limit_(Budget().Limit()) {
        Budget().SetLimit(Budget().InUse() + room_kb * 1024);
    }
    ~LoweredBudget() { Budget().SetLimit(old_limit_); }
    LoweredBudget(const LoweredBudget&) = delete;
    LoweredBudget& operator=(const LoweredBudget&) = delete;

    static Lorquin::MemoryBudget& Budget() { return Lorquin::GetMemoryBudget(); }

private:
    std::uint64_t old_limit_;
};

class MemoryBudgetTest : public ::testing::Test {
protected:
    MemoryBudgetTest() {
        host.device.InitState();
        host.device.BeginScene();
        host.device.BeginSprite();
    }

    Lorquin::Testing::ScratchFolder folder;
    Lorquin::Testing::CurrentFolder in_folder{folder.Path()};
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;
    Lorquin::Testing::MessageRecorder messages;
};

// Statements that would pass the budget: each refusal names what was refused,
// the object goes on without it, and what was refused is not held.
TEST_F(MemoryBudgetTest, StatementsPastTheBudgetAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::uint64_t room_kb;
        // Runs the statements; returns what the object holds afterwards.
        std::function<std::string()> run;
        std::string expected_holding;
        std::string expected_message;
    };
    folder.Write("image/pic.bmp", Fennisk::Testing::MakeBmp(512, 512, 0xFF0000));
    const std::vector<Case> cases = {
        {"a text surface (2 MB with its copy) in 1 MB", 1024,
         [] {
             TextBox box;
             box.Draw();  // no text yet: no surface, no message
             RunFirstDecode(box, "t hello");
             box.Draw();
             RunFirstDecode(box, "t again");
             box.Draw();  // told once
             return std::string(box.GetTexture()->texture ? "a surface" : "no surface");
         },
         "no surface", std::string("text \"hello\": no text surface: ") + kReason + "1024 KB (0 KB held)\n"},
        {"a text surface in 2 MB, its font (1 MB) past them", 2048,
         [] {
             TextBox box;
             RunFirstDecode(box, "t hello");
             box.Draw();
             RunFirstDecode(box, "t again");
             box.Draw();  // told once
             return std::string(box.GetTexture()->texture ? "a surface" : "no surface");
         },
         "a surface", std::string("text \"hello\": no font: ") + kReason + "2048 KB (2048 KB held)\n"},
        {"the third add_obj in 6 KB, an item taking 2552 bytes", 6,
         [] {
             PatternObject pattern;
             RunBlock(pattern, "add_obj 0\nadd_obj 1\nadd_obj 7\nadd_obj 8\n");
             return std::to_string(pattern.ItemCount()) + " items";
         },
         "2 items",
         std::string("add_obj 7: no new item (this object holds 2): ") + kReason + "6 KB (4 KB held)\n"},
        {"a 512 x 512 picture (1 MB) in 512 KB", 512,
         [] {
             ScreenObject object;
             RunFirstDecode(object, "o pic.bmp");
             return std::string(object.GetTexture()->texture ? "a picture" : "no picture");
         },
         "no picture", std::string("image\\pic.bmp: not loaded: ") + kReason + "512 KB (0 KB held)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t held_before = LoweredBudget::Budget().InUse();
        std::string holding;
        {
            LoweredBudget budget(c.room_kb);
            ::testing::internal::CaptureStderr();
            holding = c.run();
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected_message);
        }
        EXPECT_EQ(holding, c.expected_holding);
        EXPECT_EQ(LoweredBudget::Budget().InUse(), held_before);
    }
}

// Within the budget the same statements hold their surface, items and
// picture, each counted while it lives and given back when it goes.
TEST_F(MemoryBudgetTest, WhatIsHeldIsCountedUntilItGoes) {
    Lorquin::MemoryBudget& budget = LoweredBudget::Budget();
    const std::uint64_t held_before = budget.InUse();
    folder.Write("image/pic.bmp", Fennisk::Testing::MakeBmp(512, 512, 0xFF0000));
    {
        TextBox box;
        box.Draw();
        EXPECT_EQ(budget.InUse(), held_before) << "a text object without text holds no surface";
        RunFirstDecode(box, "t hello");
        box.Draw();
        ASSERT_TRUE(box.GetTexture()->texture);
        // The device's texture, its CPU copy and the font.
        EXPECT_EQ(budget.InUse(), held_before + 3u * 1024 * 1024);
    }
    EXPECT_EQ(budget.InUse(), held_before);
    {
        ScreenObject object;
        RunFirstDecode(object, "o pic.bmp");
        ASSERT_TRUE(object.GetTexture()->texture);
        // Its pixels and the texture object that holds them.
        EXPECT_EQ(budget.InUse(), held_before + 1024u * 1024 + 6u * 1024);
        RunFirstDecode(object, "o clear");
        EXPECT_EQ(budget.InUse(), held_before);
    }
    {
        PatternObject pattern;
        RunBlock(pattern, "add_obj 0\nadd_obj 1\nadd_obj 2\n");
        EXPECT_EQ(budget.InUse(), held_before + 3u * 2552);
    }
    EXPECT_EQ(budget.InUse(), held_before);
}

// An item counts as what it really takes: itself, and what drawing its
// quads takes at the peak of a frame (up to 2 KB a quad covering the
// screen), so that a game of any number of items stays near the budget. The three containers'
// items draw one quad, two (a cell fading into the next) and a digit at
// each of up to nine positions.
TEST_F(MemoryBudgetTest, EachItemCountsItselfAndWhatDrawingItTakes) {
    Lorquin::MemoryBudget& budget = LoweredBudget::Budget();
    const std::uint64_t held_before = budget.InUse();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Lorquin::vynDefault>()> make;
        std::uint64_t item_bytes;
    };
    const std::vector<Case> cases = {
        {"PATTERN: 488 bytes and a quad", [] { return std::make_unique<PatternObject>(); }, 2552},
        {"PBUTTON: 568 bytes and two quads", [] { return std::make_unique<PatternButton>(); }, 4680},
        {"NUMDRAW: 560 bytes and nine quads", [] { return std::make_unique<NumDraw>(); }, 19008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::unique_ptr<Lorquin::vynDefault> container = c.make();
            RunBlock(*container, "add_obj 0\nadd_obj 1\nadd_obj 2\n");
            EXPECT_EQ(budget.InUse(), held_before + 3 * c.item_bytes);
        }
        EXPECT_EQ(budget.InUse(), held_before);
    }
}

}  // namespace
}  // namespace Pirrelt
