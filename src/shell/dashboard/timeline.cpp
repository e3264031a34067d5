/*
 * Turns the events of a vehicle's timeline into texts for the dashboard. The kind of an event
 * decides how its stored description is read: as litres for refuelling, as a number and a text for
 * trips, service, tyres and odometer exchanges, and unchanged for the rest. The functions keep no
 * state and only read the events. GroupByKind refers to events by index, so its groups fit only
 * the vector they were made from.
 */
#include "shell/dashboard/timeline.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

/// In the order of `EventKind`.
constexpr TextKey KindNames[] = {
    lng::Buttons("Refuels"),      lng::Buttons("Logbook"),          lng::MenuTools("Expenditures"),
    lng::MenuTools("Incomes"),    lng::Dialogs("dlgMntRepairs"),    lng::Dialogs("dlgMntServiceHistory"),
    lng::MenuTools("TyreChange"), lng::MenuTools("OdoReplacement"),
};

/// Some descriptions are a number and a text, joined by this.
constexpr QChar Joint = u'|';

// The text is read with a decimal point whatever the locale: "41.5" is formatted as a volume,
// while "41,5" is no number and stays as typed. Both get the unit.
QString DescribeVolume(const QString& litres) {
    bool isNumber = false;
    const double value = litres.toDouble(&isNumber);
    return (isNumber ? FormatVolume(value) : litres.trimmed()) + ' ' + VolumeUnit();
}

QString DescribeTyres(int kind, const QString& note) {
    constexpr std::array names{lng::Other("UniversalTyres"), lng::Other("SummerTyres"), lng::Other("WinterTyres")};
    // A number outside 0 to 2 falls back to the general caption, so an odd stored value cannot
    // index past the array.
    const QString name = kind >= 0 && kind < std::ssize(names) ? names[kind] : lng::MenuTools("TyreChange");
    return note.trimmed().isEmpty() ? name : name + " (" + note + ')';
}

} // namespace

// The kind's value is the index into KindNames, so a new kind needs its entry at the same position
// there.
QString EventKindName(EventKind kind) {
    return KindNames[static_cast<int>(kind)];
}

QString DescribeEvent(const TDashboardZaznam& event) {
    if (event.typ == EventKind::Refuelling)
        return DescribeVolume(event.popis);
    const qsizetype joint = event.popis.indexOf(Joint);
    // A description without the joint is shown whole.
    if (joint < 0)
        return event.popis;
    // A first part that is no number counts as 0, which for service means maintenance: "0|Oil"
    // gives the maintenance caption followed by ": Oil".
    const int number = QStringView(event.popis).left(joint).toInt();
    const QString text = event.popis.mid(joint + 1);
    switch (event.typ) {
    case EventKind::Trip:
        // Places may have been stored with blanks around them.
        return text.simplified();
    case EventKind::Service:
        return (number == 0 ? lng::Buttons("Maintenance") : lng::Buttons("Inspections")).text() + ": " + text;
    case EventKind::Tyres:
        return DescribeTyres(number, text);
    case EventKind::OdometerExchange:
        // Both parts are readings here: "150000|20" shows the old 150000, an arrow and the new 20.
        return FormatNumber(number) + " -> " + FormatNumber(text.toInt()) + ' ' + DistanceUnit();
    default:
        return event.popis;
    }
}

int TripDistance(const TDashboardZaznam& event) {
    // "120|Home" gives 120; a negative or unreadable distance gives 0, so it cannot lower a sum.
    return event.typ == EventKind::Trip ? std::max(event.popis.section(Joint, 0, 0).toInt(), 0) : 0;
}

std::vector<RowGroup> GroupByKind(const std::vector<TDashboardZaznam>& events) {
    // The map puts the groups in the order of EventKind, and rows within a group keep the order of
    // the events.
    std::map<EventKind, RowIndexes> rows;
    for (int row = 0; row < std::ssize(events); ++row)
        rows[events[row].typ].push_back(row);
    std::vector<RowGroup> groups;
    for (auto& [kind, members] : rows)
        groups.push_back(
            {.caption = EventKindName(kind), .number = static_cast<int>(kind), .rows = std::move(members)});
    return groups;
}

} // namespace karvon
