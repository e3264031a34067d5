#include "shell/window/status_strip.h"

#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStylePainter>
#include <QToolButton>

namespace karvon {
namespace {

constexpr QColor AlertColor{190, 0, 0};
constexpr int CountWidth = 120;

/// Calls `take` with each piece of `text` and the gap before it, the gaps being what `gaps` matches.
template <typename Take>
void ForEachPiece(const QString& text, const QRegularExpression& gaps, Take take) {
    QString gap;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator found = gaps.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        take(gap, text.mid(from, match.capturedStart() - from));
        gap = match.captured();
        from = match.capturedEnd();
    }
    take(gap, text.mid(from));
}

/// Whether a line is painted whole in `width`. It is measured as the painting cuts it: a width rounded to whole pixels
/// lets through a line that ends in an ellipsis when painted.
bool Fits(const QString& line, const QFontMetrics& metrics, int width) {
    return metrics.elidedText(line, Qt::ElideRight, width) == line;
}

/// Adds the pieces to the lines, each after its gap where the line has room, else at the start of a line of its own.
template <typename Begin>
void AddPiece(QStringList& lines, const QString& gap, const QString& piece, const QFontMetrics& metrics, int width,
              Begin begin) {
    if (!lines.isEmpty() && Fits(lines.last() + gap + piece, metrics, width))
        lines.last() += gap + piece;
    else
        begin(piece);
}

/// A part wider than the line goes on over the next lines, broken between its words; only a word wider than the whole
/// line ends in an ellipsis. A no-break space joins what it stands between into one word.
QStringList Wrapped(const QString& part, const QFontMetrics& metrics, int width) {
    static const QRegularExpression blanks(" +");
    QStringList lines;
    ForEachPiece(part, blanks, [&](const QString& gap, const QString& word) {
        if (!word.isEmpty())
            AddPiece(lines, lines.isEmpty() ? QString() : gap, word, metrics, width,
                     [&](const QString& first) { lines << first; });
    });
    return lines.isEmpty() ? QStringList{part} : lines;
}

} // namespace

QStringList SummaryLines(const QString& text, const QFontMetrics& metrics, int width) {
    // A separator is a bar with the blanks around it, as wide on every line as it was written; a line that a part
    // begins begins at its first letter.
    static const QRegularExpression separators(" +\\| +");
    QStringList lines;
    ForEachPiece(text.trimmed(), separators, [&](const QString& separator, const QString& part) {
        AddPiece(lines, separator, part, metrics, width,
                 [&](const QString& first) { lines << Wrapped(first.trimmed(), metrics, width); });
    });
    return lines;
}

SummaryLabel::SummaryLabel() {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

int SummaryLabel::heightForWidth(int width) const {
    return static_cast<int>(SummaryLines(text(), fontMetrics(), width).size()) * fontMetrics().height();
}

void SummaryLabel::showText(const QString& text) {
    setText(text);
    fit();
}

void SummaryLabel::fit() {
    setMinimumHeight(heightForWidth(width()));
}

void SummaryLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void SummaryLabel::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QStringList shown = SummaryLines(text(), fontMetrics(), width());
    const int lineHeight = fontMetrics().height();
    QRect line(0, (height() - static_cast<int>(shown.size()) * lineHeight) / 2, width(), lineHeight);
    for (const QString& text : shown) {
        painter.drawItemText(line, Qt::AlignVCenter, palette(), true,
                             fontMetrics().elidedText(text, Qt::ElideRight, width()), foregroundRole());
        line.translate(0, lineHeight);
    }
}

StatusStrip::StatusStrip()
    : alert_(MakeToolButton("lblAnomalies", IconName{"data-warning"}, {})),
      summary_(Make<SummaryLabel>("lblStatusText")), count_(MakeLabel({}, "lblStatusRight")) {
    alert_->setAutoRaise(true);
    alert_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    alert_->setCursor(Qt::PointingHandCursor);
    SetBold(alert_);
    SetTextColor(alert_, AlertColor);
    count_->setMinimumWidth(CountWidth);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QHBoxLayout* row = Beside({alert_, summary_, count_});
    row->setContentsMargins(4, 0, 4, 0);
    row->setStretchFactor(summary_, 1);
    auto* line = new QWidget;
    line->setLayout(row);
    line->setMinimumHeight(alert_->sizeHint().height());
    addPermanentWidget(line, 1);
    connect(alert_, &QToolButton::clicked, this, &StatusStrip::alertClicked);
}

void StatusStrip::setStatus(const PageStatus& status) {
    alert_->setText(MenuText(status.alert));
    alert_->setToolTip(lng::Hints("ToggleAnomaliesFilter"));
    alert_->setVisible(!status.alert.isEmpty());
    count_->setText(status.count);
    setSummary(status.summary);
}

void StatusStrip::setSummary(const QString& text) {
    summary_->showText(text);
    summary_->setToolTip(HintText(text));
}

} // namespace karvon
