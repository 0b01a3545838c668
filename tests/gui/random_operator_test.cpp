// An operator who never tires: random sessions of keyboard and mouse work on two real job windows
// and the entry form, with valid and invalid input, checked after every action against what must
// always hold (random_operator.h). A failing session prints its seed and a shortened list of
// actions that still fails.
//
// KORVADEL_OPERATOR_SEED      first seed (default 1)
// KORVADEL_OPERATOR_SESSIONS  sessions, each with the next seed (default 8)
// KORVADEL_OPERATOR_ACTIONS   actions per session (default 500)
// KORVADEL_OPERATOR_SECONDS   when set, sessions run until this much time has passed (scripts/soak)

#include <QElapsedTimer>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "random_operator.h"

namespace korvadel::testing::random_operator {
namespace {

// The rule a failure broke, without the numbers and details that name elements and rows.
std::string ruleOf(const std::string& what)
{
    std::string rule;
    for (char c : what.substr(0, what.find(" (")))
        if (c < '0' || c > '9')
            rule += c;
    return rule;
}

// Drops chunks of actions while the list still breaks the same rule, halving the chunk down to
// single actions.
std::vector<Action> shrink(std::vector<Action> actions, const Failure& failure, int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    actions.resize(std::min(actions.size(), failure.action + 1));
    for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < actions.size() && clock.elapsed() < budgetMs;) {
            std::vector<Action> shorter(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(start));
            shorter.insert(shorter.end(),
                           actions.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, actions.size())),
                           actions.end());
            if (auto f = runActions(shorter); f && ruleOf(f->what) == ruleOf(failure.what)) {
                shorter.resize(std::min(shorter.size(), f->action + 1));
                actions = std::move(shorter);
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 || clock.elapsed() >= budgetMs)
            break;
    }
    return actions;
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

TEST(RandomOperator, KeepsTheJobWhole)
{
    const int firstSeed = environmentNumber("KORVADEL_OPERATOR_SEED", 1);
    const int sessions = environmentNumber("KORVADEL_OPERATOR_SESSIONS", 8);
    const int count = environmentNumber("KORVADEL_OPERATOR_ACTIONS", 500);
    const int seconds = environmentNumber("KORVADEL_OPERATOR_SECONDS", 0);
    QElapsedTimer clock;
    clock.start();
    int ran = 0;
    for (int seed = firstSeed;; ++seed) {
        if (seconds > 0 ? clock.elapsed() >= seconds * 1000LL : seed >= firstSeed + sessions)
            break;
        const std::vector<Action> actions = randomActions(static_cast<std::uint32_t>(seed), count);
        const std::optional<Failure> failure = runActions(actions);
        ++ran;
        if (!failure)
            continue;
        const std::vector<Action> shortest = shrink(actions, *failure, 120000);
        const std::optional<Failure> again = runActions(shortest);
        std::ostringstream report;
        report << "seed " << seed << ", action " << failure->action + 1 << " of " << actions.size() << ": "
               << failure->what << "\nshortened to " << shortest.size() << " actions ("
               << (again ? again->what : std::string("no longer fails")) << "):\n";
        for (const Action& a : shortest)
            report << "  " << describe(a) << "\n";
        ADD_FAILURE() << report.str();
        return;
    }
    std::printf("random operator: %d sessions of %d actions, no rule broken\n", ran, count);
}

} // namespace
} // namespace korvadel::testing::random_operator
