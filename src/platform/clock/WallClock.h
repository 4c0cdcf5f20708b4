#pragma once

// Calendar time of day, read through an interface so that time stamps (the log's, the script
// stopwatch's) can be fixed in tests.
namespace platform {

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual CalendarTime LocalNow() = 0;
    virtual CalendarTime UtcNow() = 0;
};

// The system's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    CalendarTime LocalNow() override;
    CalendarTime UtcNow() override;
};

// Answers what it was given; for tests.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(const CalendarTime& local = {}, const CalendarTime& utc = {}) : local(local), utc(utc) {}
    CalendarTime LocalNow() override { return local; }
    CalendarTime UtcNow() override { return utc; }

    CalendarTime local;
    CalendarTime utc;
};

// The program-wide clock: the system's unless replaced. SetWallClock(nullptr) restores it; the
// caller keeps a replacement alive while it is installed.
WallClock& GetWallClock();
void SetWallClock(WallClock* clock);

}  // namespace platform
