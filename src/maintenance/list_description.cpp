/*
 * Describes the maintenance lists as data: table, captions, sort order and columns with their
 * widths for the grid and the outputs. Callers look a list up by its mode and take the column
 * headings from FieldCaption, which asks for the unit or currency symbol anew on each call. The
 * table of lists is built on the first call and lives until the program ends, so the references
 * handed out stay valid.
 */
#include "maintenance/list_description.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/maintenance.h"
#include "foundation/common/units.h"
#include "report/captions.h"

#include <algorithm>

namespace karvon {

bool HasDeadlines(MaintenanceMode mode) {
    return std::ranges::count(DeadlineModes, mode) > 0;
}

QString FieldCaption(MaintenanceField field) {
    switch (field) {
    case MaintenanceField::Odometer:
        return report::WithUnit(lng::Other("ColOdometer"), DistanceUnit());
    case MaintenanceField::Date:
        return lng::Other("ColDate");
    case MaintenanceField::Price:
        return report::WithUnit(lng::Other("Price"), CurrencySymbol());
    case MaintenanceField::Type:
        return lng::Other("ColType");
    case MaintenanceField::Description:
        break;
    }
    return lng::Other("ColDescription");
}

const MaintenanceListDescription& DescriptionOf(MaintenanceMode mode) {
    using enum MaintenanceField;
    // Shared by inspections and first-aid kits. The numbers follow the fields of
    // MaintenanceColumn: the date takes 110 in the grid, 20 % of the PDF page, 18 % of the printed
    // one and 15 characters in a sheet.
    static const std::vector<MaintenanceColumn> dateAndDescription{{Date, 110, 20, 18, 15},
                                                                   {Description, 200, 80, 82, 65}};
    // The entries must stand in the order of MaintenanceMode, whose value is the index: Repairs is
    // 2 and so finds the third entry, opravy. A mode added to MaintenanceModes without an entry
    // here would get an empty one with a null table. The id at the end of each order settles the
    // sequence of rows with the same date.
    static const std::array<MaintenanceListDescription, MaintenanceModes.size()> lists{{
        {.table = "udrzba",
         .title = lng::Dialogs("dlgMntMaintIntervals"),
         .buttonText = lng::Buttons("Maintenance"),
         .statusTitle = lng::Buttons("Maintenance"),
         .layoutSection = settings::IntervalColumnsSection,
         .order = "tachometr, datum, id",
         .columns = {{Odometer, 115, 15, 18, 18}, {Date, 105, 16, 16, 15}, {Description, 200, 0, 58, 55}}},
        {.table = "prohlidky",
         .title = lng::Dialogs("dlgMntInspections"),
         .buttonText = lng::Buttons("Inspections"),
         .statusTitle = lng::Buttons("Inspections"),
         .layoutSection = settings::InspectionColumnsSection,
         .order = "datum, id",
         .columns = dateAndDescription},
        {.table = "opravy",
         .title = lng::Dialogs("dlgMntRepairs"),
         .buttonText = lng::Buttons("Repairs"),
         .statusTitle = lng::Dialogs("dlgMntRepairs"),
         .layoutSection = settings::RepairColumnsSection,
         .order = "datum DESC, id DESC",
         .columns = {{Date, 105, 15, 16, 15}, {Description, 200, 65, 64, 55}, {Price, 130, 20, 20, 18}}},
        {.table = "lekarnicky",
         .title = lng::Dialogs("dlgMntFAKit"),
         .buttonText = lng::Buttons("FirstAidKit"),
         .statusTitle = lng::Dialogs("dlgMntFAKit"),
         .layoutSection = settings::KitColumnsSection,
         .order = "datum, id",
         .columns = dateAndDescription},
        {.table = "historie_servis",
         .title = lng::Dialogs("dlgMntServiceHistory"),
         .buttonText = lng::Buttons("History"),
         .statusTitle = lng::Dialogs("dlgMntServiceHistory"),
         .layoutSection = settings::ServiceHistoryColumnsSection,
         .order = "datum DESC, id DESC",
         .columns = {{Date, 105, 14, 15, 15},
                     {Type, 120, 16, 17, 18},
                     {Odometer, 115, 18, 18, 18},
                     {Description, 200, 52, 50, 55}}},
    }};
    return lists.at(static_cast<size_t>(mode));
}

} // namespace karvon
