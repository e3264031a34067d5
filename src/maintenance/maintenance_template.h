#pragma once

#include "maintenance/interval.h"

// Templates: one vehicle's intervals in an INI file, to be set up for another.
namespace karvon {

inline constexpr char TemplateExtension[] = ".mau";

QByteArray SerializeTemplate(const std::vector<MaintenanceInterval>& intervals);

/// The intervals in the order of the file; none for a blank file. Nothing when it is damaged or no template: text
/// without any section, a section without any of the keys, or a number that is none.
std::optional<std::vector<MaintenanceInterval>> ParseTemplate(const QByteArray& content);

/// What a parsed template holds that the database cannot: a number beyond its column, or a day before the year 1. Any
/// other value is taken as it stands, also one that the program's own editor does not offer (an interval watched in no
/// known way is never due), so that every template that the program writes imports back. The message names the
/// interval, the key and the value.
std::optional<QString> CheckTemplate(const std::vector<MaintenanceInterval>& intervals);

/// The point from which a template's repeating intervals are counted.
struct TemplateStart {
    QDate date;
    int reading = 0;
};

/// What a vehicle offers as that point. A start whose date is invalid is not known.
struct TemplateStarts {
    TemplateStart bought;
    TemplateStart made;
};

std::optional<TemplateStarts> LoadTemplateStarts(db::Transaction& tx, int vehicleId);

/// Adds the intervals to the vehicle, each repeating one at its first deadline that still lies ahead.
void ApplyTemplate(db::Transaction& tx, int vehicleId, const std::vector<MaintenanceInterval>& intervals,
                   const TemplateStart& start);

} // namespace karvon
