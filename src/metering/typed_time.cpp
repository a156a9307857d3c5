#include "metering/typed_time.h"

#include "metering/digit_value.h"
#include "metering/isolated_text.h"
#include "metering/time_pattern.h"

#include <QList>
#include <array>

namespace dvx {

namespace {

// Direction marks and isolates that a locale's texts carry, or a paste brings along, are not
// part of what was typed.
QString withoutFormatCharacters(QStringView text) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Format)
            plain.append(c);
    }
    return plain.trimmed();
}

// Takes an AM/PM word off either end of the text: 0 for AM, 1 for PM, -1 for none.
int takeMarker(QString& text, const RegionalSettings& rs) {
    const std::array<std::pair<QString, int>, 4> words{{{rs.amText.trimmed(), 0},
                                                        {rs.pmText.trimmed(), 1},
                                                        {QStringLiteral("am"), 0},
                                                        {QStringLiteral("pm"), 1}}};
    qsizetype longest = 0;
    int marker = -1;
    bool atStart = false;
    for (const auto& [word, value] : words) {
        if (word.isEmpty() || word.size() <= longest)
            continue;
        const bool starts = text.startsWith(word, Qt::CaseInsensitive);
        if (starts || text.endsWith(word, Qt::CaseInsensitive)) {
            longest = word.size();
            marker = value;
            atStart = starts;
        }
    }
    if (marker >= 0)
        text = (atStart ? text.mid(longest) : text.chopped(longest)).trimmed();
    return marker;
}

// The characters that may stand between, before or after the numbers: the usual separators (the
// full-width colon too) and whatever literal text the locale's own time form holds ("時", "kl.").
QString separatorsOf(const RegionalSettings& rs) {
    QString separators = QStringLiteral(":.\uff1a");
    const QString pattern = rs.longTimeFormat;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%')) {
            ++i;
            continue;
        }
        if (!pattern.at(i).isSpace())
            separators.append(pattern.at(i));
    }
    return separators;
}

// The runs of digits of the text, each read as a number; nothing when anything but blanks and
// separators stands around them, or a run has more than two digits.
std::optional<QList<int>> numbersOf(const QString& text, const QString& separators) {
    QList<int> numbers;
    qsizetype digits = 0;
    for (const QChar c : text) {
        if (c.isDigit()) {
            if (digits == 0)
                numbers.append(0);
            if (++digits > 2)
                return std::nullopt;
            numbers.last() = numbers.last() * 10 + digitValueOf(c);
        } else if (c.isSpace() || separators.contains(c)) {
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

std::optional<QTime> timeOf(const QList<int>& numbers, int marker) {
    if (numbers.size() < 2 || numbers.size() > 3)
        return std::nullopt;
    int hour = numbers[0];
    if (marker >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (marker == 1 ? 12 : 0);
    }
    const int minute = numbers[1];
    const int second = numbers.size() == 3 ? numbers[2] : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

} // namespace

std::optional<QTime> ReadTypedTime(QStringView text, const RegionalSettings& rs) {
    QString typed = withoutFormatCharacters(text);
    if (const std::optional<QTime> own = parseTimePattern(rs.longTimeFormat, typed, rs))
        return own;
    const int marker = takeMarker(typed, rs);
    const std::optional<QList<int>> numbers = numbersOf(typed, separatorsOf(rs));
    if (!numbers)
        return std::nullopt;
    return timeOf(*numbers, marker);
}

QString TypedTimeRefusal(const QString& typed, const RegionalSettings& rs) {
    return QStringLiteral("'%1' is not a valid time: type it as %2, or as %3")
        .arg(IsolatedWhereMixed(typed),
             IsolatedWhereMixed(formatTimePattern(rs.longTimeFormat, QTime(18, 30), rs)),
             QStringLiteral("18:30"));
}

} // namespace dvx
