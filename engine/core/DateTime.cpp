/*
 * Converts between calendar dates and ticks of 100 nanoseconds counted from 0001-01-01, and gets
 * the local offset from localtime_r. The ticks hold the wall-clock time of their kind, so Year,
 * Month and Day need no time zone, while UtcOffsetSeconds has to search for the matching instant.
 * The constructors here throw std::out_of_range for values outside the calendar.
 */
#include "engine/core/DateTime.h"

#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

struct CivilDate {
    int year, month, day;
};

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;  // years are positive here
    const std::int64_t yearOfEra = y - era * 400;
    // Months run from March as 0, and the fraction gives the days before each one: for July, month
    // 4, (153 * 4 + 2) / 5 = 122, the days of March to June.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The algorithm counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146'097 + dayOfEra - 306;
}

// The inverse of DaysFromCivil: day 59 becomes 365 in the count from March, which is year 1, day 0
// of that year, so 0001-03-01.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097;
    // The leap days are taken out first, so that dividing by 365 gives the right year within the
    // 400-year era.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) {
    // 1900 is not a leap year, 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void Require(bool condition, const char* what) {
    if (!condition) throw std::out_of_range(std::string("DateTime: ") + what + " out of range");
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Rounds down where plain division rounds towards zero: -1 / 10 gives -1, not 0.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    Require(year >= 1 && year <= 9999, "year");
    Require(month >= 1 && month <= 12, "month");
    // The month has to be checked before this, as DaysInMonth uses it as an index.
    Require(day >= 1 && day <= DaysInMonth(year, month), "day");
    Require(hour >= 0 && hour < 24, "hour");
    Require(minute >= 0 && minute < 60, "minute");
    Require(second >= 0 && second < 60, "second");
    ticks_ =
        DaysFromCivil(year, month, day) * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    Require(ticks >= 0 && ticks <= MaxTicks, "ticks");
}

DateTime DateTime::FromUnixMicroseconds(std::int64_t microseconds) {
    return LocalFromUniversalTicks(UnixEpochTicks + microseconds * 10);
}

DateTime DateTime::LocalFromUniversalTicks(std::int64_t utcTicks) {
    // The range check applies to the shifted ticks, so an instant close to either end can throw
    // once the offset is added.
    return DateTime(utcTicks + LocalUtcOffsetSeconds(utcTicks) * TicksPerSecond, DateTimeKind::Local);
}

std::int64_t DateTime::LocalUtcOffsetSeconds(std::int64_t utcTicks) {
    // Rounding down puts a fraction of a second before 1970 in the second it belongs to.
    const auto seconds = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TicksPerSecond));
    std::tm local{};
    // A time that cannot be converted counts as having no offset.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}

std::int64_t DateTime::UtcOffsetSeconds() const {
    if (kind_ == DateTimeKind::Utc) return 0;
    // Find the instant whose local time is this one: guess with the offset at the wall-clock value
    // taken as UTC, then correct once with the offset at the guessed instant (near a change of
    // daylight saving time the first guess can be an hour off).
    const std::int64_t guess = LocalUtcOffsetSeconds(ticks_);
    const std::int64_t corrected = LocalUtcOffsetSeconds(ticks_ - guess * TicksPerSecond);
    // A wall-clock time skipped by the change has no instant, and the check fails: when +1 hour
    // becomes +2 at 01:00 UTC, 02:30 guesses +2, corrects to +1, and +1 leads back to +2, so the
    // guess is returned.
    return LocalUtcOffsetSeconds(ticks_ - corrected * TicksPerSecond) == corrected ? corrected : guess;
}

}  // namespace engine
