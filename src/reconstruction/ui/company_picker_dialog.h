#pragma once

#include "registers/contacts.h"
#include "ui/dialog.h"

class QLineEdit;
class QListWidget;

namespace karvon {

/// Lets the user move companies from one list to the other.
class CompanyPickerDialog : public Dialog {
public:
    CompanyPickerDialog(QWidget* parent, std::vector<Company> companies);

    /// In the order given.
    std::vector<Company> chosen() const;

private:
    enum class Entries { Selected, All };

    QLayout* makeArrows();
    void moveFrom(QListWidget* list, Entries entries);
    void refreshLists();

    const std::vector<Company> companies_;
    std::vector<bool> isChosen_;
    QLineEdit* filter_;
    QListWidget* available_;
    QListWidget* chosen_;
};

} // namespace karvon
