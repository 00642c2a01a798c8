// The duration, size and bit-rate texts, in English, with a localised
// decimal comma, and under a process locale that writes decimal commas.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "../Common/OutputTexts.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::UTF16to8;

// Expected texts for one input: english holds under the default localizer, comma while
// CommaSeparator is installed.
struct Row {
    enum Kind { kDuration, kSize, kBitRate } kind;
    double input;
    const char* english;
    const char* comma;
};

// A size moves to the next unit only past 1024: 8 gives 1024 B, while 9 is 1152 B, or 1.125 KB,
// cut to 1.12. Durations are cut too, so 2.999 gives 2.99, but bit rates are rounded to six
// significant digits. A bit rate of zero or less gives an empty text.
const Row kRows[] = {
    {Row::kDuration, 3725, "1 Hr, 2 Min, 5 Sec", "1 Hr, 2 Min, 5 Sec"},
    {Row::kDuration, 3600, "1 Hr, 0 Min, 0 Sec", "1 Hr, 0 Min, 0 Sec"},
    {Row::kDuration, 65, "1 Min, 5 Sec", "1 Min, 5 Sec"},
    {Row::kDuration, 60, "1 Min, 0 Sec", "1 Min, 0 Sec"},
    {Row::kDuration, 7, "7 Sec", "7 Sec"},
    {Row::kDuration, 59.99, "59.99 Sec", "59,99 Sec"},
    {Row::kDuration, 0, "0 Sec", "0 Sec"},
    {Row::kDuration, 12.25, "12.25 Sec", "12,25 Sec"},
    {Row::kDuration, 2.999, "2.99 Sec", "2,99 Sec"},
    {Row::kSize, 0, "0 B", "0 B"},
    {Row::kSize, 8, "1024 B", "1024 B"},
    {Row::kSize, 9, "1.12 KB", "1,12 KB"},
    {Row::kSize, 8192, "1024 KB", "1024 KB"},
    {Row::kSize, 12288, "1.5 MB", "1,5 MB"},
    {Row::kSize, 65000, "7.93 MB", "7,93 MB"},
    {Row::kSize, 12582912, "1.5 GB", "1,5 GB"},
    {Row::kBitRate, 12.5, "12.5 Mbps", "12,5 Mbps"},
    {Row::kBitRate, 1.5, "1.5 Mbps", "1,5 Mbps"},
    {Row::kBitRate, 0.1234567, "0.123457 Mbps", "0,123457 Mbps"},
    {Row::kBitRate, 0, "", ""},
    {Row::kBitRate, -1, "", ""},
};

std::string Text(const Row& row) {
    switch (row.kind) {
        case Row::kDuration: return UTF16to8(SharingCenter::FormatDurationText(float(row.input)));
        case Row::kSize: return UTF16to8(SharingCenter::FormatFileSizeText(float(row.input)));
        case Row::kBitRate: return UTF16to8(SharingCenter::FormatBitRateText(row.input));
    }
    return {};
}

class CommaSeparator final : public qelcore::config::Localizer {
public:
    qelcore::utility::PlatformString Localize(const char* text) override {
        // Only the separator lookup is answered here. Unit names still come from DefaultLocalize,
        // so the two columns differ in the decimal mark alone.
        if (std::string(text).find("/DecimalSeparator=") != std::string::npos) return u",";
        return qelcore::config::DefaultLocalize(text);
    }
};

// A stream under this locale writes 1024 as 1.024, so a formatter that followed the process locale
// would fail even on rows without decimals.
struct CommaNumbers final : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(OutputTexts, WorkedTableWithEitherSeparatorInAnyProcessLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers()));
    for (const bool processComma : {false, true}) {
        if (!processComma) std::locale::global(std::locale::classic());
        else std::locale::global(std::locale(std::locale::classic(), new CommaNumbers()));
        for (const Row& row : kRows) EXPECT_EQ(Text(row), row.english) << row.input << " process comma " << processComma;
        CommaSeparator comma;
        // The localizer is a local of this pass, so it has to be unset again before the pass ends
        // and destroys it.
        qelcore::config::Localizer::Set(&comma);
        for (const Row& row : kRows) EXPECT_EQ(Text(row), row.comma) << row.input << " process comma " << processComma;
        qelcore::config::Localizer::Set(nullptr);
    }
    // Failed EXPECTs do not leave the test, so a wrong row still lets the earlier locale come back
    // for later tests.
    std::locale::global(previous);
}

}  // namespace
