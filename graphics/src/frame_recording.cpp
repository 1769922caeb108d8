#include "src/frame_recording.h"

#include <cstring>

namespace Fennisk {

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
    commands_.push_back(FrameCommand{FrameCommand::Kind::Clear, argb, {}, 0, 0, nullptr});
}

void FrameRecording::AddFan(const FanState& state, const void* texture, const QuadVertex* vertices,
                            int count) {
    if (count < 3) return;  // no triangle
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    commands_.push_back(
        FrameCommand{FrameCommand::Kind::Fan, 0, state, first, static_cast<std::uint32_t>(count), texture});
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

}  // namespace Fennisk
