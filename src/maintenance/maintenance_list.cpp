#include "maintenance/maintenance_list.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/repair.h"

#include <algorithm>

namespace karvon {
namespace {

QString ListSql(const MaintenanceQuery& query) {
    const MaintenanceListDescription& list = DescriptionOf(query.mode);
    const QString price = query.mode == MaintenanceMode::Repairs ? QString(", ") + RepairPriceSql : QString();
    const QString period = query.isLimitedByPeriod() ? " AND datum BETWEEN :od AND :po" : "";
    return QString("SELECT o.*%1 FROM %2 o WHERE aid = :aid%3 ORDER BY %4").arg(price, list.table, period, list.order);
}

void ReadService(const db::Row& row, TUdrzbaZaznam& record) {
    record.Tachometr = row.integer("tachometr");
    const bool maintenance = row.get<ServiceType>("typ") == ServiceType::Maintenance;
    record.TypeText = maintenance ? lng::Buttons("Maintenance") : lng::Buttons("Inspections");
    if (const QString note = row.text("poznamka").trimmed(); !note.isEmpty())
        record.Popis += " (" + note + ')';
}

TUdrzbaZaznam ReadListRow(const db::Row& row, MaintenanceMode mode, const DueHorizon& horizon) {
    TUdrzbaZaznam record;
    record.Id = row.integer("id");
    record.Datum = DueDateOrUnset(row.date("datum"));
    record.Popis = row.text("popis");
    switch (mode) {
    case MaintenanceMode::Intervals:
        record.Tachometr = row.integer("tachometr");
        record.State = horizon.stateOf(row.get<Watch>("hlidat"), record.Tachometr, record.Datum);
        break;
    case MaintenanceMode::Inspections:
    case MaintenanceMode::Kits:
        record.State = horizon.stateOf(Watch::Date, 0, record.Datum);
        break;
    case MaintenanceMode::Repairs:
        record.Soucet = row.real("soucet");
        break;
    case MaintenanceMode::History:
        ReadService(row, record);
        break;
    }
    return record;
}

} // namespace

QString TUdrzbaZaznam::DateText() const {
    return HasDate() ? FormatDate(Datum) : "-";
}

qsizetype MaintenanceList::countIn(DueState state) const {
    return std::ranges::count(rows, state, &TUdrzbaZaznam::State);
}

double MaintenanceList::PriceSum() const {
    double sum = 0;
    for (const TUdrzbaZaznam& row : rows)
        sum += row.Soucet;
    return Round2(sum);
}

QStringList MaintenanceList::summaryTexts() const {
    QStringList texts{DescriptionOf(query.mode).statusTitle.text()};
    if (query.mode == MaintenanceMode::Repairs)
        texts << lng::Other("Total").text() + ": " + FormatMoney(PriceSum());
    if (countIn(DueState::NotDue) < std::ssize(rows))
        texts << FormatText("%s: %d / %d", lng::Other("Warning"), countIn(DueState::Overdue),
                            countIn(DueState::Warning));
    return texts;
}

QString MaintenanceList::countText() const {
    const QString total = ItemCountText(TotalCount);
    return query.IsFiltered() ? FormatText("%d / %s", rows.size(), total) : total;
}

MaintenanceList LoadMaintenanceList(db::Transaction& tx, const MaintenanceQuery& query) {
    const bool needsOdometer = query.mode == MaintenanceMode::Intervals;
    const DueHorizon horizon = DueHorizonAt(needsOdometer ? LastKnownOdometer(tx, query.vehicleId) : 0);
    const DateRange days = query.isLimitedByPeriod() ? query.period.range() : DateRange();

    MaintenanceList list{query};
    list.rows = tx.all(ListSql(query), {{"aid", query.vehicleId}, {"od", days.from}, {"po", days.to}},
                       [&](const db::Row& row) { return ReadListRow(row, query.mode, horizon); });
    list.TotalCount = std::ssize(list.rows);
    std::erase_if(list.rows,
                  [&](const TUdrzbaZaznam& row) { return !row.Popis.contains(query.search, Qt::CaseInsensitive); });
    return list;
}

} // namespace karvon
