#include "ui/dialog.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/screen_fit.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace karvon {

/// Asks for the whole of its content, as a plain layout would, unless it is told to make do with less.
class FittingScrollArea : public RemeasuringScrollArea {
public:
    FittingScrollArea() { setBackgroundRole(QPalette::Window); }

    QSize sizeHint() const override { return fitted(widget()->sizeHint()); }

    QSize minimumSizeHint() const override {
        return fitted(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
    }

    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return std::min(widget()->heightForWidth(width), limit_.height()); }

    /// The most that the content may take; what is beyond it scrolls.
    void limit(QSize most) {
        limit_ = most;
        updateGeometry();
    }

private:
    QSize fitted(QSize wanted) const {
        // A scroll bar takes room across.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.height() > limit_.height())
            wanted.rwidth() += bar;
        if (wanted.width() > limit_.width())
            wanted.rheight() += bar;
        return wanted.boundedTo(limit_);
    }

    QSize limit_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

namespace {

/// What the window system adds around a window: its frame and its title bar.
QSize Decoration(const QWidget& window) {
    const int frame = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {2 * frame, 2 * frame + title};
}

bool Fits(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

} // namespace

Dialog::Dialog(QWidget* parent, const QString& title)
    : QDialog(parent), head_(new QVBoxLayout), content_(new QVBoxLayout), scroll_(new FittingScrollArea),
      foot_(new QHBoxLayout), buttons_(new QDialogButtonBox) {
    setWindowTitle(title);
    auto* body = new QWidget;
    body->setLayout(content_);
    content_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(body);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head_);
    layout->addWidget(scroll_, 1);
    foot_->addWidget(buttons_);
    layout->addLayout(foot_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    KeepFrameOnScreen(*this);
}

void Dialog::accept() {
    // Enter does not move the focus, so the field being edited has not yet had its say.
    if (QWidget* editing = focusWidget(); editing && editing->hasFocus()) {
        editing->clearFocus();
        editing->setFocus();
    }
    bool saved = false;
    RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { saved = save(); });
    if (saved)
        QDialog::accept();
}

void Dialog::setVisible(bool visible) {
    if (visible && !isVisible())
        fitToScreen();
    QDialog::setVisible(visible);
}

void Dialog::fitToScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QSize room = screen->availableGeometry().size() - Decoration(*this);
    scroll_->limit({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
    layout()->activate();
    for (QBoxLayout* groups : stackable_) {
        if (layout()->totalMinimumSize().width() <= room.width())
            break;
        groups->setDirection(QBoxLayout::TopToBottom);
        // What the groups hold may ask for other sizes one below the other.
        for (int item = 0; item < groups->count(); ++item) {
            if (QWidget* group = groups->itemAt(item)->widget())
                group->updateGeometry();
        }
        // Every widget on the way up keeps the size it asked for until told, on the next round of events, that it
        // changed: the new size is needed now.
        for (QWidget* above = groups->parentWidget(); above && above != this; above = above->parentWidget()) {
            if (above->layout())
                above->layout()->activate();
            above->updateGeometry();
        }
        layout()->activate();
    }
    if (layout()->sizeConstraint() == QLayout::SetFixedSize && !Fits(layout()->totalSizeHint(), room))
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Twice, as a scroll bar that one direction needs takes room from the other.
    QSize most(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (int pass = 0; pass < 2 && !Fits(layout()->totalMinimumSize(), room); ++pass) {
        const QSize over = layout()->totalMinimumSize() - room;
        const QSize least = scroll_->minimumSizeHint();
        if (over.width() > 0)
            most.setWidth(least.width() - over.width());
        if (over.height() > 0)
            most.setHeight(least.height() - over.height());
        scroll_->limit(most);
        layout()->activate();
    }
    if (!minimumSize().isNull())
        setMinimumSize(minimumSize().expandedTo(minimumSizeHint()).boundedTo(room));
    if (testAttribute(Qt::WA_Resized))
        resize(size().boundedTo(room));
    else if (!Fits(layout()->totalSizeHint(), room))
        // Content that can make do with less than it asks for still takes all the room there is.
        resize(layout()->totalSizeHint().boundedTo(room));
}

void Dialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!isVisible())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint place = frame.topLeft();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
    if (place != frame.topLeft())
        move(place);
}

QPushButton* Dialog::addOkCancel() {
    return addAcceptAndCancel(MakeButton("btOk", lng::Buttons("OK"), icons::Ok));
}

QPushButton* Dialog::addSaveCancel() {
    return addAcceptAndCancel(MakeButton("btUlozit", lng::Buttons("Save"), icons::Save));
}

QPushButton* Dialog::addClose() {
    QPushButton* close = MakeButton("btZavrit", lng::Buttons("Close"), icons::Close);
    buttons_->addButton(close, QDialogButtonBox::RejectRole);
    return close;
}

void Dialog::addHelp(std::function<void()> showHelp) {
    QPushButton* help = MakeButton("btNapoveda", lng::Buttons("Help"), icons::Help);
    help->setShortcut(Qt::Key_F1);
    buttons_->addButton(help, QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, std::move(showHelp));
}

QPushButton* Dialog::addAcceptAndCancel(QPushButton* accepting) {
    QPushButton* cancel = MakeButton("btStorno", lng::Buttons("Cancel"), icons::Cancel);
    cancel->setAutoDefault(true);
    buttons_->addButton(accepting, QDialogButtonBox::AcceptRole);
    buttons_->addButton(cancel, QDialogButtonBox::RejectRole);
    accepting->setDefault(true);
    return accepting;
}

} // namespace karvon
