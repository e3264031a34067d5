#include "ui/controls.h"

#include "foundation/common/formats.h"
#include "ui/colors.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>

namespace karvon {

QLabel* MakeLabel(const QString& text, const QString& name) {
    auto* label = Make<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

TextView::TextView(const QString& text) : QPlainTextEdit(text) {
    setReadOnly(true);
}

QMimeData* TextView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(WithoutWordJoiners(textCursor().selection().toPlainText()));
    return data;
}

QPushButton* MakeButton(const QString& name, const QString& text, const QIcon& icon) {
    auto* button = Make<QPushButton>(name, icon, text);
    button->setAutoDefault(false);
    return button;
}

QToolButton* MakeToolButton(const QString& name, const QIcon& icon, const QString& hint) {
    auto* button = Make<QToolButton>(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

QAction* MakeAction(QObject* owner, const QString& name, const QString& text, const QIcon& icon) {
    return Make<QAction>(name, icon, text, owner);
}

QHBoxLayout* Beside(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins({});
    for (QWidget* control : controls) {
        if (control)
            row->addWidget(control);
        else
            row->addStretch();
    }
    return row;
}

QString WithColon(const QString& caption) {
    const QString text = caption.trimmed();
    return text.isEmpty() || text.endsWith(':') ? text : text + ':';
}

QLabel* MakeCaption(const QString& caption, QWidget* field) {
    QLabel* label = MakeLabel(MenuText(WithColon(caption)));
    label->setBuddy(field);
    return label;
}

void MarkCaption(QWidget* window, const QString& field) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy || field.isEmpty() || buddy->objectName() != field)
            continue;
        auto* edit = buddy->inherits("QLineEdit") ? static_cast<QLineEdit*>(buddy) : buddy->findChild<QLineEdit*>();
        if (!edit)
            continue;
        SetBold(label);
        QObject::connect(
            edit, &QLineEdit::textChanged, label, [label] { SetBold(label, false); }, Qt::SingleShotConnection);
    }
}

QLabel* AddField(QFormLayout* form, const QString& caption, QWidget* field, std::initializer_list<QWidget*> after) {
    QLabel* label = MakeCaption(caption, field);
    if (after.size() == 0) {
        form->addRow(label, field);
    } else {
        QHBoxLayout* row = Beside(after);
        row->insertWidget(0, field, 1);
        form->addRow(label, row);
    }
    return label;
}

void SetBold(QWidget* control, bool bold) {
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void SetTextColor(QWidget* control, const QColor& color) {
    QPalette palette;
    if (color.isValid())
        palette.setColor(control->foregroundRole(), ReadableText(color));
    control->setPalette(palette);
}

QString MenuText(QString text) {
    return text.replace('&', "&&");
}

QString HintText(const QString& text) {
    return text.isEmpty() ? text : "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>";
}

RemeasuringScrollArea::RemeasuringScrollArea() {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

bool RemeasuringScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's layout has taken in its new measures before this sees the request. Without a fit here, content
    // that shrinks, as a tab of another height comes to the front, keeps its old size and scrolls for nothing.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        refit();
    }
    return QScrollArea::eventFilter(watched, event);
}

void RemeasuringScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    refit();
}

void RemeasuringScrollArea::refit() {
    if (!widget() || !widgetResizable() || refitting_)
        return;
    const QScopedValueRollback guard(refitting_, true);
    // Content whose height follows its width is measured at the width that a shown bar leaves, where text that wraps
    // takes a line more: the bar would stay although the whole width has room for all of it.
    const QWidget& content = *widget();
    const QSize room = maximumViewportSize();
    const QSize least = content.minimumSizeHint().expandedTo(content.minimumSize());
    const bool fitsWhole = content.hasHeightForWidth() && least.width() <= room.width() &&
                           std::max(least.height(), content.heightForWidth(room.width())) <= room.height();
    const Qt::ScrollBarPolicy policy = fitsWhole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setVerticalScrollBarPolicy(policy);
    // Setting it again is the one public way to have the content fitted anew; setting the policy again shows or hides
    // the bars for it now rather than on a later round of events, which would fit the content again in turn.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(policy);
}

FewLinesLabel::FewLinesLabel(const QString& name, int mostLines) : mostLines_(mostLines) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMaximumHeight(mostLines_ * fontMetrics().lineSpacing());
}

void FewLinesLabel::setWholeText(const QString& text) {
    whole_ = text;
    fit();
}

void FewLinesLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setMaximumHeight(mostLines_ * fontMetrics().lineSpacing());
        fit();
    }
}

void FewLinesLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void FewLinesLabel::fit() {
    const int width = contentsRect().width() - 2 * margin();
    QString shown = whole_;
    if (width > 0) {
        // Broken into lines as the label itself breaks them; only the start of the last line that shows is kept.
        QTextLayout lines(whole_, font());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        lines.setTextOption(wrapping);
        lines.beginLayout();
        int count = 0;
        int lastStart = 0;
        for (QTextLine line = lines.createLine(); line.isValid() && count <= mostLines_; line = lines.createLine()) {
            line.setLineWidth(width);
            if (++count == mostLines_)
                lastStart = line.textStart();
        }
        lines.endLayout();
        if (count > mostLines_) {
            QString last = fontMetrics().elidedText(whole_.mid(lastStart), Qt::ElideRight, width);
            // A list cut after one of its items ends in the ellipsis rather than in the item's separator.
            if (last.endsWith(u'…')) {
                last.chop(1);
                while (!last.isEmpty() && (last.back().isSpace() || last.back() == u',' || last.back() == u';'))
                    last.chop(1);
                last += u'…';
            }
            shown = whole_.left(lastStart) + last;
        }
    }
    if (shown != text())
        setText(shown);
}

} // namespace karvon
