#pragma once

#include "reconstruction/reconstructor.h"
#include "ui/dialog.h"

class QListWidget;

namespace karvon {

/// Edits the periods without trips; each change counts at once.
class BlockedPeriodsDialog : public Dialog {
public:
    BlockedPeriodsDialog(QWidget* parent, BlockedPeriods& periods, QDate proposedDay);

private:
    void deleteSelected();
    void refreshList();

    BlockedPeriods& periods_;
    QListWidget* list_;
    QPushButton* delete_;
};

} // namespace karvon
