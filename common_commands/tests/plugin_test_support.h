#pragma once

// Helpers shared by the plug-in's unit tests: scripts from a string, repeated
// text, a host that answers the request codes with a recording device, a
// message recorder, published variable tables and a scratch working folder.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/os/message.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

#include "plugin/entry_points.h"
#include "plugin/plugin_globals.h"

namespace pirrelt_test {

// A script whose text is given directly instead of read from a folder.
class ScriptText : public Lorquin::vynDecode {
public:
    explicit ScriptText(std::string_view source) : vynDecode(nullptr) {
        heap(source.size());
        std::memcpy(text, source.data(), source.size());
        cursor = text;
    }
};

// Offers every statement of `source` to the object the way the player does
// inside an object's block: the first word to Decode. Returns what Decode
// answered for each statement.
inline std::vector<bool> RunBlock(Lorquin::vynDefault& object, std::string_view source) {
    ScriptText script(source);
    std::vector<bool> handled;
    while (script.line()) {
        char* word = script.word();
        if (word == nullptr) continue;
        handled.push_back(object.Decode(word, script));
    }
    return handled;
}

// `piece` written `count` times, for texts that fill a row or a surface.
inline std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The one-line form: the statement's first word is the object's name, the
// rest goes to first_decode.
inline bool RunFirstDecode(Lorquin::vynDefault& object, std::string_view statement) {
    ScriptText script(statement);
    script.line();
    script.word();  // the object's name
    return object.first_decode(script);
}

// The player for the tests: the fake host's answers (the 640 x 480 screen,
// a mouse) with a recording device. Installed through SetPluginRequest, as
// the player does, so the graphics library sees it too.
class FakeHost : public Fennisk::Testing::FakeHost {
public:
    FakeHost() {
        render_device = &device;
        SetPluginRequest(RequestFunction());
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    Fennisk::Testing::RecordingRenderDevice device;
};

// Messages as the user would see them (UTF-8), in order.
struct RecordedMessage {
    std::string text;
    std::optional<std::string> caption;
};

class MessageRecorder {
public:
    MessageRecorder() {
        Messages().clear();
        Lorquin::SetMessagePresenter(&Record);
    }
    ~MessageRecorder() { Lorquin::SetMessagePresenter(nullptr); }
    const std::vector<RecordedMessage>& messages() const { return Messages(); }

private:
    static std::vector<RecordedMessage>& Messages() {
        static std::vector<RecordedMessage> messages;
        return messages;
    }
    static void Record(const char* text, const char* caption) {
        Messages().push_back({text, caption ? std::optional<std::string>(caption) : std::nullopt});
    }
};

// Publishes variable tables the way the player does and withdraws them
// afterwards, clearing the flag word.
class PublishedTables {
public:
    explicit PublishedTables(int integer_count = 32, int text_count = 8)
        : integers_(static_cast<std::size_t>(integer_count), 0),
          texts_(static_cast<std::size_t>(text_count) * Lorquin::kTextSlotSize, '\0') {
        GetDataList() = integers_.data();
        GetDataListSize() = integer_count;
        GetTextList() = texts_.data();
        GetTextListSize() = text_count;
        GetFlagList().flags = 0;
    }
    ~PublishedTables() {
        GetDataList() = nullptr;
        GetDataListSize() = 0;
        GetTextList() = nullptr;
        GetTextListSize() = 0;
        GetFlagList().flags = 0;
    }
    std::int32_t& integer(int i) { return integers_[static_cast<std::size_t>(i)]; }
    void SetText(int i, const char* value) {
        std::strncpy(texts_.data() + static_cast<std::size_t>(i) * Lorquin::kTextSlotSize, value,
                     Lorquin::kTextSlotSize - 1);
    }

private:
    std::vector<std::int32_t> integers_;
    std::vector<char> texts_;
};

// A fresh folder under /tmp made the working directory for the test (images
// are read relative to it), removed afterwards.
class WorkingFolder {
public:
    WorkingFolder() {
        char name[] = "/tmp/pirreltXXXXXX";
        const char* made = mkdtemp(name);
        path_ = made ? made : "";
        previous_ = std::filesystem::current_path();
        if (!path_.empty()) std::filesystem::current_path(path_);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::string& path() const { return path_; }

    void Write(const std::string& relative, std::string_view contents) const {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

private:
    std::string path_;
    std::filesystem::path previous_;
};

// A 24-bit bottom-up BMP of width x height pixels, pixel (x, y) being
// `pixel(x, y)` as 0xRRGGBB.
template <class PixelFunction> std::string MakeBmpFrom(int width, int height, PixelFunction pixel) {
    const int row_size = (width * 3 + 3) & ~3;
    const std::uint32_t data_size = static_cast<std::uint32_t>(row_size * height);
    std::string bmp(54 + data_size, '\0');
    auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&bmp](std::size_t at, std::uint16_t v) {
        bmp[at] = static_cast<char>(v & 0xFF);
        bmp[at + 1] = static_cast<char>(v >> 8);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, data_size);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = 54 + static_cast<std::size_t>(height - 1 - y) * row_size;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixel(x, y);
            bmp[row + x * 3 + 0] = static_cast<char>(rgb & 0xFF);
            bmp[row + x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            bmp[row + x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
    }
    return bmp;
}

// The same, every pixel `rgb`.
inline std::string MakeBmp(int width, int height, std::uint32_t rgb) {
    return MakeBmpFrom(width, height, [rgb](int, int) { return rgb; });
}

}  // namespace pirrelt_test
