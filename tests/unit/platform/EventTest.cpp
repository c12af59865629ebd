/*
 * Checks the order in which an event calls its handlers, what happens when the handler list
 * changes during a raise, and how a subscription ties a handler to the life of its owner.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

using engine::Event;

TEST(Event, HandlersRunInSubscriptionOrder)
{
    Event<int> e;
    std::vector<int> calls;
    e.Add([&](int v) { calls.push_back(v * 1); });
    e.Add([&](int v) { calls.push_back(v * 10); });
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(Event, RemovingDuringRaiseSkipsTheRemovedAndAddedOnesWaitForTheNextRaise)
{
    Event<> e;
    std::vector<std::string> calls;
    Event<>::Id second = 0;
    e.Add([&] {
        // The id is captured by reference because it is assigned only after this handler has been
        // added.
        calls.push_back("first");
        e.Remove(second);
        e.Add([&] { calls.push_back("late"); });
    });
    second = e.Add([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // This raise adds another late handler, which waits in turn, so the word appears only once.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, SubscriptionCutsItsHandlerWhenItsOwnerDies)
{
    Event<> e;
    int calls = 0;
    {
        auto sub = e.Subscribe([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless)
{
    Event<>::Subscription sub;
    {
        Event<> e;
        sub = e.Subscribe([] {});
    }
    EXPECT_FALSE(sub.Connected());
    sub.Reset();
}
