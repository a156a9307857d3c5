// Times as users of each locale type them into a time picker: every form they use is read as the
// time they mean, and anything else is refused, never read as some other time.
#include "metering/typed_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace dvx {
namespace {

struct TypedCase {
    const char* typed;
    QTime meant; // invalid: refused
};

struct LocaleTyping {
    const char* locale;
    std::vector<TypedCase> cases;
};

// A default-constructed QTime is invalid, so it marks the cases that must be refused.
const QTime kRefused;

// The accepted forms include 12-hour times with the locale's AM/PM word before or after the time,
// the locale's own digits, full-width digits and separators, and directional embedding marks
// around the text. Every locale listed also accepts a 24-hour time with a colon. Hours or minutes
// out of range, a 24-hour value with an AM/PM word, a missing minute and an extra field are
// refused.
const LocaleTyping kTyping[] = {
    {"en_GB.UTF-8",
     {{"7:30 pm", QTime(19, 30)},
      {"7:30pm", QTime(19, 30)},
      {"7:30 PM", QTime(19, 30)},
      {"19:30", QTime(19, 30)},
      {"19:30:15", QTime(19, 30, 15)},
      {"07:30", QTime(7, 30)},
      {"7.30", QTime(7, 30)},
      {"12:00 am", QTime(0, 0)},
      {"12:00 pm", QTime(12, 0)},
      {"0:05", QTime(0, 5)},
      {"7:3x", kRefused},
      {"x7", kRefused},
      {"25:00", kRefused},
      {"13:00 pm", kRefused},
      {"0:30 am", kRefused},
      {"7:60", kRefused},
      {"730", kRefused},
      {"7", kRefused},
      {"1:2:3:4", kRefused},
      {"", kRefused}}},
    {"en_US.UTF-8",
     {{"7:30 PM", QTime(19, 30)},
      {"07:30:00 AM", QTime(7, 30)},
      {"19:30", QTime(19, 30)},
      {"7:30", QTime(7, 30)},
      {"19:30 PM", kRefused}}},
    {"de_DE.UTF-8",
     {{"18:30:00", QTime(18, 30)}, {"18.30", QTime(18, 30)}, {"6:30 pm", QTime(18, 30)}}},
    {"ar_EG.UTF-8",
     {{"07:30:00 م", QTime(19, 30)},
      {"7:30 م", QTime(19, 30)},
      {"ص 7:30", QTime(7, 30)},
      {"٧:٣٠ م", QTime(19, 30)},
      {"19:30", QTime(19, 30)},
      {"\u202b07:30 م\u202c", QTime(19, 30)},
      {"7:30 س", kRefused}}},
    {"ps_AF.UTF-8",
     {{"19:30:00", QTime(19, 30)},
      {"7:30 غ.و.", QTime(19, 30)},
      {"7:30 غ.م.", QTime(7, 30)},
      {"۱۹:۳۰", QTime(19, 30)}}},
    {"fa_IR.UTF-8", {{"۱۸:۳۰:۰۰", QTime(18, 30)}, {"18:30", QTime(18, 30)}}},
    {"my_MM.UTF-8",
     {{"၇:၃၀ ညနေ", QTime(19, 30)}, {"7:30 နံနက်", QTime(7, 30)}, {"19:30", QTime(19, 30)}}},
    {"hi_IN.UTF-8",
     {{"7:30 अपराह्न", QTime(19, 30)},
      {"07:30:00 पूर्वाह्न", QTime(7, 30)},
      {"०७:३०", QTime(7, 30)},
      {"19:30", QTime(19, 30)}}},
    {"ja_JP.UTF-8",
     {{"19時30分15秒", QTime(19, 30, 15)},
      {"7時30分", QTime(7, 30)},
      {"午後7時30分", QTime(19, 30)},
      {"１９：３０", QTime(19, 30)},
      {"19:30", QTime(19, 30)},
      {"7時半", kRefused}}},
};

TEST(TypedTimeTest, EachLocalesTypedFormsAreReadOrRefused) {
    for (const LocaleTyping& typing : kTyping) {
        // ofLocale gives no value when the system lacks the locale; the test then records a
        // failure for that locale and goes on to the next one.
        const std::optional<RegionalSettings> rs = RegionalSettings::ofLocale(typing.locale);
        if (!rs) {
            ADD_FAILURE() << typing.locale << " is missing: install locales-all";
            continue;
        }
        for (const TypedCase& c : typing.cases) {
            SCOPED_TRACE(std::string(typing.locale) + ": \"" + c.typed + "\"");
            const std::optional<QTime> read = ReadTypedTime(QString::fromUtf8(c.typed), *rs);
            if (c.meant.isValid()) {
                // If nothing was read, the ASSERT ends the test here, before *read is
                // dereferenced.
                ASSERT_TRUE(read.has_value());
                EXPECT_EQ(*read, c.meant);
            } else {
                // The message is evaluated only when the assertion fails, that is when a time was
                // read, so read is never dereferenced while empty.
                EXPECT_FALSE(read.has_value()) << read->toString().toStdString();
            }
        }
    }
}

// The refusal names the form expected in the locale's own writing; a right-to-left text set
// into it stays one piece.
TEST(TypedTimeTest, TheRefusalNamesTheFormExpected) {
    // The example is 18:30:00 in the locale's own time form, followed by 18:30.
    EXPECT_EQ(TypedTimeRefusal(QStringLiteral("7:3x"), RegionalSettings::british()),
              QStringLiteral("'7:3x' is not a valid time: type it as 18:30:00, or as 18:30"));
    const std::optional<RegionalSettings> arabic = RegionalSettings::ofLocale("ar_EG.UTF-8");
    if (!arabic)
        GTEST_SKIP() << "ar_EG is missing: install locales-all";
    // The Arabic form is wrapped in the Unicode first-strong isolate and pop-directional isolate
    // marks, so it keeps its order inside the English sentence.
    EXPECT_EQ(TypedTimeRefusal(QStringLiteral("7:3x"), *arabic),
              QStringLiteral("'7:3x' is not a valid time: type it as \u206806:30:00 م\u2069, or as "
                             "18:30"));
}

} // namespace
} // namespace dvx
