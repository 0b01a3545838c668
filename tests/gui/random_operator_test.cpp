// An operator who never tires: random sessions of keyboard and mouse work on two real job windows
// and the entry form, with valid and invalid input, checked after every action against what must
// always hold and against what it meant by what it typed (random_operator.h, operator_intent.h).
// A failing session prints its seed, when it was found and a shortened list of actions that
// still fails.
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

#include "operator_intent.h"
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

// The operator's own reading of what it typed, which the session holds the job to: the exact
// decimal in the unit shown, a half to the even millimetre, nothing but a number.
TEST(RandomOperator, MeansWhatItTypes)
{
    struct Case {
        const char* text;
        int unit;
        std::optional<std::int64_t> mm;
    };
    const Case cases[] = {
        {"12,35", 2, 124},         {"12.25", 2, 122},          {"720,5", 1, 720},     {"721,5", 1, 722},
        {"720,57", 1, 721},        {"0,6015", 3, 602},         {"0,6005", 3, 600},    {"0,6", 3, 600},
        {" 400 ", 1, 400},         {"2440", 3, 2440000},       {"-0,6", 3, -600},     {",5", 2, 5},
        {"12a4", 1, std::nullopt}, {"1,2,3", 2, std::nullopt}, {"", 1, std::nullopt}, {"- 5", 1, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(intendedMillimetres(c.text, c.unit), c.mm) << c.text << " in unit " << c.unit;
    EXPECT_EQ(intendedFactor("3"), 3);
    for (const char* refused : {"1,5", "-2", "0", "", "x", "2,0"})
        EXPECT_EQ(intendedFactor(refused), std::nullopt) << refused;
    EXPECT_EQ(intendedBandId("254"), 254);
    EXPECT_EQ(intendedBandId("255"), std::nullopt);
    EXPECT_EQ(intendedAmount("-0,5"), -0.5);

    // Two digits in the upper field are both length sides while the job has nine bands or fewer;
    // three digits are one band, refused when the job lacks it.
    FormTyping typing;
    typing.sizes = {"12,35", "40"};
    typing.sizesShown = {"12.3", "40"};
    typing.pieces = typing.piecesShown = "2";
    typing.bands = {"12", "", "100", ""};
    const std::optional<FormIntent> entry = intendedFormElement(typing, {1, 2, 100}, 2, std::nullopt);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->outcome, FormIntent::Outcome::Entered);
    EXPECT_EQ(entry->element.length, 124);
    EXPECT_EQ(entry->element.width, 400);
    EXPECT_EQ(entry->element.bands, (std::array<std::int64_t, 4>{1, 2, 100, 0}));
    EXPECT_EQ(intendedFormElement(typing, {1, 2, 10}, 2, std::nullopt)->outcome, FormIntent::Outcome::Refused);
    // Pieces typed with a sign are taken as the field shows them, after its beep.
    typing.pieces = "-4";
    typing.piecesShown = "4";
    EXPECT_EQ(intendedFormElement(typing, {1, 2, 100}, 2, std::nullopt)->element.pieces, 4);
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
        const qint64 foundMs = clock.elapsed();
        const std::vector<Action> shortest = shrink(actions, *failure, 120000);
        const std::optional<Failure> again = runActions(shortest);
        std::ostringstream report;
        report << "seed " << seed << ", action " << failure->action + 1 << " of " << actions.size() << ": "
               << failure->what << "\nfound after " << foundMs / 1000.0 << " s in session " << ran << ", shortened in "
               << (clock.elapsed() - foundMs) / 1000.0 << " s to " << shortest.size() << " actions ("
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
