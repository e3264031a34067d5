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

/// The icons that several features use; one that only a single window needs is named there.
namespace icons {

inline constexpr IconName Add{"list-add"};
inline constexpr IconName Attachment{"mail-attachment"};
inline constexpr IconName Calendar{"view-calendar"};
inline constexpr IconName Cancel{"dialog-cancel"};
inline constexpr IconName Clear{"edit-clear"};
inline constexpr IconName Close{"dialog-close"};
inline constexpr IconName CollapseAll{"collapse-all"};
inline constexpr IconName Copy{"edit-copy"};
inline constexpr IconName Csv{"text-csv"};
inline constexpr IconName Delete{"edit-delete"};
inline constexpr IconName Done{"checkmark"};
inline constexpr IconName Edit{"document-edit"};
inline constexpr IconName Error{"dialog-error"};
inline constexpr IconName ExpandAll{"expand-all"};
inline constexpr IconName Export{"document-export"};
inline constexpr IconName Filter{"view-filter"};
inline constexpr IconName Folder{"document-open-folder"};
inline constexpr IconName Help{"help-contents"};
inline constexpr IconName History{"view-history"};
inline constexpr IconName Html{"text-html"};
inline constexpr IconName Import{"document-import"};
inline constexpr IconName Information{"dialog-information"};
inline constexpr IconName List{"view-list-details"};
inline constexpr IconName Ok{"dialog-ok"};
inline constexpr IconName Open{"document-open"};
inline constexpr IconName Paste{"edit-paste"};
inline constexpr IconName Pdf{"application-pdf"};
inline constexpr IconName Preview{"document-preview"};
inline constexpr IconName Print{"document-print"};
inline constexpr IconName Refresh{"view-refresh"};
inline constexpr IconName Save{"document-save"};
inline constexpr IconName Search{"edit-find"};
inline constexpr IconName Settings{"configure"};
inline constexpr IconName Spreadsheet{"x-office-spreadsheet"};
inline constexpr IconName Tree{"view-list-tree"};
inline constexpr IconName Warning{"dialog-warning"};

} // namespace icons
} // namespace karvon
