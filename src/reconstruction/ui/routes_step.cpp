/*
 * Shows the route templates in a grid, together with fields for the home base, the usual departure
 * and the default purpose. The templates live in the engine's `routes`: each command changes that
 * vector and then redraws the grid from it, so a grid row number is also an index into the vector.
 * Work that may take long goes through the host's `runLong`, which locks the wizard and reports
 * failures. The wizard calls `prepareRoutes` before it first leads to this page and `applyChoices`
 * before a proposal is generated; until then departure and purpose exist only in the fields.
 */
#include "reconstruction/ui/routes_step.h"

#include "foundation/common/settings/reconstruction.h"
#include "reconstruction/home_base.h"
#include "reconstruction/legs.h"
#include "reconstruction/route_planning.h"
#include "reconstruction/texts.h"
#include "reconstruction/ui/company_picker_dialog.h"
#include "reconstruction/ui/route_dialog.h"
#include "reconstruction/wizard_defaults.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fields/time_field.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

constexpr QColor MissingDistanceRow{255, 244, 210};
constexpr QColor MissingDistanceText{128, 0, 0};

// The same index runs over `allowedDays` and `WeekdayNames`, so both must begin with Monday. A
// template without an allowed day gives an empty text.
QString AllowedDaysText(const TReconRouteTemplate& route) {
    QStringList days;
    for (size_t day = 0; day < WeekdayNames.size(); ++day) {
        if (route.allowedDays[day])
            days << CutText(WeekdayNames[day], 2);
    }
    return days.join(", ");
}

QString RoundTripText(const TReconRouteTemplate& route) {
    return route.roundTrip ? lng::Buttons("Yes") : lng::Buttons("No");
}

Columns<TReconRouteTemplate> RouteColumns() {
    using RouteColumn = Column<TReconRouteTemplate>;
    return {
        {lng::Other("ColFrom"), 150, &TReconRouteTemplate::fromPlace},
        {lng::Other("ColTo"), 150, &TReconRouteTemplate::toPlace},
        RouteColumn(lng::Other("ColPurpose"), 210, &TReconRouteTemplate::purpose).stretching(),
        {DistanceCaption(), 95, &TReconRouteTemplate::km, [](int km) { return QString::number(km); }},
        RouteColumn(lng::Dialogs("dlgReconRoundTripCol"), 85, RoundTripText).aligned(Qt::AlignHCenter),
        {lng::Dialogs("dlgReconAllowedDaysCol"), 145, AllowedDaysText},
    };
}

// A missing distance outranks the inactive look: a template that is both incomplete and switched
// off is still shown in the warning colours.
CellStyle StyleOf(const TReconRouteTemplate& route, int column) {
    CellStyle style;
    if (route.isIncomplete())
        style = {MissingDistanceText, MissingDistanceRow, true};
    else if (!route.active)
        style = {colors::MutedText, InactiveRow};
    // Only the first column carries the check mark, which mirrors `active` and comes back through
    // `setActive` when toggled.
    if (column == 0)
        style.checked = route.active;
    return style;
}

} // namespace

