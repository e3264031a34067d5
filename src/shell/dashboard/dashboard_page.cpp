/*
 * Shows the alerts and the timeline of one vehicle over a chosen period, and reads again only what
 * has changed. takeUp answers each data change by merely marking what is stale, in shownVehicle_,
 * alertsDue_ and pending_; load later reads everything or just the marked parts and then resets
 * the marks. Whatever changes the rows, be it reading, another view or clearing, ends in
 * showEvents, which groups them for the tree. applySettings supplies the columns and the list of
 * periods, both of which depend on the language.
 */
#include "shell/dashboard/dashboard_page.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/odometer_exchange.h"
#include "report/captions.h"
#include "shell/dashboard/alert_strip.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/view_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace karvon {
namespace {

using Event = TDashboardZaznam;
using Events = std::vector<Event>;

/// The columns that the timeline's look singles out.
enum class Marked { Type, Date, Amount };

struct Span {
    TextKey caption;
    int months; ///< 0 for all time.
};

// applySettings keeps the user's choice by its place in this list, and the first entry is the
// default.
constexpr Span Spans[] = {{lng::Dialogs("DashLastMonth"), 1},
                          {lng::Dialogs("DashLast3Months"), 3},
                          {lng::Dialogs("DashLast6Months"), 6},
                          {lng::Other("All_Vse"), 0}};

/// In the order of `EventKind`.
constexpr IconName KindIcons[] = {icons::Fuel,   icons::Route,       icons::Expenses, icons::Incomes,
                                  icons::Repair, icons::Maintenance, icons::Tyre,     icons::Odometer};

constexpr QColor HeadingBackground{247, 244, 242};
constexpr QColor IncomeText{0, 128, 0};
constexpr QColor OutlayText{128, 0, 0};

HeadingCell MutedHeading(const QString& text = {}) {
    return {.text = text, .style = {.text = colors::MutedText, .background = HeadingBackground}};
}

HeadingCell EmptyHeading(const RowGroup&, const Events&) {
    return MutedHeading();
}

HeadingCell NameHeading(const RowGroup& group, const Events&) {
    return {
        .text = group.caption,
        .style = {.text = FromStoredColor(settings::YearColor.get()), .background = HeadingBackground, .bold = true}};
}

// The distance is added only when it is above zero, so groups that have none show the count alone.
HeadingCell CountHeading(const RowGroup& group, const Events& events) {
    const double distance = group.sum(events, TripDistance);
    const QString driven = distance > 0 ? " / " + FormatNumber(distance) + ' ' + DistanceUnit() : QString();
    return MutedHeading("< " + ItemCountText(std::ssize(group.rows)) + driven + " >");
}

HeadingCell AmountHeading(const RowGroup& group, const Events& events) {
    // A group without a single amount gets a blank heading instead of a zero. Where only some are
    // missing, they count as 0: 100, none and 50 give 150.
    if (std::ranges::none_of(group.rows, [&](int row) { return events[row].castka.has_value(); }))
        return MutedHeading();
    return MutedHeading(FormatMoney(group.sum(events, [](const Event& event) { return event.castka.value_or(0); })));
}

// The functions keep the pointer and ask for the view each time they run, so a switch between list
// and tree needs no new columns, but the view must outlive them.
Columns<Event> TimelineColumns(const ViewBar* view) {
    const auto kindName = [](const Event& event) { return EventKindName(event.typ); };
    // In the tree the heading above the rows names the kind already, so the cell stays blank.
    const auto kindText = [=](const Event& event) { return view->isTree() ? QString() : kindName(event); };
    const auto amountText = [](const Event& event) { return event.castka ? FormatMoney(*event.castka) : QString(); };
    const auto odometerText = [](const Event& event) {
        // A refuelling or service stored without a reading shows none.
        return event.tachometr && IsKnownReading(*event.tachometr)
                   ? FormatNumber(*event.tachometr) + ' ' + DistanceUnit()
                   : QString();
    };
    return {
        Column<Event>(lng::Other("ColType"), 140, kindName, kindText).onHeadings(NameHeading).marked(Marked::Type),
        Column<Event>(lng::Other("ColDate"), 90, &Event::datum).onHeadings(CountHeading).marked(Marked::Date),
        Column<Event>(lng::Other("ColDescription"), 100, DescribeEvent).stretching().onHeadings(EmptyHeading),
        Column<Event>(report::WithUnit(lng::Other("ColAmount"), CurrencySymbol()), 105, &Event::castka, amountText)
            .onHeadings(AmountHeading)
            .marked(Marked::Amount),
        Column<Event>(lng::Other("ColOdometer").text() + " (" + DistanceUnit() + ')', 110, &Event::tachometr,
                      odometerText)
            .onHeadings(EmptyHeading),
    };
}

auto TimelineStyle(const ViewBar* view) {
    // The icons are made once and shared by all calls, not created for each cell.
    const std::vector<QIcon> pictures(std::begin(KindIcons), std::end(KindIcons));
    return [=](const Event& event, const Column<Event>& column) -> CellStyle {
        if (column.is(Marked::Amount))
            return {.text = event.typ == EventKind::Income ? IncomeText : OutlayText};
        // The kind's number is the index, so a new EventKind needs its entry in KindIcons, or this
        // reads past the end.
        if (column.is(Marked::Type) && !view->isTree())
            return {.icon = pictures[static_cast<int>(event.typ)]};
        return {};
    };
}

} // namespace

