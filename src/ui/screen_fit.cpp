#include "ui/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace karvon {
namespace {

/// Waits, after each show of its window, for the first exposure with a frame, and fits the window then.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle()) {
            armed_ = true;
            window_.windowHandle()->removeEventFilter(this);
            window_.windowHandle()->installEventFilter(this);
        } else if (armed_ && watched == window_.windowHandle() && event->type() == QEvent::Expose &&
                   window_.windowHandle()->isExposed() && !window_.windowHandle()->frameMargins().isNull()) {
            armed_ = false;
            FitFrameOnScreen(window_);
        }
        return false;
    }

private:
    QWidget& window_;
    bool armed_ = false;
};

} // namespace

void KeepFrameOnScreen(QWidget& window) {
    new FrameWatch(window);
}

void FitFrameOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen() || window.isMinimized())
        return;
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    // At a fractional scale the window system's frame is rounded to the nearest pixel of ours, and may be up to one
    // more.
    if (const qreal ratio = window.devicePixelRatioF(); ratio != std::floor(ratio)) {
        const auto more = [](int side) { return side > 0 ? side + 1 : 0; };
        frame = {more(frame.left()), more(frame.top()), more(frame.right()), more(frame.bottom())};
    }
    const QRect room = window.screen()->availableGeometry().marginsRemoved(frame);
    QRect shown = window.geometry();
    shown.setSize(shown.size().boundedTo(room.size()).expandedTo(window.minimumSize()));
    shown.moveLeft(std::max(room.left(), std::min(shown.left(), room.right() + 1 - shown.width())));
    shown.moveTop(std::max(room.top(), std::min(shown.top(), room.bottom() + 1 - shown.height())));
    if (shown != window.geometry())
        window.setGeometry(shown);
}

} // namespace karvon
