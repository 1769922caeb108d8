#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

#include <lorquin/decode_text.h>
#include <lorquin/memory_budget.h>
#include <lorquin/os/message.h>
#include <lorquin/vyn_decode.h>

#include "base/image_object.h"
#include "shared/plugin_globals.h"

namespace Pirrelt {

// A quad drawn in a frame is held as vertices and state in the device's lists
// of this frame and of the last, and in the renderer's buffers and tile bins
// while the frame is drawn. At the peak of a frame that took about 700 bytes
// a quad for small quads and 1.8 to 2.2 KB for quads that cover the screen
// (300,000 full-screen items: 2.3 KB each with the item), the most a quad
// can cover: each quad is counted as one that covers the screen.
inline constexpr std::uint64_t kQuadDrawingBytes = 2048;
// The allocator's header and rounding of each item's own block.
inline constexpr std::uint64_t kItemAllocationBytes = 16;

// A picture divided into equal cells, and the items that show those cells,
// each at a position and with animation tracks of its own. The container
// draws nothing of its own: it lends its texture to the items through
// g_PatternTexture while they are updated or drawn, and hands every script
// word it does not take itself to the item added or selected last.
//
// Items are held by value and never removed. They live in a deque, which
// never moves an item when another is appended: a button item may have
// handed the player a pointer into its own label when the next "add_obj"
// runs, and `selected` stays valid as well.
template <class Item> class ItemContainer : public ImageObject {
public:
    ItemContainer() = default;
    ~ItemContainer() override = default;

    // Every item is updated, also after one has reported busy; the
    // container is busy while any item is.
    bool Update() override {
        g_PatternTexture = GetTexture();
        bool busy = false;
        for (Item& item : items) busy = item.Update() || busy;
        return busy;
    }

    // Items added later are drawn over earlier ones.
    void Draw() override {
        g_PatternTexture = GetTexture();
        for (Item& item : items) item.Draw();
    }

    // "load" for the picture, "add_obj" n for a new item showing cell n,
    // "sel_obj" i to talk to the i-th item added (from 0); any other word
    // goes to the selected item. Numbers may be variables; a missing one
    // reads as 0.
    bool Decode(char* word, Lorquin::vynDecode& script) override {
        if (ImageObject::Decode(word, script)) return true;
        if (Lorquin::DecodeText::comp(word, "add_obj")) {
            const int first_cell = ATOI(script.word());
            // Past the memory budget no item is added; the first refusal
            // after an item was added is told.
            if (!items_share.Grow(kItemBytes)) {
                if (!refusal_told)
                    Lorquin::TellOnStderr("add_obj %d: no new item (this object holds %zu): %s", first_cell,
                                          items.size(), Lorquin::BudgetRefusalReason().c_str());
                refusal_told = true;
                return true;
            }
            selected = &items.emplace_back(first_cell);
            refusal_told = false;
            return true;
        }
        if (Lorquin::DecodeText::comp(word, "sel_obj")) {
            const int index = ATOI(script.word());
            // An empty container has nothing to select; the statement is
            // still taken, and item words keep being refused.
            if (items.empty()) return true;
            // Past the last item selects the last, a negative index the first.
            const std::size_t chosen =
                index < 0 ? 0 : std::min(static_cast<std::size_t>(index), items.size() - 1);
            selected = &items[chosen];
            return true;
        }
        if (selected == nullptr) return false;
        return selected->Decode(word, script);
    }

    std::size_t ItemCount() const { return items.size(); }
    Item& ItemAt(std::size_t index) { return items[index]; }
    Item* Selected() { return selected; }

    // What one item is counted as against the memory budget: the item with
    // its tracks (held by value, one allocation each), and what drawing it
    // takes at the peak of a frame, for every quad it may draw.
    static constexpr std::uint64_t kItemBytes =
        sizeof(Item) + kItemAllocationBytes + Item::kMostQuads * kQuadDrawingBytes;

protected:
    std::deque<Item> items;
    Item* selected = nullptr;
    Lorquin::MemoryShare items_share;
    bool refusal_told = false;
};

}  // namespace Pirrelt
