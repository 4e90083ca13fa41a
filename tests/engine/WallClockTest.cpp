/*
 * Calendar values are converted to text and to seconds and back, and the process-wide clock is
 * fixed, advanced and released. The conversions are checked as round trips and as differences,
 * with the month lengths and leap-year rules at the centre. The clock is static state, so its test
 * has to leave it on the system source.
 */
#include "engine/time/WallClock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

TEST(DateTimeTest, StampAndDayTextRoundTrip) {
    struct Case {
        DateTime at;
        const char* stamp;
        const char* day;
    };
    // Small fields must be padded with zeros, to four digits for the year and two for the rest.
    // The first and last rows are the ends of the range used here, years 1 and 9999.
    const Case cases[] = {
        {{2024, 3, 5, 4, 5, 6}, "2024-03-05-04:05:06", "2024-03-05"},
        {{2024, 2, 29, 23, 59, 59}, "2024-02-29-23:59:59", "2024-02-29"},
        {{1, 1, 1, 0, 0, 0}, "0001-01-01-00:00:00", "0001-01-01"},
        {{9999, 12, 31, 23, 59, 59}, "9999-12-31-23:59:59", "9999-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(c.at.ToStamp(), c.stamp);
        EXPECT_EQ(c.at.ToDay(), c.day);
        EXPECT_EQ(DateTime::ParseStamp(c.stamp), c.at);
        // A day text carries no time, so the result equals the moment with its time of day
        // dropped.
        EXPECT_EQ(DateTime::ParseDay(c.day), c.at.Date());
    }
}

TEST(DateTimeTest, InvalidTextIsRejected) {
    // Wrong separators, missing padding and trailing characters come first, then fields out of
    // range, such as 30 February, year 0 and second 60. The last rows put a sign or a space where
    // a digit belongs, which lenient number parsing would accept.
    const char* stamps[] = {
        "",
        "2024-03-05",
        "2024-03-05 04:05:06",
        "2024-3-05-04:05:06",
        "2024-03-05-04:05:06 ",
        "2024/03/05-04:05:06",
        "2024-03-05T04:05:06",
        "2024-13-01-00:00:00",
        "2024-00-01-00:00:00",
        "2024-02-30-00:00:00",
        "2023-02-29-00:00:00",
        "0000-01-01-00:00:00",
        "2024-01-01-24:00:00",
        "2024-01-01-23:60:00",
        "2024-01-01-23:59:60",
        "2024-01-01-23:59:5x",
        "+024-01-01-00:00:00",
        "2024-+1-01-00:00:00",
        "2024- 1-01-00:00:00",
        "2024-01-01--1:00:00",
    };
    for (const char* s : stamps)
        EXPECT_EQ(DateTime::ParseStamp(s), std::nullopt) << '"' << s << '"';
    // 1900 is divisible by 100 but not by 400, so it has no 29 February.
    const char* days[] = {"",           "2024-3-5",   "2024-03-5 ",  "2024-02-30", "1900-02-29",
                          "+024-01-01", "2024- 1-01", "2024-01-01-", "20240101"};
    for (const char* s : days)
        EXPECT_EQ(DateTime::ParseDay(s), std::nullopt) << '"' << s << '"';
}

TEST(DateTimeTest, SecondsCountAcrossMonthsAndLeapYears) {
    struct Case {
        DateTime from, to;
        int64_t seconds;
    };
    const int64_t day = 86400;
    // Omitted time fields are zero. 28 February to 1 March is two days in 2024 and 2000, but one
    // in 2023 and 1900. The last row is 2000 years of 365 days plus 485 leap days (500 - 20 + 5),
    // so 730485.
    const Case cases[] = {
        {{2024, 2, 28}, {2024, 3, 1}, 2 * day},
        {{2023, 2, 28}, {2023, 3, 1}, day},
        {{1900, 2, 28}, {1900, 3, 1}, day},
        {{2000, 2, 28}, {2000, 3, 1}, 2 * day},
        {{2024, 1, 31}, {2024, 2, 1}, day},
        {{2024, 4, 30}, {2024, 5, 1}, day},
        {{2023, 1, 1}, {2024, 1, 1}, 365 * day},
        {{2024, 1, 1}, {2025, 1, 1}, 366 * day},
        {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
        {{1969, 12, 31, 12}, {1970, 1, 1, 12}, day},
        {{1, 1, 1}, {2001, 1, 1}, 730485 * day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToStamp() + " to " + c.to.ToStamp());
        EXPECT_EQ(c.to.ToSeconds() - c.from.ToSeconds(), c.seconds);
        EXPECT_EQ(DateTime::FromSeconds(c.from.ToSeconds()), c.from);
        EXPECT_EQ(DateTime::FromSeconds(c.to.ToSeconds()), c.to);
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
    }
    // Seconds count from the first day of year 1, not from 1970, so dates before 1970 are still
    // positive.
    EXPECT_EQ(DateTime({1, 1, 1}).ToSeconds(), 0);
    EXPECT_EQ(DateTime({2024, 1, 31, 23, 59, 30}).AddSeconds(45), DateTime({2024, 2, 1, 0, 0, 15}));
    // Days count from Sunday as 0: Thursday is 4, Saturday 6 and Tuesday 2.
    EXPECT_EQ(DateTime({1970, 1, 1}).DayOfWeek(), 4);
    EXPECT_EQ(DateTime({2000, 1, 1}).DayOfWeek(), 6);
    EXPECT_EQ(DateTime({2024, 3, 5}).DayOfWeek(), 2);
    EXPECT_EQ(DateTime({1969, 12, 28}).DayOfWeek(), 0);
}

TEST(WallClockTest, FixAndAdvanceMoveTheClock) {
    const DateTime start{2024, 3, 5, 23, 59, 0};
    WallClock::Fix(start);
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::Now(), start);
    // 23:59:00 plus 90 seconds passes midnight to 00:00:30 of the next day; the negative step
    // below goes back to midnight exactly.
    WallClock::Advance(90);
    EXPECT_EQ(WallClock::Now(), DateTime({2024, 3, 6, 0, 0, 30}));
    WallClock::Advance(-30);
    EXPECT_EQ(WallClock::Now(), DateTime({2024, 3, 6, 0, 0, 0}));
    // Fixing again starts from the new moment, without the earlier advance.
    WallClock::Fix(start);
    EXPECT_EQ(WallClock::Now(), start);

    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsFixed());
    // Advancing also works on the system clock, where it acts as an offset of one day to the
    // running time.
    WallClock::Advance(86400);
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The tm structure counts years from 1900 and months from 0.
    DateTime system{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    // The two clocks are read one after the other, so a second may tick over in between; the
    // tolerance covers that.
    EXPECT_NEAR(static_cast<double>(WallClock::Now().ToSeconds() - system.ToSeconds()), 86400.0, 2.0);
    WallClock::UseSystem();
}
