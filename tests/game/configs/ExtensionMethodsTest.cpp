/*
 * Checks the helpers for number text, shuffling and in-place merging, along with the state they
 * take from a live Engine. Number text is pinned twice: against fixed strings at the range limits
 * and against the general formatter over a wide sweep. Shuffles are checked by replaying equal
 * seeds, so generators built from one seed reveal whether a draw was made. Calls that name no
 * culture or generator run while the test holds an Engine, which supplies both. The merge tests
 * use JSON values and maps, including null pointers and a non-object target.
 */
#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

struct FormatCase {
    std::int32_t n;
    const char* english;
    const char* german;
};

TEST(ExtensionMethods, FormatNumberAtItsRangeBoundaries) {
    const Culture german = Culture::ForName("de-DE");
    // The unit is picked from the raw value before rounding, so 999999 becomes 999.999, then at
    // one decimal 1000k rather than 1M. Negative numbers keep their full digits: -12345 is
    // grouped, not shortened.
    const FormatCase cases[] = {
        {0, "0", "0"},
        {-5, "-5", "-5"},
        {-12345, "-12,345", "-12.345"},
        {999, "999", "999"},
        {9999, "9,999", "9.999"},
        {10000, "10k", "10k"},
        {12340, "12.34k", "12,34k"},
        {15000, "15k", "15k"},
        {99994, "99.99k", "99,99k"},
        // Two decimals round 99.999 up.
        {99999, "100k", "100k"},
        {100000, "100k", "100k"},
        {123400, "123.4k", "123,4k"},
        {123450, "123.5k", "123,5k"},
        {999999, "1000k", "1000k"},
        {1000000, "1M", "1M"},
        {1230000, "1.23M", "1,23M"},
        {99999999, "100M", "100M"},
        {100000000, "100M", "100M"},
        {123400000, "123.4M", "123,4M"},
        {INT_MAX, "2147.5M", "2147,5M"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(ExtensionMethods::FormatNumber(c.n, Culture::Invariant()), c.english) << c.n;
        EXPECT_EQ(ExtensionMethods::FormatNumber(c.n, german), c.german) << c.n;
    }
}

// The counters print through integer arithmetic; it must agree with the general formatter on
// every range, rounding ties included (12345 -> 12.35k), for separators of several bytes too.
TEST(ExtensionMethods, FormatNumberAgreesWithTheGeneralFormatter) {
    // Reference version: the raw value picks the pattern, which then rounds the quotient. For
    // example, 123450 falls in the one-decimal range, giving 123.45 and then 123.5k.
    const auto general = [](std::int32_t n, const Culture& c) {
        if (n < 10000) return Format::Custom(n, "#,0", c);
        if (n <= 99999) return Format::Custom(n / 1000.0, "0.##k", c);
        if (n <= 999999) return Format::Custom(n / 1000.0, "0.#k", c);
        if (n <= 99999999) return Format::Custom(n / 1000000.0, "0.##M", c);
        return Format::Custom(n / 1000000.0, "0.#M", c);
    };
    const Culture cultures[] = {Culture::Invariant(), Culture::ForName("fr-FR"), Culture::ForName("de-CH")};
    for (const Culture& culture : cultures) {
        // Visits every value up to 200000, which takes in all the ties ending in 5 between 10000
        // and 99999, then steps by about a thousandth: 200000 is followed by 200201. The counter
        // has 64 bits because the final step goes past INT_MAX.
        for (std::int64_t n = 0; n <= INT_MAX; n = n < 200000 ? n + 1 : n + n / 997 + 1) {
            const auto v = static_cast<std::int32_t>(n);
            ASSERT_EQ(ExtensionMethods::FormatNumber(v, culture), general(v, culture)) << v << " " << culture.name;
        }
        // Multiples of 50 hit the ties of every range.
        for (std::int64_t n = 0; n <= INT_MAX; n += 50 * (1 + n / 50000)) {
            const auto v = static_cast<std::int32_t>(n);
            ASSERT_EQ(ExtensionMethods::FormatNumber(v, culture), general(v, culture)) << v << " " << culture.name;
        }
    }
}

TEST(ExtensionMethods, FormatNumberUsesTheCurrentCultureOfItsEngine) {
    {
        // The inner block destroys this engine before the next one is built, so the French
        // separators set here must not carry over.
        Engine engine(1);
        EXPECT_EQ(ExtensionMethods::FormatNumber(12340), "12.34k");
        ExtensionMethods::SetCurrentCulture(Culture::ForName("fr-FR"));
        EXPECT_EQ(ExtensionMethods::FormatNumber(12340), "12,34k");
    }
    Engine fresh(1);
    EXPECT_EQ(ExtensionMethods::CurrentCulture().decimalSeparator, ".");
}

TEST(ExtensionMethods, ShuffleOfFewerThanTwoDrawsNothing) {
    // Both generators start from the same seed, so equal next outputs show that neither shuffle
    // consumed a draw.
    Rng rng(7);
    Rng untouched(7);
    std::vector<int> empty;
    std::vector<int> one{42};
    ExtensionMethods::Shuffle(empty, rng);
    ExtensionMethods::Shuffle(one, rng);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(rng.NextUInt(), untouched.NextUInt());
}

TEST(ExtensionMethods, ShuffleIsASeededPermutation) {
    std::vector<int> base(20);
    std::iota(base.begin(), base.end(), 0);
    auto shuffled = [&](std::uint32_t seed) {
        Rng rng(seed);
        std::vector<int> list = base;
        ExtensionMethods::Shuffle(list, rng);
        return list;
    };
    const std::vector<int> a = shuffled(3);
    EXPECT_EQ(a, shuffled(3));
    EXPECT_NE(a, shuffled(4));
    EXPECT_NE(a, base);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));

    // Two elements: j = Range(0, 2) and they swap exactly when j is 0.
    Rng probe(5);
    // The probe repeats the first draw Shuffle makes from seed 5, so the expected order is worked
    // out instead of being fixed for this seed.
    const bool swaps = probe.Range(0, 2) == 0;
    Rng rng(5);
    std::vector<std::string> pair{"a", "b"};
    ExtensionMethods::Shuffle(pair, rng);
    const std::vector<std::string> expected = swaps ? std::vector<std::string>{"b", "a"}
                                                    : std::vector<std::string>{"a", "b"};
    EXPECT_EQ(pair, expected);
}

