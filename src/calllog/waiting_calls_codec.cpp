// The file's form: a JSON object with the list of calls and the list of dropped calls' starts.
// A call is read only when it is whole: a call without its start, stop, seconds, charge or kind
// of connection would be recorded as a call of nothing on 30/12/1899.
#include "calllog/waiting_calls_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <optional>

namespace dvx {

namespace {

// The charge is written as the text of its raw integer rather than as a JSON number, which is a
// double, so ChargeOf reads back exactly the same value. "record" is empty for a new call;
// FromJson depends on that to tell a call from an answer.
QJsonObject ToJson(const WaitingCall& call) {
    const FinishedSession& session = call.session;
    return {{"start", session.start},     {"stop", session.stop},
            {"seconds", session.seconds}, {"charge", QString::number(session.charge.raw())},
            {"priced", session.priced},   {"connection", session.connectionName},
            {"number", session.number},   {"description", call.description},
            {"record", call.recordKey}};
}

bool IsText(const QJsonObject& object, const char* name) {
    return object.value(name).isString();
}

bool IsTextOrAbsent(const QJsonObject& object, const char* name) {
    return !object.contains(name) || object.value(name).isString();
}

// A missing charge, or one that is not text, becomes an empty string whose toLongLong fails, so
// nothing is returned. For example, "1250" becomes Currency::fromRaw(1250).
std::optional<Currency> ChargeOf(const QJsonObject& object) {
    bool ok = false;
    const qlonglong raw = object.value("charge").toString().toLongLong(&ok);
    return ok ? std::optional(Currency::fromRaw(raw)) : std::nullopt;
}

// A description given after its call was recorded: the record's key and the text.
std::optional<WaitingCall> AnswerFromJson(const QJsonObject& object) {
    // FromJson has already checked that "record" is non-empty text, so here only the description
    // must be text.
    if (!IsText(object, "description"))
        return std::nullopt;
    WaitingCall call;
    call.description = object.value("description").toString();
    call.recordKey = object.value("record").toString();
    return call;
}

std::optional<WaitingCall> CallFromJson(const QJsonObject& object) {
    const double start = object.value("start").toDouble(-1);
    const double stop = object.value("stop").toDouble(-1);
    const double seconds = object.value("seconds").toDouble(-1);
    const std::optional<Currency> charge = ChargeOf(object);
    // A NaN start or stop fails these comparisons. An infinite start forces stop to be infinite
    // too, which isfinite refuses.
    const bool moments = start > 0 && stop >= start && std::isfinite(stop);
    // Seconds must be a whole number that fits an int32: 90.5 and 3e9 are both refused.
    const bool wholeSeconds = seconds >= 0 && seconds == std::floor(seconds) &&
                              seconds <= std::numeric_limits<std::int32_t>::max();
    // "priced" may be left out; toBool(true) below then takes it as priced.
    const bool priced = !object.contains("priced") || object.value("priced").isBool();
    if (!moments || !wholeSeconds || !charge || !priced || !IsText(object, "connection") ||
        !IsTextOrAbsent(object, "number") || !IsTextOrAbsent(object, "description"))
        return std::nullopt;
    WaitingCall call;
    call.session = {.start = start,
                    .stop = stop,
                    .seconds = std::int32_t(seconds),
                    .charge = *charge,
                    .connectionName = object.value("connection").toString(),
                    .number = object.value("number").toString(),
                    .priced = object.value("priced").toBool(true)};
    call.description = object.value("description").toString();
    return call;
}

// A missing or empty "record" means a whole call; any other text means an answer to a call already
// recorded. A non-text record is refused.
std::optional<WaitingCall> FromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (!IsTextOrAbsent(object, "record"))
        return std::nullopt;
    return object.value("record").toString().isEmpty() ? CallFromJson(object)
                                                       : AnswerFromJson(object);
}

// The list of calls of a damaged file, each call's own text, up to where the damage begins.
QList<QByteArray> CallTextsBeforeDamage(const QByteArray& bytes) {
    // The scan starts at the first '[' after the first "calls" key. It keeps track of being inside
    // a string, and of a backslash before a quote, so braces in text are not counted. Each
    // top-level {…} is taken once its brace closes, and an object cut off midway is dropped. For
    // {"calls":[{"a":1},{"b" it gives one text, {"a":1}. It stops at the list's own ']' or at a
    // stray '}'.
    QList<QByteArray> texts;
    const qsizetype key = bytes.indexOf("\"calls\"");
    const qsizetype list = key < 0 ? -1 : bytes.indexOf('[', key);
    if (list < 0)
        return texts;
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    qsizetype begin = 0;
    for (qsizetype at = list + 1; at < bytes.size(); ++at) {
        const char c = bytes.at(at);
        if (escaped) {
            escaped = false;
        } else if (inText) {
            escaped = c == '\\';
            inText = c != '"';
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' && depth++ == 0) {
            begin = at;
        } else if (c == '}' && --depth == 0) {
            texts.append(bytes.mid(begin, at - begin + 1));
        } else if ((c == ']' && depth == 0) || depth < 0) {
            break;
        }
    }
    return texts;
}

// A damaged file gives the whole calls before the damage; what follows is not read.
DecodedWaitingCalls DecodeDamaged(const QByteArray& bytes) {
    // Only calls are recovered, so droppedCallStarts stays empty and readable stays false. A
    // refused entry is named by its place among all the texts: with two taken and none refused,
    // the next refusal is "call 3".
    DecodedWaitingCalls decoded;
    for (const QByteArray& text : CallTextsBeforeDamage(bytes)) {
        // A text that does not parse gives an empty object, which CallFromJson refuses because its
        // start is missing.
        const QJsonDocument call = QJsonDocument::fromJson(text);
        if (const std::optional<WaitingCall> whole = FromJson(call.object()); whole)
            decoded.waiting.calls.append(*whole);
        else
            decoded.refused.append(QStringLiteral("call %1").arg(decoded.waiting.calls.size() +
                                                                 decoded.refused.size() + 1));
    }
    return decoded;
}

} // namespace

