#pragma once

#include "foundation/common/period.h"
#include "maintenance/deadline.h"
#include "maintenance/list_description.h"

// The rows of the maintenance page's lists, with their due states and summary.
namespace karvon {

/// What a row of the service history records.
enum class ServiceType { Maintenance, Inspection };

/// A row of any of the lists; what its list does not have stays empty.
struct TUdrzbaZaznam {
    int id = 0;
    QDate datum;
    int tachometr = 0;
    QString popis; ///< In the service history, with the note in brackets.
    QString typeText;
    double soucet = 0; ///< The price of a repair's expenses.
    DueState state = DueState::NotDue;

    bool hasDate() const { return datum.isValid(); }
    QString dateText() const;
};

struct MaintenanceQuery {
    MaintenanceMode mode = MaintenanceMode::Intervals;
    int vehicleId = 0;
    Period period = {}; ///< Limits only the lists without deadlines.
    QString search = {};

    bool isFiltered() const { return !search.isEmpty(); }
    bool isLimitedByPeriod() const { return !HasDeadlines(mode) && !period.isAll(); }
};

struct MaintenanceList {
    MaintenanceQuery query;
    std::vector<TUdrzbaZaznam> rows = {};
    qsizetype totalCount = 0; ///< Before the search.

    qsizetype countIn(DueState state) const;
    double priceSum() const;

    // For the status strip.
    QStringList summaryTexts() const;
    QString countText() const;
};

MaintenanceList LoadMaintenanceList(db::Transaction& tx, const MaintenanceQuery& query);

} // namespace karvon
