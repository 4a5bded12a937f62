// The first-run date as stored: "yyyy.MMMM.dd" with Polish month names.

#include "core/settings/polish_date.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

using namespace std::chrono;

TEST(PolishDateTest, EveryDayOfALeapYearReadsBackAsWritten) {
    // Counting in sys_days lets one day be added without regard to month ends. Both ends are
    // included, so 366 dates are tried, with 29 February and each month name among them.
    for (sys_days d = year{2024} / January / 1; d <= sys_days{year{2024} / December / 31};
         d += days{1}) {
        year_month_day date{d};
        auto text = PolishDate::Format(date);
        ASSERT_EQ(PolishDate::Parse(text), date) << text;
    }
}

TEST(PolishDateTest, WritesTheGenitiveMonthWithTwoDigitDays) {
    // "marca" is the genitive of "marzec", and the day is padded to two digits, 7 becoming "07".
    EXPECT_EQ(PolishDate::Format(year{2024} / March / 7), "2024.marca.07");
    EXPECT_EQ(PolishDate::Format(year{2031} / October / 31), "2031.października.31");
}

TEST(PolishDateTest, ReadsTheNominativeMonthToo) {
    // Reading accepts more than writing produces: "2024.marzec.07" reads as 7 March, and
    // formatting that date gives "2024.marca.07". Stored text may therefore change its form when
    // it is rewritten.
    EXPECT_EQ(PolishDate::Parse("2024.marzec.07"), year{2024} / March / 7);
    EXPECT_EQ(PolishDate::Parse("2023.grudzień.24"), year{2023} / December / 24);
}

class BadDateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadDateTest, DoesNotRead) {
    EXPECT_EQ(PolishDate::Parse(GetParam()), std::nullopt);
}

// The texts break one rule each: missing or extra parts, a wrong number of digits, a wrong
// separator, trailing characters, or a month in English, with a capital or without its accent.
// "+024" has the right width but a sign in place of a digit. "2023.lutego.29" has the right form,
// but 2023 is not a leap year.
INSTANTIATE_TEST_SUITE_P(Texts, BadDateTest,
                         ::testing::Values("", "2024", "2024.marca", "2024.marca.7", "24.marca.07",
                                           "2024.march.07", "2024.Marca.07", "2024.pazdziernika.01",
                                           "2024.lutego.30", "2023.lutego.29", "2024-marca-07",
                                           "2024.marca.07 ", "2024.marca.0x", "+024.marca.07",
                                           "2024..07", "2024.marca.07.01"));

} // namespace
} // namespace wm::test
