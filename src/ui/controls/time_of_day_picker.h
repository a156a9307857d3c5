#pragma once

#ifndef Q_MOC_RUN // the standard library's headers are beyond the meta-object compiler
#include "metering/regional_settings.h"
#endif

#include <QAbstractSpinBox>
#include <QTime>

namespace dvx {

// A time-of-day picker that shows the program's own long time text for the locale: the digits,
// AM/PM words and literal text the program writes and reads back, wide enough for them. The up
// and down arrows (keys, wheel or buttons) step the field under the cursor, hour, minute, second
// or AM/PM word, wrapping round. A typed text is taken as soon as it reads as a time in any form
// a user of the locale types (typed_time.h). A text that does not stays as typed when editing
// ends, in red, with a message naming the form expected: the time is never changed behind the
// user's back, and the settings are not saved with it.
class TimeOfDayPicker final : public QAbstractSpinBox {
    Q_OBJECT

public:
    TimeOfDayPicker(const RegionalSettings& rs, QWidget* parent = nullptr);

    QTime time() const { return time_; }
    // The time as it stands in the box; fails with the refusal's message while the box holds a
    // text that is no time.
    QTime typedTime() const;
    // The message for the text typed, while it is no time; empty otherwise.
    QString refusal() const { return refusal_; }
    void setTime(const QTime& time);
    // The text shown for a time.
    QString textFor(const QTime& time) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void timeChanged(const QTime& time);
    // Editing ended on a text that is no time; the message says what form is expected.
    void refused(const QString& message);
    // The text that was refused gave way to a time; `message` is the refusal taken back.
    void refusalWithdrawn(const QString& message);

protected:
    StepEnabled stepEnabled() const override;

private:
    void takeTypedText(const QString& text);
    void showTime();
    void finishEditing();
    void setRefusal(const QString& message);
    // The index of the piece the cursor is in, or the nearest field to it.
    qsizetype fieldAtCursor() const;

    RegionalSettings regional_;
    QTime time_{0, 0};
    QString refusal_;
};

} // namespace dvx
