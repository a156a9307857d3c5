/*
 * Creates controls at fixed pixel places inside a parent, and grows or moves them where the fonts
 * in use need more room than those places give. Each maker creates its widget as a child of the
 * parent, sets its object name, spoken name and hint, and returns it. ColumnBeside moves a column
 * of boxes right when the widest of their labels needs it. LabelBeside then shifts each label left
 * so that it ends before its box, but no further left than the controls already on its row.
 * BoxWidthFor asks the style how wide a line edit must be to show the widest sample text.
 */
#include "ui/controls/placed_controls.h"

#include "ui/controls/time_of_day_picker.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace dvx {

namespace {

constexpr QSize kPictureButtonSize(67, 52);
constexpr QSize kTimePickerSize(91, 21);
constexpr int kLabelGap = 3;

} // namespace

// For example, "&Name :" loses its "&", is trimmed, loses its colon and becomes "Name ", and the
// final trim gives "Name".
QString SpokenName(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint, const QPixmap& picture, QPoint at) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAccessibleName(SpokenName(caption));
    button->setToolTip(hint);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setGeometry(QRect(at, kPictureButtonSize));
    return button;
}

QLabel* PlacedLabel(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->move(at);
    // adjustSize keeps the position and sets the size from the text, and LabelBeside reads that
    // size.
    label->adjustSize();
    return label;
}

namespace {

// The right edge of the controls left of `place` on its row, or -1 when there are none.
int leftNeighboursEdge(const QWidget* parent, const QRect& place, const QWidget* self) {
    // A control counts when its vertical span overlaps that of the place and it ends before the
    // place's left edge; top-level windows and the label itself are skipped.
    int edge = -1;
    for (const QObject* child : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget == nullptr || widget == self || widget->isWindow())
            continue;
        const QRect other = widget->geometry();
        const bool sameRow = other.top() <= place.bottom() && other.bottom() >= place.top();
        if (sameRow && other.right() < place.left())
            edge = qMax(edge, other.right());
    }
    return edge;
}

} // namespace

QLabel* LabelBeside(QWidget* parent, const QString& text, QPoint at, QWidget* box) {
    QLabel* label = PlacedLabel(parent, text, at);
    label->setBuddy(box);
    // QRect::right is the last pixel inside the rectangle, so +1 gives the first free pixel. For
    // example, a neighbour ending at 49 gives 53, and a box at 120 gives 117; an 80-wide label at
    // 50 ends at 130 and moves to max(53, 37) = 53.
    const int left = leftNeighboursEdge(parent, label->geometry(), label) + 1 + kLabelGap;
    const int right = box->x() - kLabelGap;
    if (label->x() + label->width() > right)
        label->move(qMax(qMax(0, left), right - label->width()), at.y());
    return label;
}

int ColumnBeside(const QWidget* parent, int labelsLeft, const QStringList& labels, int placedAt) {
    int widest = 0;
    // TextShowMnemonic measures each caption without its "&", as it is drawn.
    for (const QString& label : labels)
        widest = qMax(widest, parent->fontMetrics().size(Qt::TextShowMnemonic, label).width());
    // For example, labels starting at 10 whose widest is 90 put the column at max(placedAt, 103).
    return qMax(placedAt, labelsLeft + widest + kLabelGap);
}

int BoxWidthFor(const QLineEdit* box, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(text));
    QStyleOptionFrame option;
    option.initFrom(box);
    // The frame width is taken from the style, so the size below includes the frame that a real
    // line edit draws.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QMargins margins = box->textMargins();
    // The line edit keeps two pixels beside its text and one for the cursor.
    const QSize inside(widest + margins.left() + margins.right() + 2 * 2 + 1, box->height());
    // Only the width of the style's answer is used; the box's height is passed to make the size
    // complete.
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, box).width();
}

void WidenForTexts(QLineEdit* box, const QStringList& texts) {
    box->resize(qMax(box->width(), BoxWidthFor(box, texts)), box->height());
}

QLineEdit* PlacedBox(QWidget* parent, const QString& name, const QString& spokenName,
                     const QRect& geometry, const QString& hint) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Every text starts at the box's left edge, as the window reads: a right-to-left amount
    // pushed against the right edge would lose the stroke of its first letter there.
    box->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    box->setAccessibleName(spokenName);
    box->setToolTip(hint);
    box->setGeometry(geometry);
    return box;
}

QLineEdit* ShowingBox(QWidget* parent, const QString& name, const QString& spokenName,
                      const QRect& geometry) {
    QLineEdit* box = PlacedBox(parent, name, spokenName, geometry);
    box->setReadOnly(true);
    return box;
}

TimeOfDayPicker* TimePicker(QWidget* parent, const QString& name, const QString& spokenName,
                            QPoint at, const QString& hint, const RegionalSettings& rs) {
    auto* picker = new TimeOfDayPicker(rs, parent);
    picker->setObjectName(name);
    picker->setAccessibleName(spokenName);
    picker->setToolTip(hint);
    picker->setGeometry(QRect(at, kTimePickerSize));
    // The picker grows only when the locale's time texts need more than 91 pixels, and its height
    // stays at 21.
    if (picker->sizeHint().width() > kTimePickerSize.width())
        picker->resize(picker->sizeHint().width(), kTimePickerSize.height());
    return picker;
}

QCheckBox* PlacedCheckBox(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAccessibleName(SpokenName(caption));
    box->setGeometry(geometry);
    // Wide enough for the whole caption in the font used here.
    if (box->sizeHint().width() > geometry.width())
        box->resize(box->sizeHint().width(), geometry.height());
    return box;
}

QFrame* EtchedLine(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setGeometry(geometry);
    auto* line = new QFrame(frame);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The outer frame draws nothing itself, so only the 2-pixel sunken line in its bottom two rows
    // shows.
    line->setGeometry(0, geometry.height() - 2, geometry.width(), 2);
    return frame;
}

QWidget* PlainPanel(QWidget* parent, const QRect& geometry) {
    auto* panel = new QWidget(parent);
    panel->setGeometry(geometry);
    return panel;
}

} // namespace dvx
