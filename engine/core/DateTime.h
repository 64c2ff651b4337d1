#pragma once
// A calendar date and time: ticks of 100 ns since 0001-01-01T00:00:00 and whether the value is local
// time, UTC or neither. The engine never reads the clock; the local time comes from the app.
#include <chrono>
#include <cstdint>

namespace engine {

enum class DateTimeKind { Unspecified, Local, Utc };

// A span between two date-times, in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // 0001-01-01T00:00:00, Unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range for a field outside the calendar (years 1 to 9999).
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range outside 0 .. MaxTicks.
    DateTime(std::int64_t ticks, DateTimeKind kind);

    // The local time, in the machine's time zone, of an instant given in microseconds since
    // 1970-01-01T00:00:00Z.
    static DateTime FromUnixMicroseconds(std::int64_t microseconds);
    // The local time of an instant given in UTC ticks.
    static DateTime LocalFromUniversalTicks(std::int64_t utcTicks);
    // The machine's offset from UTC, in seconds, at an instant given in UTC ticks.
    static std::int64_t LocalUtcOffsetSeconds(std::int64_t utcTicks);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
    int Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
    int Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }
    // The part of a second, in ticks (0 .. 9 999 999).
    std::int64_t TickOfSecond() const { return ticks_ % TicksPerSecond; }

    // Offset from UTC in seconds: the machine's at this local time for Local, 0 for Utc. Unspecified
    // values are taken as local time, so they get the machine's offset too.
    std::int64_t UtcOffsetSeconds() const;

    // Comparison and subtraction look at the ticks only, whatever the kinds, so "12 hours since" is
    // plain wall-clock arithmetic.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
