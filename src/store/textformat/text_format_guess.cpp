#include "store/textformat/text_format_guess.h"

#include "metering/date_time_text.h"
#include "metering/money_text.h"

namespace dvx {

namespace {

// How well a format fits one text: not at all, it reads it, or it would have written it.
enum class Fit { none, reads, writes };

Fit MomentFit(const QString& text, const RegionalSettings& format) {
    const std::optional<DateTime> moment = ReadDateTimeText(text, format);
    if (!moment)
        return Fit::none;
    return DateTimeText(*moment, format) == text ? Fit::writes : Fit::reads;
}

Fit AmountFit(const QString& text, const RegionalSettings& format) {
    if (!format.currencySymbol.isEmpty() && !text.contains(format.currencySymbol))
        return Fit::none;
    const auto raw = ReadTenThousandths(DigitsAndDecimalSeparator(text, format), format);
    if (!raw)
        return Fit::none;
    const QString written = MoneyText(Currency::fromRaw(*raw), format);
    return written == text || written == text.trimmed() ? Fit::writes : Fit::reads;
}

// How many of the texts the format would have written just as they stand, and how many more
// it reads.
struct Score {
    qsizetype written = 0;
    qsizetype read = 0;

    auto operator<=>(const Score&) const = default;
};

Score ScoreOf(const WrittenTexts& texts, const RegionalSettings& format) {
    Score score;
    const auto count = [&score](Fit fit) {
        if (fit == Fit::writes)
            ++score.written;
        else if (fit == Fit::reads)
            ++score.read;
    };
    for (const QString& text : texts.moments)
        count(MomentFit(text, format));
    for (const QString& text : texts.amounts)
        count(AmountFit(text, format));
    return score;
}

} // namespace

std::optional<RegionalSettings> FormatOfTexts(const WrittenTexts& texts,
                                              const QList<RegionalSettings>& candidates) {
    const RegionalSettings* best = nullptr;
    Score bestScore;
    for (const RegionalSettings& candidate : candidates) {
        const Score score = ScoreOf(texts, candidate);
        if (score > bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    if (best == nullptr)
        return std::nullopt;
    return *best;
}

} // namespace dvx
