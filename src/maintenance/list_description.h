#pragma once

#include "foundation/lang/texts.h"

#include <array>
#include <vector>

// The five lists of the maintenance page as data, for the query, the grid and the reports.
namespace karvon {

enum class MaintenanceMode { Intervals, Inspections, Repairs, Kits, History };

inline constexpr std::array MaintenanceModes{MaintenanceMode::Intervals, MaintenanceMode::Inspections,
                                             MaintenanceMode::Repairs, MaintenanceMode::Kits, MaintenanceMode::History};

/// The lists whose items fall due and can be marked as done. The others record the past, and follow the period.
inline constexpr std::array DeadlineModes{MaintenanceMode::Intervals, MaintenanceMode::Inspections,
                                          MaintenanceMode::Kits};

bool HasDeadlines(MaintenanceMode mode);

enum class MaintenanceField { Odometer, Date, Description, Price, Type };

QString FieldCaption(MaintenanceField field);

struct MaintenanceColumn {
    MaintenanceField field;
    int gridWidth;     ///< The least one for the description, which fills the grid.
    double pdfWidth;   ///< Per cent of the page; none for the rest of it.
    double printWidth; ///< Per cent of the page.
    double sheetWidth; ///< Characters.
};

struct MaintenanceListDescription {
    const char* table;
    TextKey title;
    TextKey buttonText;
    TextKey statusTitle;
    const char* layoutSection;
    const char* order;
    std::vector<MaintenanceColumn> columns;
};

const MaintenanceListDescription& DescriptionOf(MaintenanceMode mode);

} // namespace karvon
