#pragma once

#include <QIcon>

namespace karvon {

/// An icon by its name in the desktop's theme, in Breeze, or among our own in ui/icons/.
struct IconName {
    const char* name = nullptr;

    QIcon icon() const;
    operator QIcon() const { return icon(); }
};

/// Makes sure that icons are found on any desktop and on none. Call it once the application exists.
void InitIcons();

/// A light icon of a dark theme drawn in `color`, so that it stays visible on a light row; any other icon as it is.
QIcon OnLightBackground(const QIcon& icon, const QColor& color);

/// The picture of a seeded vehicle type; a type that the user added gets a steering wheel.
IconName VehicleTypeIcon(int type);

/// The icons that several features use; one that only a single window needs is named there.
namespace icons {

inline constexpr IconName Add{"list-add"};
inline constexpr IconName Attachment{"mail-attachment"};
inline constexpr IconName Calculator{"calculator"};
inline constexpr IconName Calendar{"view-calendar"};
inline constexpr IconName Cancel{"dialog-cancel"};
inline constexpr IconName Clear{"edit-clear"};
inline constexpr IconName ClearFilter{"filter-clear"};
inline constexpr IconName Close{"dialog-close"};
inline constexpr IconName CollapseAll{"collapse-all"};
inline constexpr IconName Company{"company"};
inline constexpr IconName Copy{"edit-copy"};
inline constexpr IconName Csv{"export-csv"};
inline constexpr IconName Database{"database"};
inline constexpr IconName Deadline{"deadline"};
inline constexpr IconName Delete{"edit-delete"};
inline constexpr IconName Done{"checkmark"};
inline constexpr IconName Edit{"document-edit"};
inline constexpr IconName Error{"dialog-error"};
inline constexpr IconName Exit{"application-exit"};
inline constexpr IconName ExpandAll{"expand-all"};
inline constexpr IconName Expenses{"expenses"};
inline constexpr IconName Export{"document-export"};
inline constexpr IconName Filter{"view-filter"};
inline constexpr IconName FirstAid{"first-aid"};
inline constexpr IconName Folder{"document-open-folder"};
inline constexpr IconName Fuel{"fuel"};
inline constexpr IconName Help{"help-contents"};
inline constexpr IconName History{"view-history"};
inline constexpr IconName Html{"export-html"};
inline constexpr IconName Import{"document-import"};
inline constexpr IconName Incomes{"incomes"};
inline constexpr IconName Information{"dialog-information"};
inline constexpr IconName Inspection{"inspection"};
inline constexpr IconName Licence{"licence"};
inline constexpr IconName List{"view-list-details"};
inline constexpr IconName Logbook{"logbook"};
inline constexpr IconName Logo{"logo"};
inline constexpr IconName Maintenance{"maintenance"};
inline constexpr IconName Odometer{"odometer"};
inline constexpr IconName Ok{"dialog-ok"};
inline constexpr IconName Open{"document-open"};
inline constexpr IconName Paste{"edit-paste"};
inline constexpr IconName Pdf{"export-pdf"};
inline constexpr IconName Preview{"document-preview"};
inline constexpr IconName Print{"document-print"};
inline constexpr IconName Refresh{"view-refresh"};
inline constexpr IconName Repair{"repair"};
inline constexpr IconName Route{"route"};
inline constexpr IconName Save{"document-save"};
inline constexpr IconName Search{"edit-find"};
inline constexpr IconName Settings{"configure"};
inline constexpr IconName Spreadsheet{"export-xlsx"};
inline constexpr IconName Tree{"view-list-tree"};
inline constexpr IconName Tyre{"tyre"};
inline constexpr IconName Vehicle{"vehicle-car"};
inline constexpr IconName Warning{"dialog-warning"};

} // namespace icons
} // namespace karvon
