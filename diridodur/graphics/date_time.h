#pragma once
// The local date and time.

#include <cstdint>

namespace diridodur {

// Day of the month 1-31, day of the week 0-6 from Sunday, month 1-12, full year.
void get_date(std::uint16_t& day, std::uint16_t& day_of_week, std::uint16_t& month, std::uint16_t& year);

// Hour 0-23, minute, second, millisecond 0-999.
void get_time(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second, std::uint16_t& millisecond);

}  // namespace diridodur
