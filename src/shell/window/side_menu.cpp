/*
 * Builds the page buttons from one table and reports clicks on them as page ids. The buttons sit
 * in a scroll area whose own bars are hidden; two arrow buttons move its vertical bar instead, and
 * that bar's signals, together with resizing, decide whether the arrows are shown and enabled.
 * Page buttons start hidden, so the owner has to call setOffered for those it wants, and
 * applyTexts to give them captions and fix the menu's width.
 */
#include "shell/window/side_menu.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

struct Entry {
    PageId page;
    const char* name;
    TextKey caption;
    IconName icon;
};

constexpr Entry Entries[] = {
    {PageId::Dashboard, "btnUkazPrehled", lng::Buttons("Dashboard"), {"dashboard"}},
    {PageId::Refuelling, "btnUkazTankovani", lng::Buttons("Refuels"), icons::Fuel},
    {PageId::Logbook, "btnUkazJizdy", lng::Buttons("Logbook"), icons::Logbook},
    {PageId::Maintenance, "btnUkazUdrzbu", lng::Buttons("Maintenance"), icons::Maintenance},
    {PageId::Expenses, "btnUkazVydaje", lng::MenuTools("Expenditures"), icons::Expenses},
};

constexpr int MenuWidth = 100;
constexpr int ArrowStep = 80;
constexpr int ArrowHeight = 22;

QToolButton* MakeMenuButton(const QString& name, const QIcon& icon) {
    QToolButton* button = MakeToolButton(name, icon, {});
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({32, 32});
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Reached by Tab only, so a click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

SideMenu::SideMenu()
    : pages_(new QButtonGroup(this)), exit_(MakeMenuButton("btnKonec", icons::Exit)),
      clip_(Make<QScrollArea>("pnlMenuClip")), up_(makeArrow("btnMenuUp", Qt::UpArrow, -ArrowStep)),
      down_(makeArrow("btnMenuDown", Qt::DownArrow, ArrowStep)) {
    auto* buttons = new QVBoxLayout(Make<QWidget>("pnlMenuScroll"));
    buttons->setContentsMargins(4, 4, 4, 4);
    for (const Entry& entry : Entries) {
        QToolButton* button = MakeMenuButton(entry.name, entry.icon);
        button->setCheckable(true);
        buttons->addWidget(button);
        // The page's value serves as the button's id, which setOffered, setCurrent and applyTexts
        // use to find it again. The group is exclusive, so checking one page unchecks the last.
        pages_->addButton(button, static_cast<int>(entry.page));
        button->hide();
    }
    buttons->addStretch();
    // Exit stays out of the group, so it never becomes the checked page.
    buttons->addWidget(exit_);

    clip_->setWidget(buttons->parentWidget());
    clip_->setWidgetResizable(true);
    clip_->setFrameShape(QFrame::NoFrame);
    clip_->setFocusPolicy(Qt::NoFocus);
    clip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hidden bar still keeps its range and value, on which the arrows work.
    clip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(clip_);
    layout->addWidget(down_);

    // idClicked comes from clicks only, so setCurrent checks a button without sending pageChosen
    // again.
    connect(pages_, &QButtonGroup::idClicked, this, [this](int id) { emit pageChosen(static_cast<PageId>(id)); });
    connect(exit_, &QToolButton::clicked, this, &SideMenu::exitChosen);
    connect(clip_->verticalScrollBar(), &QScrollBar::valueChanged, this, &SideMenu::updateMenuScroll);
    connect(clip_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SideMenu::updateMenuScroll);
}

QToolButton* SideMenu::makeArrow(const QString& name, Qt::ArrowType arrow, int step) {
    auto* button = Make<QToolButton>(name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(ArrowHeight);
    connect(button, &QToolButton::clicked, this, [this, step] {
        QScrollBar* scroll = clip_->verticalScrollBar();
        // The bar keeps the value within its range: a step of -80 from 50 stops at 0.
        scroll->setValue(scroll->value() + step);
    });
    return button;
}

void SideMenu::setOffered(PageId page, bool offered) {
    // The page must be one of Entries, as button() returns null for an unknown id.
    pages_->button(static_cast<int>(page))->setVisible(offered);
}

void SideMenu::setCurrent(PageId page) {
    QAbstractButton* button = pages_->button(static_cast<int>(page));
    button->setChecked(true);
    clip_->ensureWidgetVisible(button, 0, 0);
}

void SideMenu::applyTexts() {
    exit_->setText(lng::Buttons("Exit"));
    int width = MenuWidth;
    for (const Entry& entry : Entries) {
        QAbstractButton* button = pages_->button(static_cast<int>(entry.page));
        button->setText(entry.caption);
        // Room for the widest caption with the margin on both sides: a hint of 110 gives 110 + 2 *
        // 4 = 118, while one of 80 leaves the width at 100.
        width = std::max(width, button->sizeHint().width() + 2 * clip_->widget()->layout()->contentsMargins().left());
    }
    setFixedWidth(width);
}

void SideMenu::resizeEvent(QResizeEvent*) {
    updateMenuScroll();
}

void SideMenu::updateMenuScroll() {
    // Measured against the whole menu, not the clip, because visible arrows take 2 * 22 pixels
    // from the clip. Content of 400 in a menu of 420 needs no arrows, yet it would not fit the 376
    // left beside them, so a test on the clip would keep them shown.
    const bool scrolls = clip_->widget()->minimumSizeHint().height() > height();
    const QScrollBar* scroll = clip_->verticalScrollBar();
    up_->setVisible(scrolls);
    down_->setVisible(scrolls);
    up_->setEnabled(scroll->value() > 0);
    down_->setEnabled(scroll->value() < scroll->maximum());
}

} // namespace karvon
