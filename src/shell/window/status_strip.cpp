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

/// Ends in an ellipsis where an ordinary label would widen the window.
class ElidingLabel : public QLabel {
public:
    ElidingLabel() {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter(this).drawItemText(rect(), Qt::AlignVCenter, palette(), true,
                                         fontMetrics().elidedText(text(), Qt::ElideRight, width()), foregroundRole());
    }
};

} // namespace

StatusStrip::StatusStrip()
    : alert_(MakeToolButton("lblAnomalies", IconName{"data-warning"}, {})),
      summary_(Make<ElidingLabel>("lblStatusText")), count_(MakeLabel({}, "lblStatusRight")) {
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
}

} // namespace karvon
