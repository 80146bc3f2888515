#pragma once
// Date stamps and elapsed-time measurers.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace foundation {

// "yyyymmdd_hhmmss" in local time, each part with leading zeros.
std::string DateTimeStamp(std::chrono::system_clock::time_point time);
std::string DateTimeStamp();  // now

// A running time measurer; empty when none is running.
using TTimer = std::optional<std::chrono::steady_clock::time_point>;

void StartTimer(TTimer& timer);
// The elapsed seconds with two decimals ("." always); clears the timer. ""
// when the timer was not running.
std::string StopTimer(TTimer& timer);
void StopTimer(TTimer& timer, std::string& text);
// Seconds with two decimals, or with as many more as show a time below
// 0.005 seconds (0.0004), "°" (U+00B0) and count per second without
// decimals. Clears the timer; "" when it was not running.
std::string StopTimerRatio(TTimer& timer, std::int64_t count);
// The same from a measured duration (for tests).
std::string FormatTimerRatio(std::chrono::nanoseconds elapsed, std::int64_t count);
std::string FormatSeconds(std::chrono::nanoseconds elapsed);

}  // namespace foundation
