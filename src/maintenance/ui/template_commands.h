#pragma once

#include "maintenance/maintenance_template.h"
#include "ui/selection.h"

namespace karvon {

/// What the templates need of the program around them.
struct TemplateServices {
    std::function<QString()> folder;

    /// Backs the database up under a description; false stops the import.
    std::function<bool(const QString& description)> backUp;
};

/// Writes and reads the templates of the selected vehicle. Each command reports its own failures.
class TemplateCommands {
public:
    TemplateCommands(QWidget* parent, db::Connection& db, Selection& selection, TemplateServices services)
        : parent_(parent), db_(db), selection_(selection), services_(std::move(services)) {}

    void exportTemplate() const;

    /// Returns whether intervals were added.
    bool importTemplate() const;

private:
    std::vector<MaintenanceInterval> chooseTemplate() const;
    std::optional<TemplateStart> chooseStart() const;
    bool backUp() const;

    QWidget* parent_;
    db::Connection& db_;
    Selection& selection_;
    TemplateServices services_;
};

} // namespace karvon