TfraDashboard::TfraDashboard(db::Connection& db, Selection& selection)
    : Page(db, selection), alerts_(new AlertStrip), view_(new ViewBar("Dash")), periodLabel_(MakeLabel()),
      period_(Make<QComboBox>("cboObdobi")), timeline_(Make<RecordGrid<Event>>("VSTTimeline")) {
    view_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    periodLabel_->setIndent(12);
    period_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    timeline_->setHeadingsSorted(false);
    timeline_->setCellStyle(TimelineStyle(view_));
    setFocusProxy(timeline_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(alerts_);
    layout->addLayout(Beside({view_, periodLabel_, period_, nullptr}));
    layout->addWidget(timeline_, 1);

    connect(alerts_, &AlertStrip::resolveClicked, this, &TfraDashboard::resolveRequested);
    connect(alerts_, &AlertStrip::notesClicked, this, &TfraDashboard::notesRequested);
    // Only the grouping changes, so the rows at hand are shown again without the database.
    connect(view_, &ViewBar::changed, this, [this] { showEvents(timeline_->rows()); });
    // activated comes only from the user, so refilling the list in applySettings starts no
    // reading. The guard is needed because this reading does not pass through load.
    connect(period_, &QComboBox::activated, this,
            [this] { RunGuarded(this, lng::Dialogs("CantObtainData"), [this] { loadTimeline(); }); });
    connect(&selection, &Selection::dataChanged, this, &TfraDashboard::takeUp);
    connect(timeline_, &GridView::recordActivated, this, [this] {
        if (const Event* event = timeline_->current())
            emit recordRequested(event->typ, event->zaznamId);
    });
}

void TfraDashboard::applySettings() {
    view_->applyTexts({});
    periodLabel_->setText(WithColon(lng::Other("Period")));
    // Clearing the list loses the choice. On the first call the index is -1, which becomes 0, the
    // last month.
    const int chosen = std::max(period_->currentIndex(), 0);
    period_->clear();
    for (const Span& span : Spans)
        period_->addItem(span.caption, span.months);
    period_->setCurrentIndex(chosen);
    // Captions, currency and distance unit are fixed when the columns are made, so they are made
    // anew.
    timeline_->setColumns(TimelineColumns(view_));
}

// Reads nothing itself; several changes can pile up before the next load.
void TfraDashboard::takeUp(const DataChange& change) {
    using enum DataChange::Records;
    // Expenses touch no deadline and no odometer; any other records may, of whichever vehicle.
    alertsDue_ |= change.records != Expenses;
    if (change.records == Any) {
        // No vehicle that load shows has this id, so it will read everything and pending_ need not
        // be filled.
        shownVehicle_ = 0;
        return;
    }
    // Another vehicle's records are not in this timeline. The alerts were marked before this test,
    // since they cover the other vehicles too.
    if (change.vehicleId != shownVehicle_)
        return;
    // An entry without a list means the whole kind; this also drops ids collected earlier.
    const auto readAll = [&](EventKind kind) { pending_[kind].reset(); };
    // try_emplace leaves an existing entry as it is, so ids add up: a change of trip 4 and then of
    // trip 7 leaves both in the list.
    const auto readIds = [&](EventKind kind) {
        // A kind that is to be read whole stays so.
        if (std::optional<std::vector<int>>& ids = pending_.try_emplace(kind, std::vector<int>()).first->second)
            ids->insert(ids->end(), change.ids.begin(), change.ids.end());
    };
    switch (change.records) {
    case Trips:
        readIds(EventKind::Trip);
        break;
    case Refuellings:
        // Without ids, the refuellings that changed are not known.
        change.ids.empty() ? readAll(EventKind::Refuelling) : readIds(EventKind::Refuelling);
        break;
    case Expenses:
        readIds(EventKind::Expense);
        // A repair shows the sum of its expenses.
        readAll(EventKind::Repair);
        break;
    case Maintenance:
        // One sort of change stands for four kinds of events, so all four are read whole.
        for (const EventKind kind :
             {EventKind::Repair, EventKind::Service, EventKind::Tyres, EventKind::OdometerExchange})
            readAll(kind);
        break;
    case Any:
        break;
    }
}

void TfraDashboard::load() {
    const int vehicleId = selection().vehicle().id;
    // The year and month of the selection are not the dashboard's: its own period rules the timeline.
    if (vehicleId != shownVehicle_ || shownDay_ != Today()) {
        // Another vehicle, the mark 0 and a new day all lead here. The day matters even without
        // any change, because the period and the deadlines move with it.
        alerts_->showAlerts(db::Read(db(), LoadAlerts, vehicleId));
        loadTimeline();
    } else {
        if (alertsDue_)
            alerts_->showAlerts(db::Read(db(), LoadAlerts, vehicleId));
        if (!pending_.empty()) {
            // Works on a copy of the rows shown, in which the update replaces just the pending
            // kinds and records.
            Events events = timeline_->rows();
            db::Read(db(), UpdateTimeline, vehicleId, since(), pending_, events);
            showEvents(std::move(events));
        }
    }
    // The marks are reset only after the reading. If it throws, these lines are skipped and the
    // next load finds the vehicle, the day and alertsDue_ as they were.
    shownVehicle_ = vehicleId;
    shownDay_ = Today();
    alertsDue_ = false;
    pending_.clear();
}

void TfraDashboard::clear() {
    shownVehicle_ = 0;
    alertsDue_ = false;
    pending_.clear();
    // With a valid vehicle selected, an empty page means that its data could not be read;
    // otherwise there is no vehicle to show.
    const bool failed = selection().vehicle().isValid();
    alerts_->showNothing(failed ? lng::Dialogs("CantObtainData") : lng::Dialogs("DashNoVehicles"));
    showEvents({});
}

QDate TfraDashboard::since() const {
    const int months = period_->currentData().toInt();
    // A null date stands for no lower limit. addMonths stays within the month it reaches: one
    // month back from 31 May is 30 April.
    return months > 0 ? Today().addMonths(-months) : QDate();
}

void TfraDashboard::loadTimeline() {
    pending_.clear();
    showEvents(db::Read(db(), LoadTimeline, selection().vehicle().id, since()));
}

void TfraDashboard::showEvents(Events events) {
    // The groups refer to rows by their index in events, so they are made before the events are
    // moved away. Without groups the timeline is a plain list.
    std::vector<RowGroup> groups = view_->isTree() ? GroupByKind(events) : std::vector<RowGroup>();
    timeline_->setRows(std::move(events), std::move(groups));
    if (!view_->isTree())
        return;
    timeline_->expandAll();
    // The headings' counts stand in the date column.
    timeline_->resizeColumnToContents(timeline_->columnMarked(Marked::Date));
}

} // namespace karvon
