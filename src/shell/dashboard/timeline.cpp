#include "shell/dashboard/timeline.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

struct KindInfo {
    const char* stored;
    TextKey name;
};

/// In the order of `EventKind`.
constexpr KindInfo Kinds[] = {
    {"TANKOVANI", lng::Buttons("Refuels")},    {"JIZDA", lng::Buttons("Logbook")},
    {"VYDAJ", lng::MenuTools("Expenditures")}, {"PRIJEM", lng::MenuTools("Incomes")},
    {"OPRAVA", lng::Dialogs("dlgMntRepairs")}, {"SERVIS", lng::Dialogs("dlgMntServiceHistory")},
    {"PNEU", lng::MenuTools("TyreChange")},    {"TACHO", lng::MenuTools("OdoReplacement")},
};

/// Some descriptions are a number and a text, joined by this.
constexpr QChar Joint = u'|';

QString DescribeVolume(const QString& litres) {
    bool isNumber = false;
    const double value = litres.toDouble(&isNumber);
    return (isNumber ? FormatVolume(value) : litres.trimmed()) + ' ' + VolumeUnit();
}

QString DescribeTyres(int kind, const QString& note) {
    constexpr std::array names{lng::Other("UniversalTyres"), lng::Other("SummerTyres"), lng::Other("WinterTyres")};
    const QString name = kind >= 0 && kind < std::ssize(names) ? names[kind] : lng::MenuTools("TyreChange");
    return note.trimmed().isEmpty() ? name : name + " (" + note + ')';
}

} // namespace

std::vector<TDashboardZaznam> LoadTimeline(db::Transaction& transaction, int vehicleId, QDate since) {
    const QString sql = "SELECT typ_udalosti, zaznam_id, datum, popis, castka, tachometr FROM V_TIMELINE "
                        "WHERE vozidlo_id = :aid";
    std::vector<TDashboardZaznam> events;
    transaction.forEach(since.isValid() ? sql + " AND datum >= :od_data" : sql,
                        {{"aid", vehicleId}, {"od_data", since}}, [&](const db::Row& row) {
                            const QString type = row.text(0).trimmed();
                            const auto kind =
                                std::ranges::find_if(Kinds, [&](auto& info) { return type == info.stored; });
                            if (kind != std::end(Kinds))
                                events.push_back({static_cast<EventKind>(kind - Kinds), row.integer(1), row.date(2),
                                                  row.text(3), row.optional<double>(4), row.optional<int>(5)});
                        });
    std::ranges::stable_sort(events, std::greater(), [](const TDashboardZaznam& event) {
        return std::tuple(event.Datum, event.Tachometr, event.ZaznamId);
    });
    return events;
}

QString EventKindName(EventKind kind) {
    return Kinds[static_cast<int>(kind)].name;
}

QString DescribeEvent(const TDashboardZaznam& event) {
    if (event.Typ == EventKind::Refuelling)
        return DescribeVolume(event.Popis);
    const qsizetype joint = event.Popis.indexOf(Joint);
    if (joint < 0)
        return event.Popis;
    const int number = QStringView(event.Popis).left(joint).toInt();
    const QString text = event.Popis.mid(joint + 1);
    switch (event.Typ) {
    case EventKind::Trip:
        return text;
    case EventKind::Service:
        return (number == 0 ? lng::Buttons("Maintenance") : lng::Buttons("Inspections")).text() + ": " + text;
    case EventKind::Tyres:
        return DescribeTyres(number, text);
    case EventKind::OdometerExchange:
        return FormatNumber(number) + " -> " + FormatNumber(text.toInt()) + ' ' + DistanceUnit();
    default:
        return event.Popis;
    }
}

int TripDistance(const TDashboardZaznam& event) {
    return event.Typ == EventKind::Trip ? std::max(event.Popis.section(Joint, 0, 0).toInt(), 0) : 0;
}

std::vector<RowGroup> GroupByKind(const std::vector<TDashboardZaznam>& events) {
    std::map<EventKind, RowIndexes> rows;
    for (int row = 0; row < std::ssize(events); ++row)
        rows[events[row].Typ].push_back(row);
    std::vector<RowGroup> groups;
    for (auto& [kind, members] : rows)
        groups.push_back(
            {.caption = EventKindName(kind), .number = static_cast<int>(kind), .rows = std::move(members)});
    return groups;
}

} // namespace karvon
