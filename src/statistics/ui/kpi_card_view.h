#pragma once

#include "statistics/overview.h"

#include <QWidget>

namespace karvon::stats {

/// One key figure under a coloured strip. A text that is too wide is set smaller before it is cut.
class KpiCardView : public QWidget {
public:
    explicit KpiCardView(const QColor& accent);

    const KpiCard& card() const { return card_; }
    void setCard(const KpiCard& card);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont valueFont() const;

    QColor accent_;
    KpiCard card_;
};

} // namespace karvon::stats
