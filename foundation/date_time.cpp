#include "foundation/date_time.h"

#include <algorithm>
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
  // A parse of a few lines is over in microseconds: the seconds get as many
  // decimals as their first digit that is not 0 needs, so that neither the
  // time nor the rate comes out empty or as a division by 0.
  const double seconds = std::max(std::chrono::duration<double>(elapsed).count(), 1e-9);
  int decimals = 2;
  double half_step = 0.005;  // seconds below it round to 0 at `decimals`
  while (decimals < 9 && seconds < half_step) {
    ++decimals;
    half_step /= 10;
  }
  return Fixed(seconds, decimals) + "\xC2\xB0" + Fixed(std::round(static_cast<double>(count) / seconds), 0);
}

std::string StopTimerRatio(TTimer& timer, std::int64_t count) {
  if (!timer) return std::string();
  const auto elapsed = std::chrono::steady_clock::now() - *timer;
  timer.reset();
  return FormatTimerRatio(elapsed, count);
}

}  // namespace foundation
