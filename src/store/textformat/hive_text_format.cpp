#include "store/textformat/hive_text_format.h"

#include "store/sessionlog/session_log_store.h"
#include "store/settings/store_keys.h"
#include "store/textformat/recorded_text_format.h"
#include "store/textformat/text_format_guess.h"

namespace dvx {

namespace {

// Enough records, from both ends of the log, for a day above 12 to turn up in all but the
// shortest logs, without reading a long log whole.
constexpr qsizetype kSampledAtEachEnd = 200;

void AddRecordTexts(WrittenTexts& texts, const SessionRecord& record) {
    texts.moments << record.sessionStart << record.sessionStop;
    texts.amounts << record.callCharges;
}

// The records at both ends of the log, by the names the program gives them ("0" up to one less
// than their count), without listing a long log's names; empty when some of those names are
// not there, as in a log whose records were named otherwise.
QList<SessionRecord> RecordsAtBothEnds(const SessionLogStore& log) {
    const qsizetype count = log.RecordCount();
    QList<SessionRecord> records;
    for (qsizetype i = 0; i < count; ++i) {
        if (i == kSampledAtEachEnd && count > 2 * kSampledAtEachEnd)
            i = count - kSampledAtEachEnd;
        const SessionRecord record = log.ReadSessionRecord(QString::number(i));
        if (record == SessionRecord())
            return {};
        records.append(record);
    }
    return records;
}

WrittenTexts SampleTexts(const Registry& registry) {
    WrittenTexts texts;
    QString text;
    if (!registry.ReadRegString(kProductKey, QStringLiteral("TotalCallCharges"), text, false) &&
        !text.isEmpty())
        texts.amounts << text;
    text.clear();
    if (!registry.ReadRegString(kProductKey, QStringLiteral("LastResetDate"), text, false) &&
        !text.isEmpty())
        texts.moments << text;
    const SessionLogStore log(registry);
    QList<SessionRecord> records = RecordsAtBothEnds(log);
    if (records.isEmpty()) {
        const QStringList names = log.SessionRecordNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i == kSampledAtEachEnd && names.size() > 2 * kSampledAtEachEnd)
                i = names.size() - kSampledAtEachEnd;
            records.append(log.ReadSessionRecord(names[i]));
        }
    }
    for (const SessionRecord& record : records)
        AddRecordTexts(texts, record);
    texts.moments.removeAll(QString());
    texts.amounts.removeAll(QString());
    return texts;
}

QList<RegionalSettings> Candidates(const RegionalSettings& local) {
    QList<RegionalSettings> candidates{local};
    for (const QByteArray& name : CommonLocales()) {
        if (const auto format = RegionalSettings::ofLocale(name))
            candidates.append(*format);
    }
    return candidates;
}

} // namespace

const QByteArrayList& CommonLocales() {
    static const QByteArrayList names = {
        "en_GB.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8",
        "nl_NL.UTF-8", "pt_PT.UTF-8", "pt_BR.UTF-8", "en_IE.UTF-8", "en_AU.UTF-8", "en_CA.UTF-8",
        "en_NZ.UTF-8", "en_ZA.UTF-8", "en_IN.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8", "fr_BE.UTF-8",
        "fr_CA.UTF-8", "fr_CH.UTF-8", "sv_SE.UTF-8", "da_DK.UTF-8", "nb_NO.UTF-8", "fi_FI.UTF-8",
        "pl_PL.UTF-8", "cs_CZ.UTF-8", "hu_HU.UTF-8", "el_GR.UTF-8", "tr_TR.UTF-8", "ru_RU.UTF-8",
        "uk_UA.UTF-8", "he_IL.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8", "hi_IN.UTF-8", "ja_JP.UTF-8",
        "zh_CN.UTF-8", "ko_KR.UTF-8", "C.UTF-8",
    };
    return names;
}

RegionalSettings HiveTextFormat(const Registry& registry, const RegionalSettings& local) {
    if (const auto recorded = ReadRecordedTextFormat(registry))
        return *recorded;
    const WrittenTexts texts = SampleTexts(registry);
    if (const auto fitting = FormatOfTexts(texts, Candidates(local)))
        return *fitting;
    return local;
}

void KeepTextFormat(const Registry& registry, const RegionalSettings& format) {
    // A hive that cannot take it now (busy, read-only) records it at a later start.
    if (!ReadRecordedTextFormat(registry))
        (void)RecordTextFormat(registry, format);
}

} // namespace dvx
