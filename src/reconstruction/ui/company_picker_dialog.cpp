/*
 * Splits a fixed vector of companies into available and chosen ones. The state is one flag per
 * company in isChosen_, and both list widgets are views that refreshLists rebuilds from the flags
 * and the filter text. Each list entry carries the index of its company, so a move translates the
 * entries back to flags, changes those and rebuilds the lists. The caller reads the result from
 * the flags through chosen().
 */
#include "reconstruction/ui/company_picker_dialog.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace karvon {
namespace {

QString EntryText(const Company& company) {
    const QString town = company.city.trimmed();
    return company.name.trimmed() + (town.isEmpty() ? QString() : " (" + town + ")");
}

} // namespace

// The member order matters: companies_ is declared before isChosen_, so the vector has already
// been moved in when its size sets the number of flags, which all start as false.
CompanyPickerDialog::CompanyPickerDialog(QWidget* parent, std::vector<Company> companies)
    : Dialog(parent, lng::Dialogs("dlgReconPickCompaniesTitle")), companies_(std::move(companies)),
      isChosen_(companies_.size()), filter_(Make<QLineEdit>("edFiltr")), available_(Make<QListWidget>("lbDostupne")),
      chosen_(Make<QListWidget>("lbVybrane")) {
    filter_->setPlaceholderText(lng::Dialogs("dlgReconPickCompaniesFilter"));
    connect(filter_, &QLineEdit::textChanged, this, &CompanyPickerDialog::refreshLists);
    for (QListWidget* list : {available_, chosen_}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(list, &QListWidget::doubleClicked, this, [this, list] { moveFrom(list, Entries::Selected); });
    }

    auto* grid = new QGridLayout;
    content()->addLayout(grid);
    grid->addWidget(MakeCaption(lng::Dialogs("dlgReconPickCompaniesAvailable"), filter_), 0, 0);
    grid->addWidget(filter_, 1, 0);
    grid->addWidget(available_, 2, 0);
    grid->addLayout(makeArrows(), 2, 1);
    grid->addWidget(MakeCaption(lng::Dialogs("dlgReconPickCompaniesSelected"), chosen_), 0, 2);
    grid->addWidget(chosen_, 1, 2, 2, 1);
    addOkCancel();
    resize(680, 410);
    refreshLists();
}

QLayout* CompanyPickerDialog::makeArrows() {
    auto* column = new QVBoxLayout;
    const auto add = [&](const QString& name, const QString& text, QListWidget* list, Entries entries) {
        QPushButton* button = MakeButton(name, text);
        connect(button, &QPushButton::clicked, this, [this, list, entries] { moveFrom(list, entries); });
        column->addWidget(button);
    };
    column->addStretch();
    add("btnPridat", ">", available_, Entries::Selected);
    add("btnPridatVse", ">>", available_, Entries::All);
    column->addSpacing(12);
    add("btnOdebrat", "<", chosen_, Entries::Selected);
    add("btnOdebratVse", "<<", chosen_, Entries::All);
    column->addStretch();
    return column;
}

std::vector<Company> CompanyPickerDialog::chosen() const {
    std::vector<Company> chosen;
    for (size_t index = 0; index < companies_.size(); ++index) {
        if (isChosen_[index])
            chosen.push_back(companies_[index]);
    }
    return chosen;
}

// Moves entries out of the given list by setting their flags: true when they leave available_,
// false when they leave chosen_. Entries::All means the rows now in the list, so with a filter
// typed in, companies hidden by it stay where they are.
void CompanyPickerDialog::moveFrom(QListWidget* list, Entries entries) {
    for (int row = 0; row < list->count(); ++row) {
        if (entries == Entries::All || list->item(row)->isSelected())
            isChosen_[list->item(row)->data(Qt::UserRole).toInt()] = list == available_;
    }
    // Has to wait until the loop is done, because it clears both lists and deletes the items the
    // loop reads.
    refreshLists();
}

void CompanyPickerDialog::refreshLists() {
    available_->clear();
    chosen_->clear();
    for (int index = 0; index < std::ssize(companies_); ++index) {
        const QString text = EntryText(companies_[index]);
        // The filter applies to available companies; a chosen one is shown whatever the filter
        // says. It looks at name and town together, so "brno" finds "Alfa (Brno)".
        if (isChosen_[index] || text.contains(filter_->text().trimmed(), Qt::CaseInsensitive))
            (new QListWidgetItem(text, isChosen_[index] ? chosen_ : available_))->setData(Qt::UserRole, index);
    }
}

} // namespace karvon
