#pragma once

#include <cstdint>

#include <lorquin/decode_text.h>
#include <lorquin/vyn_decode.h>

#include "tracks/key_track.h"
#include "base/object_base.h"
#include "tracks/track_keywords.h"

namespace Pirrelt {

// Turns an object class B (an ObjectBase) into an animated one: five tracks
// (position, scale, alpha, grey level, image cell) answer the appearance
// queries, advance once per update pass, keep the object busy while any of
// them moves or waits, and are driven by the twenty-five track sub-commands.
// B's own sub-commands are tried first, and B's Update runs before the
// tracks'.
template <class B> class Tracked : public B {
public:
    Tracked() {
        pos.Set({0.0f, 0.0f});
        scall.Set({1.0f, 1.0f});
        alpha[0].Set(255);
        alpha[1].Set(255);
        image.Set(0);
    }

    bool Update() override {
        bool busy = B::Update();
        // Every track steps on every pass, busy or not.
        busy = pos.Update() || busy;
        busy = scall.Update() || busy;
        busy = alpha[0].Update() || busy;
        busy = alpha[1].Update() || busy;
        busy = image.Update() || busy;
        return busy;
    }

    bool Decode(char* word, Lorquin::vynDecode& script) override {
        if (B::Decode(word, script)) return true;
        const int value = Lorquin::DecodeText::comp(word, TrackKeywords);
        if (value == -1) return false;
        DecodeTrackCommand(value >> 4, value & 15, script);
        // Every track word counts as handled, whatever its arguments.
        return true;
    }

    Vector2 GetPos() override { return pos.Value(); }
    Vector2 GetScale() override { return scall.Value(); }
    std::uint8_t GetAlpha() override { return alpha[0].Value(); }
    int GetImage() override { return image.Value(); }
    // The grey level in each of the three colour bytes.
    std::uint32_t GetColor() override { return static_cast<std::uint32_t>(alpha[1].Value()) * 0x010101u; }

protected:
    KeyTrack<Vector2> pos;
    KeyTrack<Vector2> scall;
    KeyTrack<std::uint8_t> alpha[2];  // 0: alpha, 1: grey level ("color")
    KeyTrack<int> image;

private:
    // Arguments are the following words of the statement; a missing word
    // reads as 0, and values are cut to the track's width (300 given to
    // alpha is 44, 70000 frames are 4464).
    int NextInt(Lorquin::vynDecode& script) { return this->ATOI(script.word()); }
    float NextFloat(Lorquin::vynDecode& script) { return this->ATOF(script.word()); }
    std::uint8_t NextByte(Lorquin::vynDecode& script) { return static_cast<std::uint8_t>(NextInt(script)); }
    std::uint16_t NextFrames(Lorquin::vynDecode& script) {
        return static_cast<std::uint16_t>(NextInt(script));
    }

    Vector2 NextPair(Lorquin::vynDecode& script) {
        const float x = NextFloat(script);
        const float y = NextFloat(script);
        return {x, y};
    }

    template <class T, class ReadValue>
    void Apply(KeyTrack<T>& track, int operation, Lorquin::vynDecode& script, ReadValue read_value) {
        switch (operation) {
        case TRACK_SET: track.Set(read_value(script)); break;
        case TRACK_ADD: {
            const T value = read_value(script);
            track.Add(value, NextFrames(script));
            break;
        }
        case TRACK_WAIT: track.Wait(NextFrames(script)); break;
        default:  // TRACK_RESERVE: nothing to reserve, arguments unread
            break;
        }
    }

    void DecodeTrackCommand(int track, int operation, Lorquin::vynDecode& script) {
        auto pair = [this](Lorquin::vynDecode& s) { return NextPair(s); };
        auto byte = [this](Lorquin::vynDecode& s) { return NextByte(s); };
        auto integer = [this](Lorquin::vynDecode& s) { return NextInt(s); };
        switch (track) {
        case TRACK_POS: Apply(pos, operation, script, pair); break;
        case TRACK_SCALL: Apply(scall, operation, script, pair); break;
        case TRACK_ALPHA: Apply(alpha[0], operation, script, byte); break;
        case TRACK_COLOR: Apply(alpha[1], operation, script, byte); break;
        case TRACK_IMAGE: Apply(image, operation, script, integer); break;
        default: break;
        }
    }
};

}  // namespace Pirrelt
