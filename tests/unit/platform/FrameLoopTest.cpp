/*
 * Checks that the frame loop stops, finishes and paces itself as asked, and that background work
 * delivers its result or its exception through the returned handle.
 */
#include "platform/FrameLoop.h"
#include "platform/Background.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

using namespace engine;

TEST(FrameLoop, RunsFramesUntilOneSaysStopThenFinishesOnce)
{
    int frames = 0, finished = 0, framesAtFinish = -1;
    // The fifth call returns false and still counts as a frame, so the finish callback sees 5.
    RunFrameLoop([&] { return ++frames < 5; },
                 [&] {
                     ++finished;
                     framesAtFinish = frames;
                 },
                 false);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(framesAtFinish, 5);
}

TEST(FrameLoop, PacedFramesTakeAboutASixtiethOfASecondEach)
{
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    RunFrameLoop([&] { return ++frames < 6; }, [] {}, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five paced frames before the one that stops: at least 5/60 s, however fast the machine.
    EXPECT_GE(seconds, 5.0 / 60.0 * 0.95);
}

TEST(RunInBackground, HandsBackTheResultOrTheFault)
{
    auto text = RunInBackground([] { return std::string("read"); });
    EXPECT_EQ(text.get(), "read");
    auto fault = RunInBackground([]() -> int { throw std::runtime_error("unreadable"); });
    EXPECT_THROW(fault.get(), std::runtime_error);
    bool ran = false;
    // Waiting on get makes it valid to read the local flag afterwards.
    RunInBackground([&] { ran = true; }).get();
    EXPECT_TRUE(ran);
}
