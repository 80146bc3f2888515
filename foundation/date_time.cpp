#include "foundation/date_time.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace foundation {

std::string DateTimeStamp(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &tm);
  return buf;
}

std::string DateTimeStamp() { return DateTimeStamp(std::chrono::system_clock::now()); }

void StartTimer(TTimer& timer) { timer = std::chrono::steady_clock::now(); }

namespace {
// Fixed notation, independent of the locale.
std::string Fixed(double value, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string FormatSeconds(std::chrono::nanoseconds elapsed) {
  return Fixed(std::chrono::duration<double>(elapsed).count(), 2);
}

std::string StopTimer(TTimer& timer) {
  if (!timer) return std::string();
  const auto elapsed = std::chrono::steady_clock::now() - *timer;
  timer.reset();
  return FormatSeconds(elapsed);
}

void StopTimer(TTimer& timer, std::string& text) { text = StopTimer(timer); }

std::string FormatTimerRatio(std::chrono::nanoseconds elapsed, std::int64_t count) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  if (ms < 1) return std::string();
  const double seconds = std::chrono::duration<double>(elapsed).count();
  return FormatSeconds(elapsed) + "\xC2\xB0" + Fixed(std::round(static_cast<double>(count) / seconds), 0);
}

std::string StopTimerRatio(TTimer& timer, std::int64_t count) {
  if (!timer) return std::string();
  const auto elapsed = std::chrono::steady_clock::now() - *timer;
  timer.reset();
  return FormatTimerRatio(elapsed, count);
}

}  // namespace foundation
