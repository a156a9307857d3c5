// Set Changes: each box written in its stored form, the reload that brings the boxes back to
// their canonical texts, the stop at a box that cannot be converted, and the logon entry.
#include "support/main_window_test.h"

#include "ui/controls/time_of_day_picker.h"

#include "store/settings/store_keys.h"
#include "ui/floating/frm_float.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

namespace dvx {
namespace {

// Every test starts from a configured store that loaded without any message box, so every box
// counted later comes from the test itself.
class SetChangesTest : public MainWindowTest {
protected:
    void SetUp() override {
        seedConfiguredStore();
        run([this] { window.LoadSettings(); });
        ASSERT_EQ(dialogs.shown().size(), 0);
    }
    // Clicks the button as a user would; the tests that expect an error call btnSetChangesClick
    // directly inside expectError instead.
    void setChanges() { window.btnSetChanges->click(); }
    std::optional<RegValue> product(const char* name) const {
        return hive.value(kProductKey, QString::fromLatin1(name));
    }
    std::optional<RegValue> alarm(const char* name) const {
        return hive.value(kAlarmsKey, QString::fromLatin1(name));
    }
};

// Rates are stored as whole thousandths: "0.0126" rounds to 13 and is shown as £0.013, and "£
// 1,234.5" is read despite its sign, space and separator as 1234500.
TEST_F(SetChangesTest, RateBoxesRoundTripThroughThousandths) {
    const struct {
        const char* typed;
        std::int32_t stored;
        const char* shown;
    } cases[] = {
        {"£0.050", 50, "£0.050"},
        {"0.05", 50, "£0.050"},
        {"£ 1,234.5", 1234500, "£1,234.500"},
        {"0.0126", 13, "£0.013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window.edtMinimumCallCharge->setText(QString::fromUtf8(c.typed));
        setChanges();
        EXPECT_EQ(product("MinCallCharge"), RegValue::ofDword(c.stored));
        EXPECT_EQ(window.edtMinimumCallCharge->text(), QString::fromUtf8(c.shown));
        // The meter's raw Currency is the stored thousandths times ten, so 50 becomes raw 500.
        EXPECT_EQ(window.meter().tariff().minimumCharge,
                  Currency::fromRaw(std::int64_t(c.stored) * 10));
    }
    EXPECT_EQ(dialogs.shown().size(), 0);
}

// The store keeps each cost limit exactly as typed, while the box is reloaded with its money form.
TEST_F(SetChangesTest, ACostLimitIsStoredAsTypedAndShownAsMoney) {
    window.edtSessionCostAlarm->setText(QStringLiteral("2.5"));
    window.edtTotalCostAlarm->setText(QStringLiteral("£ 40"));
    setChanges();
    EXPECT_EQ(alarm("SessionCostAlarm"), RegValue::ofString(QStringLiteral("2.5")));
    EXPECT_EQ(alarm("TotalCostAlarm"), RegValue::ofString(QStringLiteral("£ 40")));
    EXPECT_EQ(window.edtSessionCostAlarm->text(), "£2.50");
    EXPECT_EQ(window.edtTotalCostAlarm->text(), "£40.00");
    EXPECT_EQ(window.meter().alarmLimits().sessionCost, Currency::fromRaw(25000));
}

// The box drops each non-digit as it is typed, so "1a2" keeps "12" and "-5 min" keeps "5"; an
// empty box stores 0, and eleven nines are stored as 0, after which the box shows "0".
TEST_F(SetChangesTest, TimeLimitBoxesTakeOnlyDigitsAndStoreWholeMinutes) {
    const struct {
        const char* typed;
        const char* kept;
        std::int32_t stored;
    } cases[] = {
        {"1a2", "12", 12}, {"", "", 0}, {"-5 min", "5", 5}, {"99999999999", "99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window.edtSessionTimeAlarm->clear();
        // The characters are typed with keyClicks rather than set with setText, so that each one
        // passes through the digit filter.
        QTest::keyClicks(window.edtSessionTimeAlarm, QString::fromUtf8(c.typed));
        EXPECT_EQ(window.edtSessionTimeAlarm->text(), QString::fromUtf8(c.kept));
        setChanges();
        EXPECT_EQ(alarm("SessionTimeAlarm"), RegValue::ofDword(c.stored));
        EXPECT_EQ(window.edtSessionTimeAlarm->text(), QString::number(c.stored));
    }
}

TEST_F(SetChangesTest, TheDigitFilterKeepsTheCursorAfterTheDigitsTypedBeforeIt) {
    // The x is dropped and the 2 goes in at the cursor after the 1, which gives "125" with the
    // cursor just after the 2.
    window.edtTotalTimeAlarm->setText(QStringLiteral("15"));
    window.edtTotalTimeAlarm->setCursorPosition(1);
    QTest::keyClicks(window.edtTotalTimeAlarm, QStringLiteral("x2"));
    EXPECT_EQ(window.edtTotalTimeAlarm->text(), "125");
    EXPECT_EQ(window.edtTotalTimeAlarm->cursorPosition(), 2);
}

TEST_F(SetChangesTest, TimesPositionAndDescriptionsAreWrittenAndLoadedBack) {
    window.DTPOffPeakStart->setTime(QTime(19, 30));
    window.DTPOffPeakEnd->setTime(QTime(7, 0));
    // The seconds are kept: 06:15:30 is written, and the tariff's weekend end carries them as
    // well.
    window.DTPWeekendEnd->setTime(QTime(6, 15, 30));
    window.DTPWeekendStart->setTime(QTime(16, 0));
    window.frmFloat->move(40, 60);
    window.cbPromptForDescription->setChecked(true);
    window.edtDefaultEntryDescription->setText(QStringLiteral("Home ISP"));
    setChanges();
    EXPECT_EQ(product("OffPeakStart"), RegValue::ofString(QStringLiteral("19:30:00")));
    EXPECT_EQ(product("OffPeakEnd"), RegValue::ofString(QStringLiteral("07:00:00")));
    EXPECT_EQ(product("WeekendEnd"), RegValue::ofString(QStringLiteral("06:15:30")));
    EXPECT_EQ(product("WeekendStart"), RegValue::ofString(QStringLiteral("16:00:00")));
    EXPECT_EQ(product("FloatLeft"), RegValue::ofDword(40));
    EXPECT_EQ(product("FloatTop"), RegValue::ofDword(60));
    EXPECT_EQ(product("PromptForDescription"), RegValue::ofDword(1));
    EXPECT_EQ(product("DefaultDescription"), RegValue::ofString(QStringLiteral("Home ISP")));
    EXPECT_EQ(window.meter().tariff().weekendEnd, encodeTime(6, 15, 30));
    EXPECT_TRUE(window.settings().PromptForDescription);
    EXPECT_EQ(window.settings().DefaultDescription, "Home ISP");
    EXPECT_EQ(window.frmFloat->pos(), QPoint(40, 60));
}

TEST_F(SetChangesTest, TheLogonEntryFollowsTheCheckBox) {
    window.cbAutoStart->setChecked(true);
    setChanges();
    // While the box is checked, the run list holds the path of the running program.
    EXPECT_EQ(runList.entry, QCoreApplication::applicationFilePath());
    EXPECT_EQ(product("AutoRun"), RegValue::ofDword(1));
    EXPECT_TRUE(window.cbAutoStart->isChecked());
    window.cbAutoStart->setChecked(false);
    setChanges();
    EXPECT_FALSE(runList.entry.has_value());
    EXPECT_EQ(product("AutoRun"), RegValue::ofDword(0));
    // The second uncheck still makes a removal call, which brings the count to two, and with no
    // entry left it shows no box.
    setChanges(); // already absent: nothing is reported
    EXPECT_EQ(runList.removals, 2);
    EXPECT_EQ(dialogs.shown().size(), 0);
}

// The settings before the box are written, the rest are not, and nothing is reloaded.
TEST_F(SetChangesTest, ABoxThatCannotBeConvertedStopsTheSaveThere) {
    // Each case names a box, the text typed into it, the error expected, the last value written
    // before the box (nullptr skips that check) and the first value not written.
    const struct {
        QLineEdit* TfrmMain::*box;
        const char* typed;
        const char* error;
        const char* lastWritten;
        const char* firstNotWritten;
    } cases[] = {
        {&TfrmMain::edtPeakPerSecond, "", "'' is not a valid floating point value",
         "OffPeakPerSecond", "PeakPerSecond"},
        {&TfrmMain::edtMinimumCallCharge, "1.2.3", "'1.2.3' is not a valid floating point value",
         nullptr, "MinCallCharge"},
        {&TfrmMain::edtSessionCostAlarm, "£2..5", "'2..5' is not a valid floating point value",
         "SessionTimeAlarm", "SessionCostAlarm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The store key is removed first, so any value present afterwards is one that this save
        // wrote.
        hive.seed(QStringLiteral("[-HKEY_LOCAL_MACHINE\\Software\\Ostravane]\n"));
        QLineEdit* box = window.*(c.box);
        const QString canonical = box->text();
        box->setText(QString::fromUtf8(c.typed));
        window.edtOffPeakPerSecond->setText(QStringLiteral("£0.011"));
        expectError(QString::fromUtf8(c.error), [this] { window.btnSetChangesClick(); });
        // Only the session cost limit lives under the alarms key; the values for the other two
        // boxes are under the product key.
        const QString key = c.box == &TfrmMain::edtSessionCostAlarm ? kAlarmsKey : kProductKey;
        if (c.lastWritten) {
            EXPECT_TRUE(hive.value(key, QString::fromLatin1(c.lastWritten)).has_value());
        }
        EXPECT_FALSE(hive.value(key, QString::fromLatin1(c.firstNotWritten)).has_value());
        // DefaultDescription is missing in every case, so it is not written before any of these
        // boxes.
        EXPECT_FALSE(product("DefaultDescription").has_value());
        EXPECT_EQ(window.edtOffPeakPerSecond->text(), "£0.011"); // not reloaded
        // The canonical text is put back, so the next case stops at its own box and not at this
        // one.
        box->setText(canonical);
    }
}

// A picker holding a text that is no time stops the save at the tariff times, with the message
// that names the form expected; the time it showed before is not saved in its place.
TEST_F(SetChangesTest, APickerHoldingNoTimeStopsTheSaveAtTheTimes) {
    hive.seed(QStringLiteral("[-HKEY_LOCAL_MACHINE\\Software\\Ostravane]\n"));
    // The picker's inner line editor is reached directly, so that a text that is no time can be
    // typed into it.
    auto* editor = window.DTPWeekendEnd->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7:3x"));
    // editingFinished is emitted by hand to end the edit, and the picker then keeps showing the
    // typed text instead of its earlier time.
    emit window.DTPWeekendEnd->editingFinished();
    EXPECT_EQ(window.DTPWeekendEnd->text(), "7:3x");
    expectError(QStringLiteral("'7:3x' is not a valid time: type it as 18:30:00, or as 18:30"),
                [this] { window.btnSetChangesClick(); });
    // The rates are written before the tariff times, and the description only after them.
    EXPECT_TRUE(product("WeekendPerSecond").has_value());
    EXPECT_FALSE(product("WeekendEnd").has_value());
    EXPECT_FALSE(product("DefaultDescription").has_value());
}

// A cost limit that could never be read back would stop every later start; it is refused
// before it is stored, and the next start comes up cleanly.
TEST_F(SetChangesTest, AMalformedCostLimitIsRefusedSoTheNextStartStillLoads) {
    window.edtTotalCostAlarm->setText(QStringLiteral("5..0"));
    expectError(QStringLiteral("'5..0' is not a valid floating point value"),
                [this] { window.btnSetChangesClick(); });
    EXPECT_FALSE(alarm("TotalCostAlarm").has_value());
    run([this] { window.LoadSettings(); });
    // The load adds no box to the one already counted from the refused save, which shows that the
    // store still loads.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// A store whose tariff time is broken stops every load; Set Changes writes the pickers' times
// and loads cleanly again.
TEST_F(SetChangesTest, SetChangesRecoversAStoreWithABrokenTariffTime) {
    // Overwrites OffPeakEnd in the loaded store with a text that is no time.
    hive.seed(test::ProductSeed(QStringLiteral("\"OffPeakEnd\"=\"noon\"\n")));
    expectError(QStringLiteral("'noon' is not a valid time"), [this] { window.LoadSettings(); });
    // The pickers still hold the times from the set-up load, so the save writes 08:00:00 over
    // "noon"; the one box counted is the load's error.
    setChanges();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(product("OffPeakEnd"), RegValue::ofString(QStringLiteral("08:00:00")));
}

} // namespace
} // namespace dvx
