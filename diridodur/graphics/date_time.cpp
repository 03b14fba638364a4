/*
 * Copies the platform's local time into the caller's 16-bit variables. Each function takes a
 * single snapshot, so the values of one call belong together, while a date and a time fetched by
 * separate calls may lie on either side of midnight.
 */
#include "diridodur/graphics/date_time.h"

#include "diridodur/platform/system/system.h"

namespace diridodur {

void get_date(std::uint16_t& day, std::uint16_t& day_of_week, std::uint16_t& month, std::uint16_t& year) {
    const platform::LocalTime t = platform::local_time();
    day = static_cast<std::uint16_t>(t.day);
    day_of_week = static_cast<std::uint16_t>(t.day_of_week);
    month = static_cast<std::uint16_t>(t.month);
    year = static_cast<std::uint16_t>(t.year);
}

void get_time(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second, std::uint16_t& millisecond) {
    const platform::LocalTime t = platform::local_time();
    hour = static_cast<std::uint16_t>(t.hour);
    minute = static_cast<std::uint16_t>(t.minute);
    second = static_cast<std::uint16_t>(t.second);
    millisecond = static_cast<std::uint16_t>(t.milliseconds);
}

}  // namespace diridodur
