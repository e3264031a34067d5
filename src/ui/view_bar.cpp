/*
 * Switches between list and tree with two exclusive buttons, and offers the groupings only for the
 * tree. The captions and groupings stay empty until `applyTexts` fills them. `changed` carries no
 * data, so the choice is read back through `isTree` and `grouping`.
 */
#include "ui/view_bar.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace karvon {
namespace {

QToolButton* MakeViewButton(const QString& name, const QIcon& icon) {
    QToolButton* button = MakeToolButton(name, icon, {});
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    // Works among buttons with the same parent, which the bar's layout gives them.
    button->setAutoExclusive(true);
    return button;
}

} // namespace

ViewBar::ViewBar(const QString& subject)
    : list_(MakeViewButton("btn" + subject + "Seznam", icons::List)),
      tree_(MakeViewButton("btn" + subject + "Strom", icons::Tree)), caption_(MakeLabel({}, "lblSeskupit" + subject)),
      grouping_(Make<QComboBox>("cboSeskupit" + subject)) {
    setLayout(Beside({list_, tree_, caption_, grouping_, nullptr}));
    list_->setChecked(true);
    caption_->setBuddy(grouping_);
    caption_->setIndent(fontMetrics().height());
    grouping_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QWidget* treeOnly : std::initializer_list<QWidget*>{caption_, grouping_}) {
        treeOnly->hide();
        connect(tree_, &QToolButton::toggled, treeOnly,
                [this, treeOnly](bool tree) { treeOnly->setVisible(tree && grouping_->count() > 0); });
    }
    // Connected after the show and hide steps, so they have run when `changed` goes out. Exclusive
    // buttons make one `toggled` enough for both directions.
    connect(tree_, &QToolButton::toggled, this, &ViewBar::changed);
    connect(grouping_, &QComboBox::activated, this, &ViewBar::changed);
}

void ViewBar::applyTexts(const QStringList& groupings) {
    list_->setText(lng::Other("List"));
    tree_->setText(lng::Other("Tree"));
    caption_->setText(WithColon(lng::Other("GroupBy")));
    // Read before `clear`, which resets the index to -1.
    const int chosen = grouping();
    grouping_->clear();
    grouping_->addItems(groupings);
    grouping_->setCurrentIndex(chosen);
}

bool ViewBar::isTree() const {
    return tree_->isChecked();
}

// An empty box has index -1, reported as 0.
int ViewBar::grouping() const {
    return std::max(grouping_->currentIndex(), 0);
}

} // namespace karvon
