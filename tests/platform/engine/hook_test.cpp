#include "engine/core/hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HookTest, HandlersRunInBindingOrderAndAnUnboundOneNoMore) {
    engine::Hook<std::vector<std::string>&> hook;
    hook += [](std::vector<std::string>& seen) { seen.push_back("a"); };
    const engine::Hook<>::Token b = hook.bind([](std::vector<std::string>& seen) { seen.push_back("b"); });
    hook += [](std::vector<std::string>& seen) { seen.push_back("a"); };
    std::vector<std::string> seen;
    hook(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a"}));

    hook.unbind(b);
    hook.unbind(b); // a second unbind, or one of a token never given, does nothing
    hook.unbind(0);
    seen.clear();
    hook(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(hook.size(), 2u);
}

// A handler that changes the list while the hook runs: the run in progress sees the list as it
// was, the next run sees the change.
TEST(HookTest, BindingOrUnbindingDuringARunTakesEffectFromTheNextRun) {
    engine::Hook<> hook;
    std::vector<std::string> seen;
    engine::Hook<>::Token late = 0;
    const engine::Hook<>::Token first = hook.bind([&] {
        seen.push_back("first");
        hook.unbind(late);
        if (hook.size() < 3) hook += [&] { seen.push_back("added"); };
    });
    late = hook.bind([&] { seen.push_back("late"); });
    hook();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
    hook.unbind(first);
    seen.clear();
    hook();
    EXPECT_EQ(seen, (std::vector<std::string>{"added"}));
}

// A run started inside a handler sees the list as changed so far; a clear leaves the runs in
// progress to finish.
TEST(HookTest, ANestedRunSeesTheChangesSoFarAndAClearLetsRunsFinish) {
    engine::Hook<int> hook;
    std::vector<std::string> seen;
    hook.bind([&](int depth) {
        seen.push_back("outer" + std::to_string(depth));
        if (depth > 0) return;
        hook += [&](int d) { seen.push_back("added" + std::to_string(d)); };
        hook(1);
        hook.clear();
    });
    hook.bind([&](int depth) { seen.push_back("second" + std::to_string(depth)); });
    hook(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer0", "outer1", "second1", "added1", "second0"}));
    EXPECT_EQ(hook.size(), 0u);
    seen.clear();
    hook(0);
    EXPECT_TRUE(seen.empty());
}