// Both lists are always written, even when empty.
QByteArray EncodeWaitingCalls(const WaitingCalls& waiting) {
    QJsonArray calls;
    for (const WaitingCall& call : waiting.calls)
        calls.append(ToJson(call));
    QJsonArray dropped;
    for (const DateTime start : waiting.droppedCallStarts)
        dropped.append(start);
    return QJsonDocument(QJsonObject{{"calls", calls}, {"droppedCallStarts", dropped}}).toJson();
}

DecodedWaitingCalls DecodeWaitingCalls(const QByteArray& bytes) {
    DecodedWaitingCalls decoded;
    // On bad syntax, a non-object, or a list key that holds something other than an array, the
    // bytes go to the damaged path. A list that is left out counts as empty.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject object = document.object();
    const QJsonValue calls = object.value("calls");
    const QJsonValue dropped = object.value("droppedCallStarts");
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !(calls.isArray() || calls.isUndefined()) || !(dropped.isArray() || dropped.isUndefined()))
        return DecodeDamaged(bytes);
    // The file counts as readable even when some entries are refused; refused entries are named by
    // their 1-based place, such as "call 2".
    decoded.readable = true;
    const QJsonArray callList = calls.toArray();
    for (qsizetype at = 0; at < callList.size(); ++at) {
        if (const std::optional<WaitingCall> call = FromJson(callList.at(at)))
            decoded.waiting.calls.append(*call);
        else
            decoded.refused.append(QStringLiteral("call %1").arg(at + 1));
    }
    const QJsonArray droppedList = dropped.toArray();
    for (qsizetype at = 0; at < droppedList.size(); ++at) {
        // A dropped start must be a positive number; anything else reads as -1 and is refused.
        if (const double start = droppedList.at(at).toDouble(-1); start > 0)
            decoded.waiting.droppedCallStarts.append(start);
        else
            decoded.refused.append(QStringLiteral("dropped call %1").arg(at + 1));
    }
    return decoded;
}

} // namespace dvx
