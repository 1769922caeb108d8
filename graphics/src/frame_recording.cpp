#include "src/frame_recording.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Fennisk {

namespace {

// The pixels a fan can cover: those whose centres lie within the vertices'
// extent, widened by one pixel so that no rounding of the rasteriser can
// reach past it.
bool FanBounds(const QuadVertex* vertices, int count, PixelRect& bounds) {
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) return false;
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    // Far outside any picture: the same as unbounded for our purposes, and
    // safe to convert.
    constexpr float kLimit = 1 << 24;
    if (left < -kLimit || top < -kLimit || right > kLimit || bottom > kLimit) return false;
    bounds = PixelRect{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                       static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
    return true;
}

bool IsLoneLeadingClear(const std::vector<FrameCommand>& commands) {
    if (commands.empty() || commands.front().kind != FrameCommand::Kind::Clear) return false;
    return std::none_of(commands.begin() + 1, commands.end(), [](const FrameCommand& command) {
        return command.kind == FrameCommand::Kind::Clear;
    });
}

}  // namespace

bool FrameCommand::SameAs(const FrameCommand& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::Clear) return clear_argb == other.clear_argb;
    return state == other.state && first == other.first && count == other.count;
}

void FrameRecording::Restart() {
    commands_.clear();
    vertices_.clear();
}

void FrameRecording::AddClear(std::uint32_t argb) {
    commands_.push_back(FrameCommand{FrameCommand::Kind::Clear, argb, {}, 0, 0, nullptr, {}, false});
}

void FrameRecording::AddFan(const FanState& state, const void* texture, const QuadVertex* vertices,
                            int count) {
    if (count < 3) return;  // no triangle
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    PixelRect bounds;
    const bool bounded = FanBounds(vertices, count, bounds);
    commands_.push_back(FrameCommand{FrameCommand::Kind::Fan, 0, state, first,
                                     static_cast<std::uint32_t>(count), texture, bounds, bounded});
}

bool FrameRecording::SamePictureAs(const FrameRecording& previous) const {
    if (commands_.empty() || commands_.front().kind != FrameCommand::Kind::Clear) return false;
    if (commands_.size() != previous.commands_.size() || vertices_.size() != previous.vertices_.size())
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (!commands_[i].SameAs(previous.commands_[i])) return false;
    }
    return vertices_.empty() || std::memcmp(vertices_.data(), previous.vertices_.data(),
                                            vertices_.size() * sizeof(QuadVertex)) == 0;
}

bool FrameRecording::SameFan(std::size_t index, const FrameRecording& other, std::size_t other_index) const {
    const FrameCommand& mine = commands_[index];
    const FrameCommand& theirs = other.commands_[other_index];
    return mine.state == theirs.state && mine.count == theirs.count &&
           std::memcmp(&vertices_[mine.first], &other.vertices_[theirs.first],
                       mine.count * sizeof(QuadVertex)) == 0;
}

std::optional<PixelRect> FrameRecording::ChangedAreaSince(const FrameRecording& previous) const {
    // Behind one clear of the same colour, the picture is the fans drawn in
    // order. Where two fans at the same place in both orders differ, only
    // pixels that one of them can cover may differ; everywhere else both
    // frames go through the same draws.
    if (!IsLoneLeadingClear(commands_) || !IsLoneLeadingClear(previous.commands_) ||
        commands_.front().clear_argb != previous.commands_.front().clear_argb) {
        return std::nullopt;
    }
    const std::size_t count = commands_.size();
    const std::size_t previous_count = previous.commands_.size();
    // Fans added or removed shift the rest: the fans alike at both ends are
    // matched first, and what lies between them differs as a whole unless
    // both frames hold as many fans there.
    std::size_t head = 1;
    while (head < count && head < previous_count && SameFan(head, previous, head)) ++head;
    std::size_t tail = 0;
    while (tail < count - head && tail < previous_count - head &&
           SameFan(count - 1 - tail, previous, previous_count - 1 - tail)) {
        ++tail;
    }
    PixelRect changed;
    const auto add = [&changed](const FrameCommand& fan) {
        if (!fan.bounded) return false;
        changed = changed.Union(fan.bounds);
        return true;
    };
    const std::size_t middle = count - tail - head;
    const std::size_t previous_middle = previous_count - tail - head;
    for (std::size_t i = 0; i < std::max(middle, previous_middle); ++i) {
        const bool pair = middle == previous_middle;
        if (pair && SameFan(head + i, previous, head + i)) continue;
        if (i < middle && !add(commands_[head + i])) return std::nullopt;
        if (i < previous_middle && !add(previous.commands_[head + i])) return std::nullopt;
    }
    return changed;
}

}  // namespace Fennisk
