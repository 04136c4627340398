/*
 * Pins two readings of the text in a page field. parsePageNumber is as lenient as std::stoi: it
 * skips leading blanks, takes a sign and stops at the first character that is no digit. Its table
 * of cases runs through two tests, against the written expectation and against std::stoi itself.
 * isExactPageNumber is the strict one and accepts digits alone, from 1 up to the largest int.
 */
#include "gui/form/PageNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct PageTextCase {
    std::string text;
    std::optional<int> expected;
};

class PageNumberParsing : public ::testing::TestWithParam<PageTextCase> {};

TEST_P(PageNumberParsing, ReadsTheTextAsStoiWithBaseTenDoes) {
    const PageTextCase& example = GetParam();
    EXPECT_EQ(gui::parsePageNumber(example.text), example.expected) << "text: \"" << example.text << "\"";
}

// std::stoi is the reference the page fields follow; this pins the table to
// it, so a wrong row in the table cannot go unnoticed.
TEST_P(PageNumberParsing, AgreesWithStoi) {
    const PageTextCase& example = GetParam();
    // Stays empty when std::stoi throws, which then matches the nullopt of parsePageNumber.
    std::optional<int> byStoi;
    try {
        byStoi = std::stoi(example.text, nullptr, 10);
    } catch (const std::logic_error&) {
        // invalid_argument and out_of_range: both mean "no number"
    }
    EXPECT_EQ(gui::parsePageNumber(example.text), byStoi) << "text: \"" << example.text << "\"";
}

// "0x10" gives 0 because base ten stops at the x. The numbers just past INT_MAX and INT_MIN are
// there for the int's own range, and the one of 23 digits overflows even a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Texts, PageNumberParsing,
    ::testing::Values(
        PageTextCase{"5", 5}, PageTextCase{"12", 12}, PageTextCase{"0", 0}, PageTextCase{"007", 7},
        PageTextCase{"7abc", 7}, PageTextCase{"12 34", 12}, PageTextCase{"3.9", 3}, PageTextCase{"8\n", 8},
        PageTextCase{"  \t\n\v\f\r42", 42}, PageTextCase{"-2", -2}, PageTextCase{"+4", 4}, PageTextCase{"-0", 0},
        PageTextCase{" -15x", -15}, PageTextCase{"2147483647", INT_MAX}, PageTextCase{"-2147483648", INT_MIN},
        PageTextCase{"", std::nullopt}, PageTextCase{"abc", std::nullopt}, PageTextCase{"   ", std::nullopt},
        PageTextCase{"-", std::nullopt}, PageTextCase{"+", std::nullopt}, PageTextCase{"+-5", std::nullopt},
        PageTextCase{"-+5", std::nullopt}, PageTextCase{"- 5", std::nullopt}, PageTextCase{"x7", std::nullopt},
        PageTextCase{"0x10", 0}, PageTextCase{"2147483648", std::nullopt},
        PageTextCase{"-2147483649", std::nullopt}, PageTextCase{"99999999999", std::nullopt},
        PageTextCase{"99999999999999999999999", std::nullopt}));

// Which texts the window marks: all but a plain page number.
TEST(ExactPageNumber, IsDigitsAloneFromOneUp) {
    for (const char* text : {"1", "12", "007", "2147483647"}) {
        EXPECT_TRUE(gui::isExactPageNumber(text)) << "text: \"" << text << "\"";
    }
    // Several of these still parse leniently, such as "+4" as 4 or "8\n" as 8; being readable does
    // not make a text exact. "0" is digits alone but below the first page.
    for (const char* text : {"", "0", "-2", "+4", " 4", "4 ", "8\n", "1-3", "6,11", "12abc", "8.5", "x", "abc",
                             "2147483648", "99999999999"}) {
        EXPECT_FALSE(gui::isExactPageNumber(text)) << "text: \"" << text << "\"";
    }
}

}  // namespace
