/*
 * Builds RegionalSettings from the C library's locale data. readMoney takes currency and number
 * formats from localeconv, and readDatesAndTimes takes patterns and calendar names from
 * nl_langinfo. A value the locale leaves empty, or marks as unset with CHAR_MAX, keeps the
 * struct's default. ofLocale switches only the calling thread to a named locale for the read, then
 * switches it back.
 */
#include "metering/regional_settings.h"

#include "metering/time_pattern.h"

#include <climits>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace dvx {

namespace {

QString localText(const char* text) {
    // A null pointer gives an empty text, which the callers take as keeping the default.
    return text ? QString::fromLocal8Bit(text) : QString();
}

QString langinfo(nl_item item) {
    return localText(nl_langinfo(item)).trimmed();
}

// The locale's names from `first` on; a name the locale lacks keeps the one given.
template <std::size_t N> void readNames(std::array<QString, N>& names, nl_item first) {
    for (std::size_t i = 0; i < N; ++i) {
        // Names of one kind are read as consecutive items counted from `first`.
        const QString name = langinfo(static_cast<nl_item>(first + static_cast<int>(i)));
        if (!name.isEmpty())
            names[i] = name;
    }
}

CalendarNames calendarNames() {
    CalendarNames names = CalendarNames::english();
    readNames(names.months, MON_1);
    readNames(names.abbreviatedMonths, ABMON_1);
    // The standalone forms start as copies, so a locale without alternative month names keeps the
    // regular ones.
    names.standaloneMonths = names.months;
    names.abbreviatedStandaloneMonths = names.abbreviatedMonths;
    readNames(names.standaloneMonths, ALTMON_1);
    readNames(names.abbreviatedStandaloneMonths, _NL_ABALTMON_1);
    readNames(names.weekdays, DAY_1);
    readNames(names.abbreviatedWeekdays, ABDAY_1);
    return names;
}

// Digit group sizes as the C library gives them: a size of CHAR_MAX groups no further.
QList<int> groupSizes(const char* grouping) {
    QList<int> sizes;
    for (const char* size = grouping; size && *size; ++size)
        sizes.append(*size == CHAR_MAX ? 0 : *size);
    return sizes;
}

void readMoney(RegionalSettings& settings) {
    const lconv* conv = std::localeconv();
    settings.currencySymbol = localText(conv->currency_symbol);
    if (conv->p_cs_precedes != CHAR_MAX)
        settings.symbolPrecedes = conv->p_cs_precedes != 0;
    if (conv->p_sep_by_space != CHAR_MAX)
        settings.symbolSeparatedBySpace = conv->p_sep_by_space != 0;
    // An unset negative format takes the positive one; the separation becomes 1 or 0 from the
    // positive space flag.
    settings.negativeSymbolPrecedes =
        conv->n_cs_precedes == CHAR_MAX ? settings.symbolPrecedes : conv->n_cs_precedes != 0;
    settings.negativeSeparation = conv->n_sep_by_space == CHAR_MAX
                                      ? (settings.symbolSeparatedBySpace ? 1 : 0)
                                      : conv->n_sep_by_space;
    if (conv->n_sign_posn != CHAR_MAX)
        settings.negativeSignPosition = conv->n_sign_posn;
    if (const QString sign = localText(conv->negative_sign); !sign.isEmpty())
        settings.negativeSign = sign;
    settings.thousandSeparator = localText(conv->mon_thousands_sep);
    settings.grouping = groupSizes(conv->mon_grouping);
    QString decimal = localText(conv->mon_decimal_point);
    // When the monetary decimal point is empty, the numeric one is used; when both are empty, the
    // default "." stays.
    if (decimal.isEmpty())
        decimal = localText(conv->decimal_point);
    if (!decimal.isEmpty())
        settings.decimalSeparator = decimal;
}

void readDatesAndTimes(RegionalSettings& settings) {
    // The patterns are turned into the plain form the struct requires: a four-digit year, and
    // always seconds.
    settings.shortDateFormat = PlainDatePattern(localText(nl_langinfo(D_FMT)));
    settings.longTimeFormat =
        PlainTimePattern(localText(nl_langinfo(T_FMT)), localText(nl_langinfo(T_FMT_AMPM)));
    // Without two words that tell them apart, 12-hour times are written with AM and PM.
    const QString am = langinfo(AM_STR);
    const QString pm = langinfo(PM_STR);
    // AM and PM texts that differ only in case could not tell times apart, so the defaults are
    // kept.
    if (!am.isEmpty() && !pm.isEmpty() && am.compare(pm, Qt::CaseInsensitive) != 0) {
        settings.amText = am;
        settings.pmText = pm;
    }
    settings.names = calendarNames();
}

} // namespace

RegionalSettings RegionalSettings::fromProcessLocale() {
    RegionalSettings settings;
    readMoney(settings);
    readDatesAndTimes(settings);
    return settings;
}

std::optional<RegionalSettings> RegionalSettings::ofLocale(const QByteArray& name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name.constData(), nullptr);
    if (!locale)
        return std::nullopt;
    // uselocale affects only this thread, so fromProcessLocale reads the named locale; the
    // previous locale is restored before the named one is freed, since a locale still in use must
    // not be freed.
    const locale_t previous = uselocale(locale);
    const RegionalSettings settings = fromProcessLocale();
    uselocale(previous);
    freelocale(locale);
    return settings;
}

RegionalSettings RegionalSettings::british() {
    RegionalSettings settings;
    // The other fields' defaults are already the British form.
    settings.currencySymbol = QStringLiteral("£");
    settings.thousandSeparator = QStringLiteral(",");
    return settings;
}

} // namespace dvx
