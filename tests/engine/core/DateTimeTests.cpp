/*
 * Checks the conversions between calendar fields, ticks of 100 ns since year 1, Unix microseconds
 * and local time. Expected values are written out as numbers, so the code under test is not
 * compared with itself. Tests that depend on the zone set one first through TimeZoneOverride,
 * which keeps the results the same on any machine. The kind of a value decides how its UTC offset
 * is found, but it takes no part in the fields, in comparison or in subtraction.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/TimeZoneOverride.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr std::int64_t kSecond = DateTime::TicksPerSecond;
constexpr std::int64_t kMicrosPerHour = 3'600'000'000;
// 2024-06-01T12:00:00Z and 2024-01-15T12:00:00Z, in microseconds since 1970.
constexpr std::int64_t kJune2024 = 1'717'243'200'000'000;
// Two dates half a year apart, so that New York is once on summer and once on winter time.
constexpr std::int64_t kJanuary2024 = 1'705'320'000'000'000;
// New York with its daylight saving rules, written out so no time zone database is needed.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// In the order of the DateTime constructor, so a braced row reads like a date and time.
struct Fields {
    int year, month, day, hour, minute, second;
};

// Each field is checked on its own, so a failure names every field that is wrong and not just the
// first.
void ExpectFields(const DateTime& value, Fields expected) {
    EXPECT_EQ(value.Year(), expected.year);
    EXPECT_EQ(value.Month(), expected.month);
    EXPECT_EQ(value.Day(), expected.day);
    EXPECT_EQ(value.Hour(), expected.hour);
    EXPECT_EQ(value.Minute(), expected.minute);
    EXPECT_EQ(value.Second(), expected.second);
}

}  // namespace

// A default value is tick 0, the lower end of the range, so it cannot be told apart from a real
// 0001-01-01 of unspecified kind.
TEST(DateTimeTest, DefaultIsTheFirstMomentOfYearOneUnspecified) {
    const DateTime value;
    EXPECT_EQ(value.Ticks(), 0);
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
    ExpectFields(value, {1, 1, 1, 0, 0, 0});
}

TEST(DateTimeTest, CalendarFieldsMapToTicksAndBack) {
    struct Case {
        Fields fields;
        std::int64_t ticks;
    };
    // Ticks of 100 ns from 0001-01-01 in the proleptic Gregorian calendar.
    for (const Case& c : {
             // The second row can be worked out by hand: 31 December of year 1 is 364 days after
             // the start, and 364 x 864,000,000,000 ticks a day is 314,496,000,000,000.
             Case{{1, 1, 1, 0, 0, 0}, 0},
             Case{{1, 12, 31, 0, 0, 0}, 314'496'000'000'000},
             Case{{1900, 3, 1, 0, 0, 0}, 599'317'056'000'000'000},
             Case{{1970, 1, 1, 0, 0, 0}, DateTime::UnixEpochTicks},
             Case{{2000, 1, 1, 0, 0, 0}, 630'822'816'000'000'000},
             Case{{2000, 2, 29, 13, 45, 30}, 630'874'287'300'000'000},
             Case{{2024, 12, 31, 23, 59, 59}, 638'712'863'990'000'000},
             Case{{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000},
         }) {
        const auto& f = c.fields;
        const DateTime value(f.year, f.month, f.day, f.hour, f.minute, f.second, DateTimeKind::Local);
        EXPECT_EQ(value.Ticks(), c.ticks) << f.year << "-" << f.month << "-" << f.day;
        EXPECT_EQ(value.Kind(), DateTimeKind::Local);
        // Built as local and read back as UTC on purpose: the fields come from the ticks alone,
        // and the kind shifts nothing.
        ExpectFields(DateTime(c.ticks, DateTimeKind::Utc), f);
    }
    // The largest value is the last tick before year 10000, so its part of the second is one short
    // of ten million.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).TickOfSecond(), 9'999'999);
}

// Bad fields throw instead of rolling over, so 31 April does not become 1 May. Second 60 is
// refused too: there are no leap seconds.
TEST(DateTimeTest, FieldsOutsideTheCalendarThrow) {
    for (const Fields& f : {
             Fields{0, 1, 1, 0, 0, 0},
             Fields{10000, 1, 1, 0, 0, 0},
             Fields{2024, 0, 1, 0, 0, 0},
             Fields{2024, 13, 1, 0, 0, 0},
             Fields{2024, 4, 31, 0, 0, 0},
             Fields{2023, 2, 29, 0, 0, 0},
             Fields{1900, 2, 29, 0, 0, 0},
             Fields{2024, 1, 0, 0, 0, 0},
             Fields{2024, 1, 1, 24, 0, 0},
             Fields{2024, 1, 1, 0, 60, 0},
             Fields{2024, 1, 1, 0, 0, 60},
             Fields{2024, 1, 1, -1, 0, 0},
         }) {
        EXPECT_THROW(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second), std::out_of_range)
            << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
            << f.second;
    }
    // Years divisible by 100 are leap years only if 400 divides them as well, so 29 February
    // exists in 2000 but not in 1900.
    EXPECT_NO_THROW(DateTime(2024, 2, 29, 0, 0, 0));
    EXPECT_NO_THROW(DateTime(2000, 2, 29, 0, 0, 0));
    // One step beyond either end; 0 and MaxTicks themselves are valid.
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1, DateTimeKind::Utc), std::out_of_range);
}

TEST(DateTimeTest, UnixTimeBecomesLocalTimeOfTheMachinesZone) {
    struct Case {
        const char* zone;
        std::int64_t micros;
        Fields local;
        std::int64_t offsetSeconds;
    };
    TimeZoneOverride zone("UTC0");
    // In these zone strings the sign counts westwards, so MSK-3 is three hours ahead of UTC: 12:00
    // UTC becomes 15:00. EST5EDT is five hours behind, or four in summer.
    for (const Case& c : {
             Case{"UTC0", 0, {1970, 1, 1, 0, 0, 0}, 0},
             Case{"MSK-3", kJune2024, {2024, 6, 1, 15, 0, 0}, 3 * 3600},
             Case{"IST-5:30", kJune2024, {2024, 6, 1, 17, 30, 0}, 5 * 3600 + 1800},
             Case{kNewYork, kJune2024, {2024, 6, 1, 8, 0, 0}, -4 * 3600},
             Case{kNewYork, kJanuary2024, {2024, 1, 15, 7, 0, 0}, -5 * 3600},
             // Before 1970 the seconds still count down from the epoch, not towards zero.
             Case{"UTC0", -1, {1969, 12, 31, 23, 59, 59}, 0},
         }) {
        zone.Set(c.zone);
        const DateTime local = DateTime::FromUnixMicroseconds(c.micros);
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        ExpectFields(local, c.local);
        // A microsecond is ten ticks. The offset is asked for by UTC ticks here, and on the line
        // after next by the local time alone.
        const std::int64_t utcTicks = DateTime::UnixEpochTicks + c.micros * 10;
        EXPECT_EQ(DateTime::LocalUtcOffsetSeconds(utcTicks), c.offsetSeconds);
        EXPECT_EQ(local.UtcOffsetSeconds(), c.offsetSeconds) << "the offset found back from the local time";
    }
}

// 123,456 microseconds are 1,234,560 ticks. One microsecond before 1970 lies in the second before,
// so it leaves 10,000,000 - 10 = 9,999,990 and not a negative part.
TEST(DateTimeTest, MicrosecondsSurviveAsTicks) {
    TimeZoneOverride zone("MSK-3");
    const DateTime local = DateTime::FromUnixMicroseconds(kJune2024 + 123'456);
    EXPECT_EQ(local.TickOfSecond(), 1'234'560);
    EXPECT_EQ(DateTime::FromUnixMicroseconds(-1).TickOfSecond(), 9'999'990);
}

TEST(DateTimeTest, OffsetOfALocalTimeNearADaylightSavingChange) {
    TimeZoneOverride zone(kNewYork);
    // Clocks went forward at 2024-03-10T07:00:00Z (02:00 EST became 03:00 EDT).
    constexpr std::int64_t change = 1'710'054'000'000'000;
    // An hour before the change it is 01:00 local time, and at the change it is already 03:00. No
    // clock time occurs twice on this day, so the offset can be found from the local time without
    // doubt.
    for (std::int64_t hours : {-3, -2, -1, 0, 1, 2, 3}) {
        const std::int64_t micros = change + hours * kMicrosPerHour;
        const DateTime local = DateTime::FromUnixMicroseconds(micros);
        EXPECT_EQ(local.UtcOffsetSeconds(), hours < 0 ? -5 * 3600 : -4 * 3600)
            << hours << " h from the change";
    }
    // A UTC value has offset 0 even though the machine's zone is New York.
    EXPECT_EQ(DateTime(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc).UtcOffsetSeconds(), 0);
}

// The difference is taken from the ticks as they stand, without going through UTC, so a clock
// change between two local times would not be allowed for.
TEST(DateTimeTest, ComparisonAndSubtractionUseTheWallClockTicks) {
    const DateTime morning(2024, 5, 1, 8, 0, 0, DateTimeKind::Local);
    const DateTime evening(2024, 5, 1, 20, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(evening - morning, std::chrono::hours(12));
    EXPECT_EQ(morning - evening, -std::chrono::hours(12));
    // A TimeSpan of 1 is a single tick, 1e-7 s, so the subtraction must not round to anything
    // coarser.
    EXPECT_DOUBLE_EQ(std::chrono::duration<double>(evening - morning - engine::TimeSpan(1)).count(),
                     12 * 3600 - 1e-7);
    EXPECT_LT(morning, evening);
    EXPECT_GT(evening, morning);
    EXPECT_EQ(DateTime(morning.Ticks(), DateTimeKind::Unspecified), morning) << "kinds are not compared";
    EXPECT_GE(evening - DateTime(), std::chrono::hours(12)) << "the unset time is long before any other";
    EXPECT_EQ(DateTime(2024, 5, 2, 0, 0, 0) - DateTime(2024, 5, 1, 23, 59, 59), engine::TimeSpan(kSecond));
}
