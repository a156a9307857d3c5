/*
 * Orders record names so that names made only of decimal digits come first, by value, with the
 * shorter text first between equal values. All other names follow in case-insensitive text order.
 * RecordOrder sorts indexes rather than the names themselves, and FreeRecordName picks a number
 * that no record has.
 */
#include "store/sessionlog/record_names.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>

namespace dvx {

namespace {

// The value of a name made of decimal digits only; nothing for any other name.
std::optional<qulonglong> numberOf(const QString& name) {
    // Names over 18 digits are not numbers here, so every value fits in qulonglong, since eighteen
    // nines is below 2^64.
    if (name.isEmpty() || name.size() > 18)
        return std::nullopt;
    for (QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return name.toULongLong();
}

// Whether a name goes before another, given their numbers.
bool nameBefore(const QString& a, std::optional<qulonglong> na, const QString& b,
                std::optional<qulonglong> nb) {
    if (na && nb && *na != *nb)
        return *na < *nb;
    if (na && nb) // "7" before "07"
        return a.size() < b.size();
    // Exactly one of the two is a number, and it goes first, so "9" comes before "abc".
    if (na || nb)
        return na.has_value();
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

bool RecordNameBefore(const QString& a, const QString& b) {
    return nameBefore(a, numberOf(a), b, numberOf(b));
}

bool RecordNameBefore(QByteArrayView a, QByteArrayView b) {
    // Names of a few ASCII digits, as nearly every record's is, are told apart without a
    // string of their own.
    const auto number = [](QByteArrayView name) -> std::optional<qulonglong> {
        if (name.isEmpty() || name.size() > 18)
            return std::nullopt;
        qulonglong value = 0;
        for (const char c : name) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + qulonglong(c - '0');
        }
        return value;
    };
    const std::optional<qulonglong> na = number(a);
    const std::optional<qulonglong> nb = number(b);
    if (na && nb)
        return *na != *nb ? *na < *nb : a.size() < b.size(); // "7" before "07"
    return RecordNameBefore(QString::fromUtf8(a), QString::fromUtf8(b));
}

QList<qsizetype> RecordOrder(const QStringList& names) {
    QList<std::optional<qulonglong>> numbers;
    numbers.reserve(names.size());
    for (const QString& name : names)
        numbers.append(numberOf(name));
    QList<qsizetype> order(names.size());
    // Each name's number is worked out once, and stable_sort keeps the indexes of names that
    // compare equal in their given order.
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return nameBefore(names[a], numbers[a], names[b], numbers[b]);
    });
    return order;
}

QStringList InRecordOrder(QStringList names) {
    QStringList ordered;
    ordered.reserve(names.size());
    for (const qsizetype at : RecordOrder(names))
        ordered.append(std::move(names[at]));
    return ordered;
}

QString FreeRecordName(const QStringList& existing) {
    const QSet<QString> taken(existing.begin(), existing.end());
    // The search starts at the count: with "0", "1" and "3", the count 3 is taken, so the name is
    // "4".
    qsizetype number = existing.size();
    while (taken.contains(QString::number(number)))
        ++number;
    return QString::number(number);
}

} // namespace dvx
