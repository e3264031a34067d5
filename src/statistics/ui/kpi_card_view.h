#pragma once

#include "statistics/overview.h"

#include <QWidget>

#include <array>

namespace karvon::stats {

/// One key figure under a coloured strip. A figure that is too wide is set smaller before it is cut; the title above it
/// and the note below it wrap.
class KpiCardView : public QWidget {
public:
    /// A text of the card that wraps, in the font and the width that it wraps in.
    struct WrappedText {
        QString text;
        QFont font;
        int width = 0;
    };

    explicit KpiCardView(const QColor& accent);

    const KpiCard& card() const { return card_; }
    void setCard(const KpiCard& card);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    /// The title and the note, as they wrap in a card `width` wide.
    std::array<WrappedText, 2> wrappedTexts(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont valueFont() const;
    QFont noteFont() const;

    QColor accent_;
    KpiCard card_;
};

} // namespace karvon::stats
