/*
 * Loads, checks and stores repairs and first-aid kits, which share one struct but live in separate
 * tables chosen by the record's mode. A repair also carries up to five expense ids; its price is
 * summed from them at each load and is not written back. The functions work inside the caller's
 * transaction and leave the commit to it.
 */
#include "maintenance/repair.h"

#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/db/documents.h"
#include "maintenance/deadline.h"
#include "registers/record_rules.h"

#include <QDir>

#include <algorithm>

namespace karvon {
namespace {

// The position ties a column to its slot: name i belongs to links[i] when loading and when saving.
// The count must equal the size of ExpenseLinks, because loading writes one slot per name without
// a bounds check.
constexpr std::array LinkColumns{"vid", "vid2", "vid3", "vid4", "vid5"};

db::Parameters WithLinks(db::Parameters columns, const ExpenseLinks& links) {
    for (size_t i = 0; i < links.size(); ++i)
        columns.push_back({LinkColumns[i], db::IdOrNull(links[i])});
    return columns;
}

/// "bill.pdf", then "bill (2).pdf". The folder may be on a disk that ignores letter case.
QString UnusedName(const QString& name, const QStringList& used) {
    // The number goes before the last dot, so "a.tar.gz" becomes "a.tar (2).gz". Without a dot, or
    // with the only dot in front as in ".scan", it goes at the end.
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype stemLength = dot > 0 ? dot : name.size();
    QString candidate = name;
    // Each try starts again from the original name, so a third "bill.pdf" becomes "bill (3).pdf"
    // and the numbers do not pile up.
    for (int number = 2; used.contains(candidate, Qt::CaseInsensitive); ++number)
        candidate = QString(name).insert(stemLength, QString(" (%1)").arg(number));
    return candidate;
}

} // namespace

bool RepairOrKit::hasLinkedExpense() const {
    return std::ranges::max(links) > 0;
}

void RepairOrKit::copyFrom(const std::vector<TVydaj>& expenses) {
    price = 0;
    for (const TVydaj& expense : expenses)
        price += expense.cena;
    // The price is a sum for any number of expenses, 0 for none. Several expenses have no single
    // date or text to offer, so those fields then stay as they were.
    if (expenses.size() != 1)
        return;
    date = expenses.front().datum;
    if (description.trimmed().isEmpty())
        description = expenses.front().popis;
}

void RepairOrKit::linkTo(const std::vector<TVydaj>& expenses) {
    // Slots beyond the given expenses are zeroed, so links from an earlier choice do not linger.
    for (size_t i = 0; i < links.size(); ++i)
        links[i] = i < expenses.size() ? expenses[i].id : 0;
}

std::optional<RepairOrKit> LoadRepairOrKit(db::Transaction& tx, MaintenanceMode mode, int id) {
    const bool kit = mode == MaintenanceMode::Kits;
    const QString sql = kit ? QString("SELECT * FROM lekarnicky WHERE id = :id")
                            : QString("SELECT o.*, %1 FROM opravy o WHERE o.id = :id").arg(RepairPriceSql);
    return tx.first(sql, {{"id", id}}, [&](const db::Row& row) {
        RepairOrKit record{mode, id, row.integer("aid"), DueDateOrUnset(row.date("datum")), row.text("popis")};
        // The query for kits has neither the link columns nor `soucet`, so a kit keeps its zero
        // links and price.
        if (!kit) {
            std::ranges::transform(LinkColumns, record.links.begin(),
                                   [&row](const char* column) { return row.integer(column); });
            record.price = row.real("soucet");
        }
        return record;
    });
}

std::optional<Problem> CheckRepairOrKit(const RepairOrKit& record) {
    // A kit that expires today still passes; one dated yesterday is refused. Repairs may have any
    // date here.
    if (record.isKit() && record.date < Today())
        return Problem{lng::Dialogs("dlgRFKFutureDate"), "dtpDatum", Severity::Error};
    return std::nullopt;
}

int SaveRepairOrKit(db::Transaction& tx, const RepairOrKit& record) {
    const db::Parameters columns{{"aid", record.vehicleId}, {"datum", record.date}, {"popis", record.description}};
    return StoreRecord(tx, DescriptionOf(record.mode).table, record.id,
                       record.isKit() ? columns : WithLinks(columns, record.links));
}

void DisconnectExpenses(db::Transaction& tx, int repairId) {
    // Default links are all 0, so the update names the five link columns and nothing else; the
    // date and description of the repair stay.
    tx.update("opravy", repairId, WithLinks({}, {}));
}

int ExportRepairDocuments(db::Transaction& tx, const RepairOrKit& repair, const QString& folder) {
    QStringList written;
    for (const int expenseId : repair.links) {
        if (const std::optional<DocumentFile> document = ReadDocument(tx, ExpenseDocuments, expenseId, 1)) {
            // Names are compared with those of this run only, and the list also gives the count
            // returned at the end.
            written << UnusedName(document->name, written);
            WriteFile(QDir(folder).filePath(written.last()), document->content);
        }
    }
    return static_cast<int>(written.size());
}

} // namespace karvon
