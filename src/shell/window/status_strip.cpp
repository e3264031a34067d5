#include "shell/window/status_strip.h"

#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStylePainter>
#include <QToolButton>

namespace karvon {
namespace {

constexpr QColor AlertColor{190, 0, 0};
constexpr int CountWidth = 120;

/// Puts its parts, which " | " divides, on as many lines as its width needs, rather than cut them or widen the
/// window. A part is never broken; one wider than the whole line ends in an ellipsis.
class SummaryLabel : public QLabel {
public:
    SummaryLabel() {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    int heightForWidth(int width) const override {
        return static_cast<int>(lines(width).size()) * fontMetrics().height();
    }

    /// Makes room for the lines that the text needs at the present width.
    void fit() { setMinimumHeight(heightForWidth(width())); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        const QStringList shown = lines(width());
        const int lineHeight = fontMetrics().height();
        QRect line(0, (height() - static_cast<int>(shown.size()) * lineHeight) / 2, width(), lineHeight);
        for (const QString& text : shown) {
            painter.drawItemText(line, Qt::AlignVCenter, palette(), true,
                                 fontMetrics().elidedText(text.trimmed(), Qt::ElideRight, width()), foregroundRole());
            line.translate(0, lineHeight);
        }
    }

private:
    static constexpr QLatin1StringView Separator{" | "};

    /// A part that begins a line begins at its first letter; the blanks around its separator stay where it was.
    static QString withoutLeadingBlanks(const QString& part) {
        qsizetype first = 0;
        while (first < part.size() && part[first].isSpace())
            ++first;
        return part.mid(first);
    }

    QStringList lines(int width) const {
        QStringList lines;
        for (const QString& part : text().split(Separator)) {
            if (!lines.isEmpty() && fontMetrics().horizontalAdvance(lines.last() + Separator + part) <= width)
                lines.last() += Separator + part;
            else
                lines << wrapped(withoutLeadingBlanks(part), width);
        }
        return lines;
    }

    /// A part wider than the line goes on over the next lines, broken between its words; only a word wider than the
    /// whole line ends in an ellipsis.
    QStringList wrapped(const QString& part, int width) const {
        QStringList lines;
        for (const QString& word : part.split(u' ', Qt::SkipEmptyParts)) {
            if (!lines.isEmpty() && fontMetrics().horizontalAdvance(lines.last() + u' ' + word) <= width)
                lines.last() += u' ' + word;
            else
                lines << word;
        }
        return lines.isEmpty() ? QStringList{part} : lines;
    }
};

} // namespace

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
    summary_->setText(text);
    summary_->setToolTip(HintText(text));
    static_cast<SummaryLabel*>(summary_)->fit();
}

} // namespace karvon
