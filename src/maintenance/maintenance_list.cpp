/*
 * Loads the rows of one maintenance list and works out the figures shown with them. A load builds
 * the SQL from the list's description, turns each database row into a record with its due state,
 * notes the total and then drops the rows that do not match the search. The price sum and the
 * counts by state therefore speak of the rows left after the search, unlike totalCount.
 */
#include "maintenance/maintenance_list.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/repair.h"

#include <algorithm>

namespace karvon {
namespace {

// For repairs within a period this selects o.* and the price from opravy, with aid = :aid AND
// datum BETWEEN :od AND :po, ordered by datum DESC, id DESC.
QString ListSql(const MaintenanceQuery& query) {
    const MaintenanceListDescription& list = DescriptionOf(query.mode);
    const QString price = query.mode == MaintenanceMode::Repairs ? QString(", ") + RepairPriceSql : QString();
    const QString period = query.isLimitedByPeriod() ? " AND datum BETWEEN :od AND :po" : "";
    return QString("SELECT o.*%1 FROM %2 o WHERE aid = :aid%3 ORDER BY %4").arg(price, list.table, period, list.order);
}

// Appends to popis, so ReadListRow must have filled it before: "Oil" with the note "5W-30" becomes
// "Oil (5W-30)".
void ReadService(const db::Row& row, TUdrzbaZaznam& record) {
    record.tachometr = row.integer("tachometr");
    const bool maintenance = row.get<ServiceType>("typ") == ServiceType::Maintenance;
    record.typeText = maintenance ? lng::Buttons("Maintenance") : lng::Buttons("Inspections");
    if (const QString note = row.text("poznamka").trimmed(); !note.isEmpty())
        record.popis += " (" + note + ')';
}

// Repairs and history rows keep the default state NotDue, which is why they raise no warning in
// summaryTexts.
TUdrzbaZaznam ReadListRow(const db::Row& row, MaintenanceMode mode, const DueHorizon& horizon) {
    TUdrzbaZaznam record;
    record.id = row.integer("id");
    record.datum = DueDateOrUnset(row.date("datum"));
    record.popis = row.text("popis");
    switch (mode) {
    case MaintenanceMode::Intervals:
        record.tachometr = row.integer("tachometr");
        record.state = horizon.stateOf(row.get<Watch>("hlidat"), record.tachometr, record.datum);
        break;
    case MaintenanceMode::Inspections:
    case MaintenanceMode::Kits:
        record.state = horizon.stateOf(Watch::Date, 0, record.datum);
        break;
    case MaintenanceMode::Repairs:
        record.soucet = row.real("soucet");
        break;
    case MaintenanceMode::History:
        ReadService(row, record);
        break;
    }
    return record;
}

} // namespace

QString TUdrzbaZaznam::dateText() const {
    return hasDate() ? FormatDate(datum) : "-";
}

qsizetype MaintenanceList::countIn(DueState state) const {
    return std::ranges::count(rows, state, &TUdrzbaZaznam::state);
}

double MaintenanceList::priceSum() const {
    double sum = 0;
    for (const TUdrzbaZaznam& row : rows)
        sum += row.soucet;
    return Round2(sum);
}

// The warning shows up as soon as one row is not NotDue: of ten rows with seven not due, two
// overdue and one in the warning state, it reads 2 / 1.
QStringList MaintenanceList::summaryTexts() const {
    QStringList texts{DescriptionOf(query.mode).statusTitle.text()};
    if (query.mode == MaintenanceMode::Repairs)
        texts << lng::Other("Total").text() + ": " + FormatMoney(priceSum());
    if (countIn(DueState::NotDue) < std::ssize(rows))
        texts << FormatText("%s: %d / %d", lng::Other("Warning"), countIn(DueState::Overdue),
                            countIn(DueState::Warning));
    return texts;
}

QString MaintenanceList::countText() const {
    const QString total = ItemCountText(totalCount);
    return query.isFiltered() ? FormatText("%s / %s", GroupedCount(std::ssize(rows)), total) : total;
}

MaintenanceList LoadMaintenanceList(db::Transaction& tx, const MaintenanceQuery& query) {
    const bool needsOdometer = query.mode == MaintenanceMode::Intervals;
    // The other lists are not judged by a reading, so they pass zero and save the query.
    const DueHorizon horizon = DueHorizonAt(needsOdometer ? LastKnownOdometer(tx, query.vehicleId) : 0);
    const DateRange days = query.isLimitedByPeriod() ? query.period.range() : DateRange();

    MaintenanceList list{query};
    list.rows = tx.all(ListSql(query), {{"aid", query.vehicleId}, {"od", days.from}, {"po", days.to}},
                       [&](const db::Row& row) { return ReadListRow(row, query.mode, horizon); });
    list.totalCount = std::ssize(list.rows);
    // Runs after the records are built, so the search also finds the notes that ReadService put
    // into popis. A filter in the SQL would lose the count from before the search.
    std::erase_if(list.rows,
                  [&](const TUdrzbaZaznam& row) { return !row.popis.contains(query.search, Qt::CaseInsensitive); });
    return list;
}

} // namespace karvon