TEST(ExtensionMethods, SharedShuffleFollowsTheEngineSeedWithoutDrawingFromIt) {
    auto run = [](std::uint32_t seed, bool shuffle, std::uint32_t* next) {
        Engine engine(seed);
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        // Without a generator argument, the shuffle must leave engine.random() where it was, yet
        // repeat its order for the same engine seed.
        if (shuffle) ExtensionMethods::Shuffle(list);
        *next = engine.random().NextUInt();
        return list;
    };
    std::uint32_t afterShuffle = 0, withoutShuffle = 0, again = 0;
    const auto first = run(11, true, &afterShuffle);
    run(11, false, &withoutShuffle);
    EXPECT_EQ(afterShuffle, withoutShuffle);
    EXPECT_EQ(run(11, true, &again), first);
}

TEST(ExtensionMethods, MergeInPlaceKeepsLeftAndAddsTheRestInOrder) {
    nlohmann::ordered_json left = {{"result", "win"}, {"level", 3}};
    const nlohmann::ordered_json right = {{"mode", "Battle"}, {"result", "lose"}, {"count", 1}};
    nlohmann::ordered_json* merged = ExtensionMethods::MergeInPlace(&left, &right);
    ASSERT_EQ(merged, &left);
    // For the shared key "result" the left value stays and "lose" is dropped. The new keys follow
    // in the order of the right side, which ordered_json keeps when dumping.
    EXPECT_EQ(left.dump(), R"({"result":"win","level":3,"mode":"Battle","count":1})");

    std::map<std::string, int> a{{"result", 1}};
    const std::map<std::string, int> b{{"result", 2}, {"time", 9}};
    EXPECT_EQ(ExtensionMethods::MergeInPlace(a, b), (std::map<std::string, int>{{"result", 1}, {"time", 9}}));
    // A null right side adds nothing and still returns the left pointer, so the two entries from
    // the previous merge remain.
    EXPECT_EQ(ExtensionMethods::MergeInPlace(&a, static_cast<const std::map<std::string, int>*>(nullptr)), &a);
    EXPECT_EQ(a.size(), 2u);
}

TEST(ExtensionMethods, MergeIntoNullIsReportedNotFatal) {
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it must be removed before the test returns. The
    // checks in between are EXPECT, which continue after a failure and still reach that reset.
    Log::SetSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    const std::map<std::string, int> right{{"a", 1}};
    EXPECT_EQ(ExtensionMethods::MergeInPlace(static_cast<std::map<std::string, int>*>(nullptr), &right), nullptr);
    nlohmann::json array = nlohmann::json::array({1});
    const nlohmann::json object = {{"a", 1}};
    EXPECT_EQ(ExtensionMethods::MergeInPlace(&array, &object), &array);
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Can't merge into a null dictionary",
                                                "Can't merge into a JSON value that is not an object"}));
    EXPECT_EQ(array.dump(), "[1]");
}

}  // namespace
}  // namespace kestrel
