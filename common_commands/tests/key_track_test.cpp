/*
 * Tests for KeyTrack: a value set with Set moves toward each added key over that key's frame
 * count, one step per Update call, and Value reads the in-between result. Each key takes its
 * frames in stepping calls plus one more call that commits the target, and Update keeps answering
 * true until a call finds no key or wait left. Wait pauses stepping, at most eight keys are taken
 * in a track's life, and a derived Next decides which key comes after a commit.
 */
#include "tracks/key_track.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace Pirrelt {
namespace {

// Two floats, so the float test can check that each component is interpolated on its own.
struct Pair {
    float x;
    float y;
};

// Runs `calls` updates and collects what Update answered and what Value read
// after each of them.
template <class T> struct Steps {
    std::vector<bool> busy;
    std::vector<T> values;
};

// Each call records Update's answer before reading Value, so values[i] is the value right after
// call i+1.
template <class T> Steps<T> Step(KeyTrack<T>& track, int calls) {
    Steps<T> run;
    for (int i = 0; i < calls; ++i) {
        run.busy.push_back(track.Update());
        run.values.push_back(track.Value());
    }
    return run;
}

// Each step value is the start plus the distance times calls/frames, truncated: for 0 to 10 in 4
// frames, 2.5 reads 2 and 7.5 reads 7, and going down, -2.5 reads -2.
TEST(KeyTrackTest, InterpolatesIntAndByteKeysByTruncation) {
    struct Case {
        const char* name;
        int from;
        int to;
        std::uint16_t frames;
        std::vector<int> expected;  // Value after update calls 1..frames
    };
    const Case cases[] = {
        {"int up", 0, 10, 4, {2, 5, 7, 10}},
        {"int down truncates toward zero", 0, -10, 4, {-2, -5, -7, -10}},
        {"int one frame", 3, 9, 1, {9}},
        {"int from negative", -7, 7, 2, {0, 7}},
        {"byte 255 to 0", 255, 0, 3, {169, 84, 0}},
        {"byte up", 0, 255, 3, {85, 170, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first letter of the case name picks the track type: only names beginning with 'b'
        // run on a uint8_t track.
        const bool is_byte = c.name[0] == 'b';
        std::vector<int> values;
        std::vector<bool> busy;
        if (is_byte) {
            KeyTrack<std::uint8_t> track;
            track.Set(static_cast<std::uint8_t>(c.from));
            track.Add(static_cast<std::uint8_t>(c.to), c.frames);
            // frames + 2 calls cover every stepping call, the commit call and one idle call.
            Steps<std::uint8_t> run = Step(track, c.frames + 2);
            // Copies the byte values into ints so both kinds are checked by the same expectations.
            values.assign(run.values.begin(), run.values.end());
            busy = run.busy;
        } else {
            KeyTrack<int> track;
            track.Set(c.from);
            track.Add(c.to, c.frames);
            Steps<int> run = Step(track, c.frames + 2);
            values = run.values;
            busy = run.busy;
        }
        std::vector<int> stepping(values.begin(), values.begin() + c.frames);
        EXPECT_EQ(stepping, c.expected);
        // Call N+1 commits and still reports busy; the next finds no key.
        EXPECT_TRUE(busy[c.frames]);
        EXPECT_EQ(values[c.frames], c.to);
        EXPECT_FALSE(busy[c.frames + 1]);
        EXPECT_EQ(values[c.frames + 1], c.to);
    }
}

TEST(KeyTrackTest, CommitsOnTheCallAfterTheLastFrame) {
    KeyTrack<int> track;
    track.Set(0);
    track.Add(10, 4);
    track.Add(20, 2);
    // Nine calls reach one past the second key's commit, so the last answer shows the track idle.
    Steps<int> run = Step(track, 9);
    // Key 1: calls 1..4 step, 5 commits; key 2: calls 6, 7 step, 8 commits.
    EXPECT_EQ(run.values, (std::vector<int>{2, 5, 7, 10, 10, 15, 20, 20, 20}));
    EXPECT_EQ(run.busy, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(track.Current(), 20);
}

// With no frames to step, Value still reads the start value until the first Update commits the
// target.
TEST(KeyTrackTest, ZeroFrameKeyReadsItsStartValueAndCommitsAtOnce) {
    KeyTrack<std::uint8_t> track;
    track.Set(40);
    track.Add(200, 0);
    EXPECT_EQ(track.Value(), 40);
    EXPECT_TRUE(track.Update());
    EXPECT_EQ(track.Value(), 200);
    EXPECT_FALSE(track.Update());
}

TEST(KeyTrackTest, LongKeysRunTheirFullLength) {
    // 255 is an ordinary duration, and the longest key ends instead of
    // ramping again when a 16-bit counter would wrap.
    for (std::uint16_t frames : {std::uint16_t{255}, std::uint16_t{65535}}) {
        SCOPED_TRACE(frames);
        KeyTrack<int> track;
        track.Set(0);
        track.Add(frames, frames);
        int busy_calls = 0;
        int last_value = -1;
        bool monotonic = true;
        // A key of N frames should answer busy N + 1 times: N steps and the commit.
        while (track.Update()) {
            ++busy_calls;
            const int value = track.Value();
            // If a 16-bit counter wrapped, the value would fall back and restart its ramp, and
            // this check would fail.
            monotonic = monotonic && value >= last_value;
            last_value = value;
            // Stops the loop if the track never goes idle, so a failure cannot hang the test.
            if (busy_calls > frames + 10) break;
        }
        EXPECT_EQ(busy_calls, frames + 1);
        EXPECT_TRUE(monotonic);
        EXPECT_EQ(track.Value(), frames);
    }
}

TEST(KeyTrackTest, WaitHoldsTheValueAndKeepsTheTrackBusy) {
    KeyTrack<int> track;
    track.Set(0);
    track.Add(10, 4);
    Steps<int> first = Step(track, 2);
    EXPECT_EQ(first.values, (std::vector<int>{2, 5}));
    // Stepping stops after 2 of 4 frames and resumes at 7 once the three waiting calls have
    // passed.
    track.Wait(3);
    Steps<int> paused = Step(track, 3);
    EXPECT_EQ(paused.values, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(paused.busy, (std::vector<bool>{true, true, true}));
    Steps<int> rest = Step(track, 4);
    EXPECT_EQ(rest.values, (std::vector<int>{7, 10, 10, 10}));
    EXPECT_EQ(rest.busy, (std::vector<bool>{true, true, true, false}));
}

TEST(KeyTrackTest, WaitOnAnIdleTrackIsBusyForThatManyCalls) {
    KeyTrack<int> track;
    track.Set(4);
    track.Wait(2);
    Steps<int> run = Step(track, 3);
    EXPECT_EQ(run.busy, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(run.values, (std::vector<int>{4, 4, 4}));
    // A second wait replaces the first.
    track.Wait(5);
    track.Wait(1);
    // Only the last wait counts: one busy call, then idle.
    EXPECT_EQ(Step(track, 2).busy, (std::vector<bool>{true, false}));
}

TEST(KeyTrackTest, AcceptsEightKeysInItsLifeAndIgnoresTheNinth) {
    KeyTrack<int> track;
    track.Set(0);
    // Nine zero-frame keys targeting 10 to 90, of which only the first eight are taken.
    for (int i = 1; i <= 9; ++i) track.Add(i * 10, 0);
    // Eight 0-frame keys commit one per call.
    Steps<int> run = Step(track, 9);
    EXPECT_EQ(run.values, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 80}));
    EXPECT_FALSE(run.busy.back());
    // Once eight were added, later keys are ignored too: only Set moves it.
    track.Add(1000, 2);
    EXPECT_FALSE(track.Update());
    EXPECT_EQ(track.Value(), 80);
    track.Set(5);
    EXPECT_EQ(track.Value(), 5);
}

TEST(KeyTrackTest, AddToAnIdleTrackResumesFromTheCommittedValue) {
    KeyTrack<int> track;
    track.Set(0);
    track.Add(10, 1);
    // After step, commit and idle, the committed 10 becomes the start of the next key, so 10 to 30
    // in 2 frames steps through 20.
    Step(track, 3);  // step, commit, idle
    track.Add(30, 2);
    Steps<int> run = Step(track, 3);
    EXPECT_EQ(run.values, (std::vector<int>{20, 30, 30}));
    EXPECT_EQ(run.busy, (std::vector<bool>{true, true, true}));
}

TEST(KeyTrackTest, SetDuringAKeyMovesTheSegmentStart) {
    KeyTrack<int> track;
    track.Set(0);
    track.Add(100, 4);
    Step(track, 1);
    EXPECT_EQ(track.Value(), 25);
    track.Set(60);
    EXPECT_EQ(track.Value(), 70);  // 60 + 40 * 1/4: the value jumps
    // The remaining three steps run from the new start 60: 60 + 40 × 2/4 = 80, then 90 and 100,
    // then the commit.
    Steps<int> run = Step(track, 4);
    EXPECT_EQ(run.values, (std::vector<int>{80, 90, 100, 100}));
}

TEST(KeyTrackTest, InterpolatesFloatPairsPerComponent) {
    KeyTrack<Pair> track;
    track.Set({0.0f, 100.0f});
    track.Add({100.0f, 20.0f}, 60);
    // After 15 of 60 frames: x = 0 + 100 × 1/4 = 25, y = 100 − 80 × 1/4 = 80.
    Step(track, 15);
    EXPECT_FLOAT_EQ(track.Value().x, 25.0f);
    EXPECT_FLOAT_EQ(track.Value().y, 80.0f);
    Step(track, 45);
    EXPECT_FLOAT_EQ(track.Value().x, 100.0f);
    EXPECT_FLOAT_EQ(track.Value().y, 20.0f);
    EXPECT_FLOAT_EQ(track.Current().x, 0.0f);  // not committed until call 61
    Step(track, 1);
    EXPECT_FLOAT_EQ(track.Current().x, 100.0f);
}

// A track whose Next restarts the queue, as the wait mark's cell loop does:
// the virtual Next is what moves the index.
class RestartingTrack : public KeyTrack<int> {
protected:
    // index and count come from KeyTrack; wrapping to 0 here makes the two keys repeat instead of
    // the track going idle.
    void Next() override {
        ++index;
        if (index >= count) index = 0;
    }
};

TEST(KeyTrackTest, DerivedNextDecidesWhereTheQueueGoes) {
    RestartingTrack track;
    track.Set(0);
    track.Add(1, 0);
    track.Add(2, 0);
    // Zero-frame keys commit one per call, so five calls read 1, 2, 1, 2, 1 as the index wraps.
    Steps<int> run = Step(track, 5);
    EXPECT_EQ(run.values, (std::vector<int>{1, 2, 1, 2, 1}));
}

}  // namespace
}  // namespace Pirrelt
