/*
 * Checks the fake and system clocks, the replaceable current clock, and how the data directory is
 * chosen from an explicit path, the environment or a fallback. The environment, the C library's
 * time zone, the current clock and the stored directory are shared by the whole process, so tests
 * put back what they change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"

namespace kestrel {
namespace {

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        // An empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Nested instances for one variable unwind in reverse order, so each puts back the value the
    // one outside it had set.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

TEST(ClockTest, FakeClockKeepsLocalAndUtcApart) {
    FakeClock clock(DateTime::FromCalendar(2026, 3, 1, 23, 30), 120);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromCalendar(2026, 3, 1, 23, 30));
    EXPECT_EQ(clock.Now(), DateTime::FromCalendar(2026, 3, 2, 1, 30));
    EXPECT_EQ(clock.LocalOffsetMinutes(), 120);

    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(clock.UtcNow().Minute(), 15);
    EXPECT_EQ(clock.Now(), DateTime::FromCalendar(2026, 3, 2, 2, 15));

    // A zone change moves local time only: saved local ticks are then off by the change.
    const DateTime savedLocal = clock.Now();
    clock.SetOffsetMinutes(-300);
    // The offset goes from +120 to -300 minutes, a move of 420 minutes or 7 hours back, while UTC
    // stands still.
    EXPECT_EQ(clock.Now() - savedLocal, TimeSpan::FromHours(-7));
    clock.SetOffsetMinutes(100000);
    // Offsets are limited to 14 hours, here 840 minutes.
    EXPECT_EQ(clock.LocalOffsetMinutes(), 14 * 60);

    clock.Set(DateTime::MaxValue());
    clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue());
    // Set was given no offset, and that puts it back to 0 from the 840 above.
    EXPECT_EQ(clock.LocalOffsetMinutes(), 0);
}

TEST(ClockTest, CurrentClockCanBeReplacedAndReset) {
    auto fake = std::make_shared<FakeClock>(DateTime::FromCalendar(2030, 1, 1));
    Clock::Install(fake);
    EXPECT_EQ(&Clock::Current(), fake.get());
    fake->Advance(TimeSpan::FromDays(2));
    EXPECT_EQ(Clock::Current().UtcNow(), DateTime::FromCalendar(2030, 1, 3));
    Clock::Reset();
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
    Clock::Install(fake);
    Clock::Install(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
}

TEST(ClockTest, SystemClockFollowsTheZone) {
    SystemClock clock;
    EXPECT_GT(clock.UtcNow(), DateTime::FromCalendar(2020, 1, 1));
    {
        // POSIX zone strings count west as positive, so -2:30 means 2 hours 30 minutes ahead of
        // UTC.
        ScopedEnv tz("TZ", "<+0230>-2:30");
        // Makes the C library read TZ again after the change.
        tzset();
        EXPECT_EQ(clock.LocalOffsetMinutes(), 150);
        EXPECT_NEAR((clock.Now() - clock.UtcNow()).TotalMinutes(), 150.0, 1.0);
    }
    {
        ScopedEnv tz("TZ", "UTC");
        tzset();
        EXPECT_EQ(clock.LocalOffsetMinutes(), 0);
    }
    // Runs after the inner scopes have restored TZ, so the library's zone matches the environment
    // again.
    tzset();
}

TEST(DataDirectoryTest, ResolveOrder) {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::Resolve("/srv/save"), "/srv/save");
    EXPECT_EQ(DataDirectory::Resolve(""), "/tmp/xdg-data/kestrel");
    {
        // A relative path here is passed over as if the variable were not set, and HOME is used.
        ScopedEnv relative("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(DataDirectory::Resolve(""), "/home/player/.local/share/kestrel");
    }
    {
        ScopedEnv unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::Resolve(""), "/home/player/.local/share/kestrel");
        ScopedEnv noHome("HOME", nullptr);
        EXPECT_EQ(DataDirectory::Resolve(""), "kestrel-data");
    }
}

TEST(DataDirectoryTest, SetGetReset) {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
    DataDirectory::Reset();
    EXPECT_EQ(DataDirectory::Get(), "/tmp/xdg-data/kestrel");
    DataDirectory::Set("/srv/other");
    EXPECT_EQ(DataDirectory::Get(), "/srv/other");
    // An empty path drops the explicit choice and goes back to the environment, just as Reset
    // does.
    DataDirectory::Set("");
    EXPECT_EQ(DataDirectory::Get(), "/tmp/xdg-data/kestrel");
    DataDirectory::Reset();
}

}  // namespace
}  // namespace kestrel
