/*
 * Compares the library's date and time with the C library's, read just before and just after each
 * call. When the two readings show that midnight fell between them, the attempt is repeated, up to
 * three in all, so the moving clock does not fail a correct result.
 */
#include "diridodur/graphics/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace diridodur {
namespace {

// The precise clock, as the library reads it: std::time may lag it by a tick across a
// second's boundary.
tm local_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    tm t{};
#ifdef _WIN32
    localtime_s(&t, &now);
#else
    localtime_r(&now, &t);
#endif
    return t;
}

TEST(DateTime, DateIsTheCLibrarysLocalDate) {
    for (int attempt = 0; attempt < 3; ++attempt) {  // again if midnight falls in between
        const tm before = local_now();
        std::uint16_t day = 0, weekday = 0, month = 0, year = 0;
        get_date(day, weekday, month, year);
        const tm after = local_now();
        if (before.tm_yday != after.tm_yday) continue;
        EXPECT_EQ(day, before.tm_mday);
        EXPECT_EQ(weekday, before.tm_wday);
        // tm_mon counts from 0 and tm_year from 1900, so both are shifted to the library's 1-12
        // and full year.
        EXPECT_EQ(month, before.tm_mon + 1);
        EXPECT_EQ(year, before.tm_year + 1900);
        return;
    }
    FAIL() << "the date kept changing";
}

TEST(DateTime, TimeIsTheCLibrarysLocalTime) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const tm before = local_now();
        // The start values lie outside the valid ranges, so a field left unwritten fails the
        // checks below.
        std::uint16_t hour = 99, minute = 99, second = 99, ms = 9999;
        get_time(hour, minute, second, ms);
        const tm after = local_now();
        const int b = before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec;
        const int a = after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec;
        if (a < b) continue;  // midnight
        const int got = hour * 3600 + minute * 60 + second;
        EXPECT_GE(got, b);
        EXPECT_LE(got, a);
        EXPECT_LT(minute, 60);
        // Allows 60, which tm_sec may reach in a leap second.
        EXPECT_LT(second, 61);
        EXPECT_LT(ms, 1000);
        return;
    }
    FAIL() << "the time kept jumping back";
}

}  // namespace
}  // namespace diridodur