RoutesStep::RoutesStep(WizardHost& host, TLogbookReconstructor& engine, db::Connection& db)
    : WizardStep(host, engine), db_(db), homeBase_(new TextField("edSidlo", TripPlaceLength)),
      departure_(MakeTimeField("dtpVychoziCas")), purpose_(new SuggestionCombo("cboVychoziUcel", TripTextLength)),
      unknownPlaces_(MakeLabel({}, "lblNeznamaMesta")),
      grid_(Make<RecordGrid<TReconRouteTemplate>>("vstTrasy", RouteColumns())) {
    // A default-constructed configuration supplies the usual departure, so the field starts with
    // the same time the engine would assume.
    departure_->setTime(TReconConfig().departureTime);
    unknownPlaces_->setWordWrap(true);
    SetBold(unknownPlaces_);
    SetTextColor(unknownPlaces_, MissingDistanceText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(makeChoices());
    layout->addLayout(makeCommands());
    layout->addWidget(unknownPlaces_);
    layout->addWidget(grid_, 1);
    layout->addWidget(makeLegend("pnlLegendaKrok3", {{lng::Dialogs("dlgReconLegMissingDist"), MissingDistanceRow},
                                                     {lng::Dialogs("dlgReconLegInactiveRoute"), InactiveRow}}));

    // Row numbers are used directly as indexes into `engine_.routes`. A sorted grid would make
    // Edit, Delete and the check mark hit another template.
    grid_->setSortable(false);
    grid_->setCellStyle(StyleOf);
    connect(grid_, &GridView::checkToggled, this, &RoutesStep::setActive);
    connect(grid_, &GridView::currentRecordChanged, this, &RoutesStep::followFocus);
    connect(grid_, &GridView::recordActivated, this, guarded([this] { editRoute(); }));
}

QLayout* RoutesStep::makeChoices() {
    QHBoxLayout* row = Beside({MakeCaption(lng::Dialogs("dlgReconHomeBase"), homeBase_), homeBase_,
                               MakeCaption(lng::Dialogs("dlgRBEDepartureTime"), departure_), departure_,
                               MakeCaption(lng::Dialogs("dlgReconDefaultPurposeLabel"), purpose_), purpose_});
    row->setStretchFactor(homeBase_, 2);
    row->setStretchFactor(purpose_, 3);
    return row;
}

QLayout* RoutesStep::makeCommands() {
    // These three buttons are kept as members because `followFocus` and `refreshRoutes` enable and
    // disable them later; the others stay available.
    edit_ = makeCommand("btnUpravitTrasu", lng::Buttons("Edit"), icons::Edit, [this] { editRoute(); });
    delete_ = makeCommand("btnSmazatTrasu", lng::Buttons("Delete"), icons::Delete, [this] { deleteRoute(); });
    calculate_ = makeCommand("btnDopocitatKm", lng::Dialogs("dlgReconCalcMissingKmBtn"), icons::Route,
                             [this] { calcMissingKmClick(); });
    return Beside({makeCommand("btnPridatTrasu", lng::Buttons("Add"), icons::Add, [this] { addRoute(); }), edit_,
                   delete_, nullptr,
                   makeCommand("btnVybratFirmy", lng::Dialogs("dlgReconPickCompaniesBtn"), icons::Company,
                               [this] { pickCompaniesClick(); }),
                   calculate_});
}

// The field wins over the engine, so a typed place counts even before `applyChoices` has stored
// it.
QString RoutesStep::homeBase() const {
    return homeBase_->isEmpty() ? engine_.homeBase() : homeBase_->value();
}

bool RoutesStep::prepareRoutes() {
    // Set before the routes are added, so that the engine works with the place shown in the field.
    engine_.chain.config.homeBase = homeBase();
    const bool prepared = host_.runLong([this] {
        AddRefuelPlaceRoutes(engine_);
        purpose_->setSuggestions(db::Read(db_, LoadTripPurposes));
    });
    // Filled in only while empty, so a purpose chosen earlier survives when the user goes back and
    // comes here again.
    if (purpose_->value().isEmpty())
        purpose_->setValue(SavedDefaultPurpose());
    // Runs after a failure too, so the grid shows whatever the engine holds by then. The caller
    // learns of the failure from the result.
    refreshRoutes();
    return prepared;
}

// Brings everything that depends on the templates up to date: rows, the warning about unknown
// places, the button for missing distances and the count in the status line. Call it after each
// change to the number or the distances of the templates.
void RoutesStep::refreshRoutes() {
    ReplaceRows(*grid_, engine_.routes);
    const QStringList unknown = UnknownPlaces(engine_.routes);
    unknownPlaces_->setText(unknown.isEmpty() ? QString()
                                              : lng::Dialogs("dlgReconUnknownFuelCityWarn").format(unknown.join(", ")));
    unknownPlaces_->setVisible(!unknown.isEmpty());
    calculate_->setEnabled(std::ranges::any_of(engine_.routes, &TReconRouteTemplate::awaitsDistance));
    host_.showStatus(summary());
}

// Unlike `homeBase()`, this takes the field as it stands, so an empty field empties the configured
// home base as well.
void RoutesStep::applyChoices() {
    TReconConfig& config = engine_.chain.config;
    config.homeBase = homeBase_->value();
    config.departureTime = departure_->time();
    engine_.defaultPurpose = purpose_->value();

    settings::ReconstructionPurpose.set(engine_.localPurpose());
    // The home base is remembered per vehicle, and only when it passes as a real one.
    if (IsRealHomeBase(config.homeBase))
        SaveHomeBase(config.vehicleId, config.homeBase);
    SaveSettingsFile(this);
}

void RoutesStep::addRoute() {
    RouteDialog dialog(this, lng::Dialogs("dlgReconAddRoute"),
                       {.fromPlace = homeBase_->value(), .purpose = DefaultTripPurposeText, .roundTrip = true},
                       engine_.distances);
    // Nothing is added when the dialog is cancelled or when it closes without both an origin and a
    // destination.
    if (!RunModal(dialog) || !dialog.route())
        return;
    engine_.routes.push_back(*dialog.route());
    refreshRoutes();
    // The new template was appended, so it is the last row.
    grid_->selectRow(static_cast<int>(engine_.routes.size()) - 1);
}

void RoutesStep::editRoute() {
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    RouteDialog dialog(this, lng::Dialogs("dlgReconEditRoute"), engine_.routes[row], engine_.distances);
    // An edit that yields no route leaves the template as it was.
    if (RunModal(dialog))
        engine_.routes[row] = dialog.route().value_or(engine_.routes[row]);
    refreshRoutes();
}

void RoutesStep::deleteRoute() {
    if (const int row = grid_->currentRow(); row >= 0) {
        engine_.routes.erase(engine_.routes.begin() + row);
        refreshRoutes();
    }
}

// Only the one row is redrawn. Switching a template on or off changes neither the count nor the
// distances, so no full refresh is needed.
void RoutesStep::setActive(int row, bool active) {
    engine_.routes[row].active = active;
    grid_->replaceRow(row, engine_.routes[row]);
}

void RoutesStep::pickCompaniesClick() {
    std::vector<Company> companies = db::Read(db_, LoadCompanies);
    if (companies.empty())
        return ShowInformation(this, lng::Dialogs("dlgReconNoCompanies"));
    CompanyPickerDialog picker(this, std::move(companies));
    if (!RunModal(picker))
        return;
    // The result is not looked at: `runLong` has reported a failure already, and routes added
    // before it should still appear.
    host_.runLong([&] { AddCompanyRoutes(engine_, homeBase(), picker.chosen()); });
    refreshRoutes();
}

void RoutesStep::calcMissingKmClick() {
    // Stays 0 when the operation fails or is refused before it assigns a result, and then the
    // plain summary remains in the status line.
    int found = 0;
    host_.runLong([&] {
        found = CalcMissingKm(engine_, homeBase_->value(), std::bind_front(&WizardHost::showProgress, &host_));
    });
    refreshRoutes();
    // Must follow `refreshRoutes`, which writes the plain summary to the status line and would
    // overwrite this text. With 3 distances found, "(3× km)" is appended to the summary.
    if (found > 0)
        host_.showStatus(FormatText("%s (%d× km)", summary(), found));
}

// Edit and Delete need a current row, so they go grey in an empty grid.
void RoutesStep::followFocus() {
    edit_->setEnabled(grid_->current());
    delete_->setEnabled(grid_->current());
}

QString RoutesStep::summary() const {
    return lng::Dialogs("dlgReconRoutesCount").format(engine_.routes.size());
}

} // namespace karvon
