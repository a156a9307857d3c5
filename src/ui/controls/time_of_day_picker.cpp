/*
 * Holds a time of day in `time_` and mirrors it in the line edit as the locale's long time text.
 * Each user edit goes through takeTypedText, which adopts the text's time as soon as it reads as
 * one but leaves the text as typed. When editing ends, finishEditing either rewrites a readable
 * text in the locale's form or sets a refusal. setRefusal keeps the message, the red text colour,
 * the tooltip and the accessible description together. A step finds the written field nearest the
 * cursor, moves `time_` by that field and selects the field again, so repeated steps keep working
 * on it.
 */
#include "ui/controls/time_of_day_picker.h"

#include "base/conversion_error.h"
#include "metering/time_pattern.h"
#include "metering/typed_time.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolTip>

namespace dvx {

namespace {

// Times whose every digit is wide, before and after noon: the picker is wide enough for them.
const QTime kWidestTimes[] = {QTime(10, 58, 58), QTime(22, 58, 58), QTime(8, 8, 8),
                              QTime(20, 8, 8)};

// Only these pieces hold part of the time; literal text and any other piece return false, so
// fieldAtCursor never picks them.
bool isField(PatternField field) {
    switch (field) {
    case PatternField::Hour:
    case PatternField::Hour12:
    case PatternField::Minute:
    case PatternField::Second:
    case PatternField::Marker:
    case PatternField::LowerMarker:
        return true;
    default:
        return false;
    }
}

// Minutes and seconds wrap round within their hour and minute; the hour and the AM/PM word move
// the time round the day.
QTime stepped(const QTime& time, PatternField field, int steps) {
    // Adding `size` before the second remainder keeps a negative C++ remainder in range: minute 58
    // + 3 gives 1, and minute 0 - 1 gives (-1 + 60) % 60 = 59.
    const auto wrap = [](int value, int steps, int size) {
        return ((value + steps) % size + size) % size;
    };
    switch (field) {
    case PatternField::Hour:
    case PatternField::Hour12:
        // addSecs wraps round midnight, so 23:30 one hour up is 00:30.
        return time.addSecs(3600LL * steps);
    case PatternField::Minute:
        return QTime(time.hour(), wrap(time.minute(), steps, 60), time.second());
    case PatternField::Second:
        return QTime(time.hour(), time.minute(), wrap(time.second(), steps, 60));
    case PatternField::Marker:
    case PatternField::LowerMarker:
        // Twelve hours flips AM and PM and keeps the clock reading: 09:15 becomes 21:15.
        return time.addSecs(12LL * 3600 * steps);
    default:
        return time;
    }
}

} // namespace

TimeOfDayPicker::TimeOfDayPicker(const RegionalSettings& rs, QWidget* parent)
    : QAbstractSpinBox(parent), regional_(rs) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // textEdited fires only for the user's edits and not for setText, so showTime's rewrite is
    // never read back here.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TimeOfDayPicker::takeTypedText);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TimeOfDayPicker::finishEditing);
    showTime();
}

QTime TimeOfDayPicker::typedTime() const {
    // Reads the box's text rather than `time_`, which keeps the last readable time while the text
    // is unreadable.
    const std::optional<QTime> read = ReadTypedTime(lineEdit()->text(), regional_);
    if (!read)
        throw ConversionError(TypedTimeRefusal(lineEdit()->text(), regional_));
    return *read;
}

// A time typed is shown again in the locale's own form; a text that is no time stays as typed.
void TimeOfDayPicker::finishEditing() {
    const QString typed = lineEdit()->text();
    if (ReadTypedTime(typed, regional_)) {
        // The refusal is cleared before the rewrite, so the text goes back to its normal colour.
        setRefusal({});
        showTime();
        return;
    }
    setRefusal(TypedTimeRefusal(typed, regional_));
    emit refused(refusal_);
}

