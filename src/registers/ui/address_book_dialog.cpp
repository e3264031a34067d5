/*
 * Shows drivers, contacts and companies in one modal window, one list at a time. Each list is a
 * typed grid wrapped in functions that load it and describe its selected row, so the buttons, menu
 * and keys work without knowing the row type. Choosing a list, saving an entry or deleting one
 * leads to reload, which reads the current list again and then sets the buttons. Editing and
 * deletion go through the functions in the list's ListKind.
 */
#include "registers/ui/address_book_editors.h"
#include "registers/ui/register_columns.h"
#include "registers/ui/register_windows.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace karvon {
namespace {

constexpr IconName WebIcon{"globe"};
constexpr IconName MailIcon{"mail-message-new"};

/// What the window needs to know of the selected row, whatever its list.
struct SelectedEntry {
    int id = 0;
    QString web;
    QString homeEmail;
    QString workEmail;
};

// A driver has no web or mail address, so the link commands in the menu stay disabled.
SelectedEntry Describe(const Driver& driver) {
    return {driver.id};
}

SelectedEntry Describe(const Contact& contact) {
    return {contact.id, contact.web, contact.homeEmail, contact.workEmail};
}

// The single address of a company takes the place of the work one, and the home command stays
// disabled.
SelectedEntry Describe(const Company& company) {
    return {company.id, company.web, {}, company.email};
}

/// One of the three lists.
struct ListKind {
    TextKey title;
    const char* buttonName;
    IconName icon;
    // Takes id 0 for a new entry. A result above 0 is the id of the saved entry; otherwise the
    // list is left as it is.
    int (*edit)(QWidget*, db::Connection&, int id);
    std::optional<Problem> (*remove)(db::Transaction&, int id);
};

class TfmKancelar : public Dialog {
public:
    TfmKancelar(QWidget* parent, db::Connection& db, AddressBookList start);

private:
    // Hides the row type of a grid behind plain functions, which lets the three lists share one
    // vector.
    struct List {
        ListKind kind;
        std::function<void(int selectedId)> load;
        std::function<SelectedEntry()> selected;
    };

    template <typename Row>
    void addList(const ListKind& kind, const char* gridName, Columns<Row> columns,
                 std::vector<Row> (*load)(db::Transaction&));
    void addSwitch(const ListKind& kind);
    const List& list() const { return lists_[grids_->currentIndex()]; }
    void showList(int index);
    void reload(int selectedId = 0);
    void updateButtons();
    void edit(int id);
    void btPridatClick() { edit(0); }
    void btUpravitClick();
    void btSmazatClick();
    void fillMenu(QMenu& menu);
    void keyPressEvent(QKeyEvent* event) override;

