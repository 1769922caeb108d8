#pragma once

#include <concepts>
#include <cstdint>

namespace Pirrelt {

// Linear interpolation between a committed value and a key's target.

// Integer values: the difference is formed exactly, the product and the sum
// in double precision, and the result truncated toward zero (so 0 to 10 over
// 4 frames reads 2, 5, 7, 10 and 255 to 0 over 3 reads 169, 84, 0).
inline int Interpolate(int from, int to, float t) {
    const std::int64_t difference = static_cast<std::int64_t>(to) - from;
    return static_cast<int>(static_cast<double>(from) +
                            static_cast<double>(difference) * static_cast<double>(t));
}

inline std::uint8_t Interpolate(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(Interpolate(static_cast<int>(from), static_cast<int>(to), t));
}

// Float pairs (positions, scales): each component in single precision.
template <class V>
requires requires(V v) {
    { v.x } -> std::convertible_to<float>;
    { v.y } -> std::convertible_to<float>;
}
V Interpolate(const V& from, const V& to, float t) {
    V result = from;
    result.x = from.x + (to.x - from.x) * t;
    result.y = from.y + (to.y - from.y) * t;
    return result;
}

// One queued keyframe: move to `target` over `frames` update steps.
template <class T> struct KeyFrame {
    T target{};
    std::uint16_t frames = 0;
};

// A value that an object animates: a committed value plus a queue of up to
// eight keyframes. The owner calls Update once per update pass of the player
// and reads Value whenever it draws or answers a query.
//
// Timing of a key of N frames reached with the counter at 0: update calls
// 1..N raise the counter to 1..N and Value moves linearly, reaching the
// target after call N; call N+1 commits (the target becomes the committed
// value and the next key becomes current). A key of N frames thus takes
// N+1 calls, one of 0 frames commits on its first call.
//
// Any 16-bit frame count is a real duration: the counter is wide enough to
// pass 65535, so even the longest key ends.
template <class T> class KeyTrack {
public:
    // The queue holds eight keys over the track's whole life: keys are
    // never removed, and a key once passed is not visited again (a
    // LoopTrack restarts the queue by its own Next).
    static constexpr std::uint8_t kCapacity = 8;

    KeyTrack() = default;
    KeyTrack(const KeyTrack&) = default;
    KeyTrack& operator=(const KeyTrack&) = default;
    // Not virtual on purpose: tracks are members, never deleted through a
    // base pointer.
    ~KeyTrack() = default;

    // Makes `value` the start of the current segment; the running key and
    // its counter stay, so the value jumps and continues towards the target.
    void Set(const T& value) { current = value; }

    // Queues a key; a ninth key in the track's life is ignored.
    void Add(const T& value, std::uint16_t frames) {
        if (count >= kCapacity) return;
        keyframes[count] = KeyFrame<T>{value, frames};
        ++count;
    }

    // Holds the track for `frames` update calls (replacing a pause that is
    // still running); the value stands still meanwhile.
    void Wait(std::uint16_t frames) { wait = frames; }

    // One step. True while pausing or stepping (the committing call
    // included), false once there is no key left.
    bool Update() {
        if (wait > 0) {
            --wait;
            return running != 0;
        }
        if (!HasCurrentKey()) return false;
        ++counter;
        const KeyFrame<T>& key = keyframes[index];
        if (key.frames < counter) {
            current = key.target;
            counter = 0;
            Next();
        }
        return running != 0;
    }

    // The animated value.
    T Value() const {
        if (!HasCurrentKey()) return current;
        const KeyFrame<T>& key = keyframes[index];
        // A key of 0 frames has no segment to interpolate along before it
        // commits: it reads as its start value.
        if (key.frames == 0) return current;
        const float t = static_cast<float>(counter) / static_cast<float>(key.frames);
        return Interpolate(current, key.target, t);
    }

    // The committed value, without interpolation.
    T Current() const { return current; }

    // True while a key is in progress (the track is not idle).
    bool HasCurrentKey() const { return index < count; }

protected:
    // Moves on to the next key; past the last one the track is idle.
    virtual void Next() {
        if (index < count) ++index;
    }

    T current{};
    KeyFrame<T> keyframes[kCapacity]{};
    std::uint32_t index = 0;    // slot of the current key, 0..count
    std::uint8_t count = 0;     // keys added over the whole life, at most 8
    std::uint32_t counter = 0;  // steps taken in the current key; never wraps
    std::uint16_t wait = 0;     // remaining steps of a pause
    std::uint8_t running = 1;   // what Update reports while it pauses or steps
};

}  // namespace Pirrelt