void TimeOfDayPicker::setRefusal(const QString& message) {
    // Returning on an unchanged message keeps the tooltip from showing again and stops an
    // empty-to-empty change from emitting a withdrawal.
    if (message == refusal_)
        return;
    // Kept so that the withdrawal signal can name the refusal it takes back.
    const QString withdrawn = refusal_;
    refusal_ = message;
    setAccessibleDescription(message);
    QPalette shown = palette();
    shown.setColor(QPalette::Text, message.isEmpty()
                                       ? QApplication::palette(this).color(QPalette::Text)
                                       : QColor(Qt::red));
    setPalette(shown);
    if (!message.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    else
        emit refusalWithdrawn(withdrawn);
}

QString TimeOfDayPicker::textFor(const QTime& time) const {
    return formatTimePattern(regional_.longTimeFormat, time, regional_);
}

void TimeOfDayPicker::setTime(const QTime& time) {
    if (!time.isValid())
        return;
    // Milliseconds are dropped, so 10:00:00.500 counts as the same time as 10:00:00 and emits no
    // change.
    const QTime whole(time.hour(), time.minute(), time.second());
    const bool changed = whole != time_;
    time_ = whole;
    // Setting a time always clears any refusal, so the new time's text replaces a refused text.
    setRefusal({});
    showTime();
    if (changed)
        emit timeChanged(time_);
}

void TimeOfDayPicker::showTime() {
    const QString text = textFor(time_);
    // Skipping an identical setText leaves the cursor and selection where the user put them.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void TimeOfDayPicker::takeTypedText(const QString& text) {
    const std::optional<QTime> read = ReadTypedTime(text, regional_);
    // A readable text clears the refusal even when its time is unchanged; the text itself stays in
    // the user's form until editing ends.
    if (read)
        setRefusal({});
    if (!read || *read == time_)
        return;
    time_ = *read;
    emit timeChanged(time_);
}

QValidator::State TimeOfDayPicker::validate(QString& input, int&) const {
    // Never Invalid: every keystroke is let through, and an unreadable text is only Intermediate.
    return ReadTypedTime(input, regional_) ? QValidator::Acceptable : QValidator::Intermediate;
}

// A text that is no time is left as typed: editing's end says so.
void TimeOfDayPicker::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TimeOfDayPicker::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    // Both directions stay enabled, because every field wraps.
    return StepUpEnabled | StepDownEnabled;
}

qsizetype TimeOfDayPicker::fieldAtCursor() const {
    const QList<WrittenPiece> pieces =
        timePatternPieces(regional_.longTimeFormat, time_, regional_);
    const QLineEdit* edit = lineEdit();
    // A selection counts from its start, since stepBy leaves the stepped field selected.
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    qsizetype nearest = -1;
    qsizetype distance = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const WrittenPiece& piece = pieces[i];
        if (!isField(piece.field))
            continue;
        const qsizetype end = piece.start + piece.length;
        // The distance is 0 inside a piece or at its edges. In "10:58:58 PM" with the cursor at 9,
        // the seconds piece (6 to 8) is 1 away and the marker (9 to 11) is 0 away, so the marker
        // wins. On a tie, the earlier piece is kept.
        const qsizetype away = cursor < piece.start ? piece.start - cursor
                               : cursor > end       ? cursor - end
                                                    : 0;
        if (nearest < 0 || away < distance) {
            nearest = i;
            distance = away;
        }
    }
    return nearest;
}

void TimeOfDayPicker::stepBy(int steps) {
    // Takes the box's text first, so the step starts from what the box holds.
    takeTypedText(lineEdit()->text());
    const qsizetype index = fieldAtCursor();
    if (index < 0)
        return;
    const PatternField field =
        timePatternPieces(regional_.longTimeFormat, time_, regional_)[index].field;
    setTime(stepped(time_, field, steps));
    // The pieces are written again for the new time, because its text can differ in length, for
    // example an hour of 9 becoming 10.
    const WrittenPiece piece = timePatternPieces(regional_.longTimeFormat, time_, regional_)[index];
    lineEdit()->setSelection(int(piece.start), int(piece.length));
}

// As a spin box measures itself, over the widest texts of the locale.
QSize TimeOfDayPicker::sizeHint() const {
    // Makes sure the font and style are final before the text is measured.
    ensurePolished();
    int widest = 0;
    for (const QTime& time : kWidestTimes)
        widest = qMax(widest, fontMetrics().horizontalAdvance(textFor(time)));
    // The editor keeps two pixels beside its text and one for the cursor.
    const int editorRoom = 2 * 2 + 1;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize inside(widest + editorRoom, lineEdit()->sizeHint().height());
    // The style adds the frame and the arrow buttons around the editor's room.
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, inside, this);
}

QSize TimeOfDayPicker::minimumSizeHint() const {
    // The minimum equals the hint, so the picker never gets too narrow for the widest time.
    return sizeHint();
}

} // namespace dvx