    db::Connection& db_;
    // Runs in step with the pages of grids_, the items of cboKancelar_ and the button ids of
    // switches_, so one index serves all four.
    std::vector<List> lists_;
    QStackedWidget* grids_ = new QStackedWidget;
    QVBoxLayout* sidePanel_ = new QVBoxLayout;
    QButtonGroup* switches_ = new QButtonGroup(this);
    QComboBox* cboKancelar_ = Make<QComboBox>("cboKancelar");
    QPushButton* btUpravit_ = MakeButton("btUpravit", lng::Buttons("Edit"), icons::Edit);
    QPushButton* btSmazat_ = MakeButton("btSmazat", lng::Buttons("Delete"), icons::Delete);
};

TfmKancelar::TfmKancelar(QWidget* parent, db::Connection& db, AddressBookList start)
    : Dialog(parent, lng::Dialogs("dlgOfcCaption")), db_(db) {
    // The order of these calls gives the lists their indexes 0, 1 and 2, and the values of
    // AddressBookList must follow it, because start is cast to an index below.
    addList({lng::Other("Drivers"), "btRidici", {"im-user"}, EditDriver, DeleteDriver}, "lvRidici", DriverColumns(),
            LoadDrivers);
    addList({lng::Other("Contacts"), "btKontakty", {"view-pim-contacts"}, EditContact, DeleteContact}, "lvKontakty",
            ContactColumns(), LoadContacts);
    addList({lng::Other("Companies"), "btFirmy", {"view-institution"}, EditCompany, DeleteCompany}, "lvFirmy",
            CompanyColumns(), LoadCompanies);
    // Comes after the switches are added, so the free space gathers below them.
    sidePanel_->addStretch();

    QPushButton* add = MakeButton("btPridat", lng::Buttons("Add"), icons::Add);
    auto* main = new QVBoxLayout;
    main->addLayout(Beside({cboKancelar_, nullptr, add, btUpravit_, btSmazat_}));
    main->addWidget(grids_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(sidePanel_);
    columns->addLayout(main, 1);
    content()->addLayout(columns);
    addClose();

    // Both signals fire only on a user's choice, so showList can set the combo box and the switch
    // without calling itself again.
    connect(cboKancelar_, &QComboBox::activated, this, &TfmKancelar::showList);
    connect(switches_, &QButtonGroup::idClicked, this, &TfmKancelar::showList);
    connect(add, &QPushButton::clicked, this, &TfmKancelar::btPridatClick);
    connect(btUpravit_, &QPushButton::clicked, this, &TfmKancelar::btUpravitClick);
    connect(btSmazat_, &QPushButton::clicked, this, &TfmKancelar::btSmazatClick);
    showList(static_cast<int>(start));
    grids_->currentWidget()->setFocus();
    resize(940, 520);
}

template <typename Row>
void TfmKancelar::addList(const ListKind& kind, const char* gridName, Columns<Row> columns,
                          std::vector<Row> (*load)(db::Transaction&)) {
    auto* grid = Make<RecordGrid<Row>>(gridName, std::move(columns));
    // Captures by value, since the function outlives this call. The rows must be in place before
    // the selection, which looks for the id among them.
    const auto fill = [=, this](int selectedId) {
        grid->setSort({});
        grid->setRows(db::Read(db_, load));
        grid->select(&Row::id, selectedId);
    };
    addSwitch(kind);
    // With no current row the description has id 0, which the commands take as nothing selected.
    lists_.push_back({kind, fill, [grid] { return grid->current() ? Describe(*grid->current()) : SelectedEntry(); }});
    grids_->addWidget(grid);

    grid->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
    connect(grid, &GridView::currentRecordChanged, this, &TfmKancelar::updateButtons);
    connect(grid, &GridView::recordActivated, this, &TfmKancelar::btUpravitClick);
    connect(grid, &GridView::deletePressed, this, &TfmKancelar::btSmazatClick);
}

void TfmKancelar::addSwitch(const ListKind& kind) {
    QToolButton* button = MakeToolButton(kind.buttonName, kind.icon, kind.title);
    button->setText(kind.title);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({32, 32});
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setMinimumWidth(88);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The count before the item is added serves as the button's id, so this must stay ahead of
    // addItem: the first list gets 0, the next 1.
    switches_->addButton(button, cboKancelar_->count());
    sidePanel_->addWidget(button);
    cboKancelar_->addItem(kind.title);
}

// Brings the page, combo box and switch into line whichever of them was used, then reads the list
// afresh, so changes made elsewhere show up on a switch.
void TfmKancelar::showList(int index) {
    grids_->setCurrentIndex(index);
    cboKancelar_->setCurrentIndex(index);
    switches_->button(index)->setChecked(true);
    reload();
}

void TfmKancelar::reload(int selectedId) {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { list().load(selectedId); });
    // Runs after the load, because the new rows may leave another entry selected, or none.
    updateButtons();
}

void TfmKancelar::updateButtons() {
    const bool selected = list().selected().id > 0;
    btUpravit_->setEnabled(selected);
    btSmazat_->setEnabled(selected);
}

void TfmKancelar::edit(int id) {
    if (const int savedId = list().kind.edit(this, db_, id); savedId > 0)
        reload(savedId);
}

void TfmKancelar::btUpravitClick() {
    // Keys and double activation get here without passing the button, so its disabled state is not
    // enough and the id is checked again.
    if (const int id = list().selected().id; id > 0)
        edit(id);
}

void TfmKancelar::btSmazatClick() {
    const int id = list().selected().id;
    if (id <= 0 || !ConfirmDeletion(this))
        return;
    // Made while the row to be deleted is still current, and kept in scope until the reload inside
    // the guarded block is over.
    const GridView::ChoiceAfterRemoval place(*static_cast<GridView*>(grids_->currentWidget()));
    RunGuarded(this, lng::Dialogs("CantDelRecord"), [&] {
        // A refusal, such as a company that still has contacts, is shown and ends the command
        // without a reload, so the selection stays.
        if (const auto problem = db::Write(db_, list().kind.remove, id))
            return ShowProblem(this, *problem);
        reload();
    });
}

void TfmKancelar::fillMenu(QMenu& menu) {
    // The command is either a member function or a lambda; connect accepts both with this window
    // as receiver.
    const auto add = [this](QMenu& to, const char* name, TextKey text, IconName icon, bool enabled, auto command) {
        QAction* action = MakeAction(&to, name, text, icon);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
        to.addAction(action);
    };
    const auto addLink = [&](QMenu& to, const char* name, TextKey text, IconName icon, const QString& link) {
        // The link is copied into the lambda, because the action fires after this function has
        // returned. An empty link gives a disabled command.
        add(to, name, text, icon, !link.isEmpty(), [this, link] { OpenUrl(this, QUrl(link)); });
    };

    // Read once, so the commands are enabled and the links built for the same row.
    const SelectedEntry entry = list().selected();
    add(menu, "pmNovyZaznam", lng::MenuEdit("NewRecord"), icons::Add, true, &TfmKancelar::btPridatClick);
    add(menu, "pmUpravitZaznam", lng::MenuEdit("EditRecord"), icons::Edit, entry.id > 0, &TfmKancelar::btUpravitClick);
    add(menu, "pmSmazatZaznam", lng::MenuEdit("DeleteRecord"), icons::Delete, entry.id > 0,
        &TfmKancelar::btSmazatClick);
    menu.addSeparator();
    addLink(menu, "pmJitNaWWW", lng::Dialogs("dlgOfcGoToWeb"), WebIcon, WebLink(entry.web));
    QMenu& mail = *menu.addMenu(MailIcon, lng::Dialogs("dlgOfcSendEmail"));
    addLink(mail, "pmEmailDomu", lng::Other("ColEmailHome"), MailIcon, MailLink(entry.homeEmail));
    addLink(mail, "pmEmailPrace", lng::Other("ColEmailWork"), MailIcon, MailLink(entry.workEmail));
}

void TfmKancelar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert:
        return btPridatClick();
    // Return and Enter edit the selected entry here and are not passed on to Dialog, unlike the
    // keys not listed.
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return btUpravitClick();
    case Qt::Key_Delete:
        return btSmazatClick();
    default:
        Dialog::keyPressEvent(event);
    }
}

} // namespace

void ManageAddressBook(QWidget* parent, db::Connection& db, AddressBookList start) {
    TfmKancelar window(parent, db, start);
    RunModal(window);
}

} // namespace karvon
