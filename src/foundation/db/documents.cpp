/*
 * Maps the numbered file slots of a record to their columns and back. Loading brings names,
 * descriptions and a flag for stored bytes; the bytes themselves are fetched only by ReadDocument,
 * for one slot. Saving turns the slots into column values and sends them in one update, reading
 * newly chosen files from disk at that moment, which is why CheckDocuments belongs before it.
 * Loading, saving and showing share NamesDocument as the test of whether a stored name counts.
 */
#include "foundation/db/documents.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/lang/texts.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace karvon {

namespace {

struct SlotColumns {
    explicit SlotColumns(int slot)
        : content("dokument" + QByteArray::number(slot)), name(content + "_nazev"), description(content + "_popis") {}

    // This has to be declared before the other two, whose initialisers read it: slot 2 gives
    // `dokument2`, then `dokument2_nazev` and `dokument2_popis`.
    QByteArray content;
    QByteArray name;
    QByteArray description;
};

/// Older databases hold the word "NULL" for an empty slot.
bool NamesDocument(const QString& storedName) {
    const QString name = storedName.trimmed();
    return !name.isEmpty() && name != "NULL";
}

/// The stored name without its folders; empty when it is no file name.
QString StoredFileName(const QString& storedName) {
    return NamesDocument(storedName) ? BareFileName(storedName.trimmed()) : QString();
}

db::Parameters SlotValues(const SlotColumns& columns, const Document& document) {
    if (document.isEmpty())
        return {{columns.content, {}}, {columns.name, {}}, {columns.description, {}}};

    // A stored document keeps its name as it is, even one that is no file name: the slot shows its own name for it.
    const bool chosen = !document.chosenPath.isEmpty();
    const QString name = chosen ? QFileInfo(document.chosenPath).fileName() : document.storedName;
    const QString fileName = chosen ? name : StoredFileName(name);
    // A blank description falls back to the name without its folders, although the name column
    // keeps the stored text as it is.
    const QString description = document.description.trimmed().isEmpty() ? fileName : document.description;
    // The content column is left out unless a file was chosen, so the update does not touch bytes
    // already stored.
    db::Parameters values{{columns.name, name}, {columns.description, CutText(description, MaxDocumentDescription)}};
    if (chosen)
        values.push_back({columns.content, ReadFile(document.chosenPath)});
    return values;
}

/// A name for bytes stored without a usable one, with the suffix of their type so that the desktop opens them.
QString NameForContent(int slot, const QByteArray& content) {
    const QString suffix = QMimeDatabase().mimeTypeForData(content).preferredSuffix();
    return DefaultDocumentName(slot) + (suffix.isEmpty() ? QString() : '.' + suffix);
}

} // namespace

QString DefaultDocumentName(int slot) {
    return lng::Other("DefaultDocumentName").format(slot);
}

bool Document::isStored() const {
    // Either sign is enough: bytes without a usable name, or a name without bytes. SlotValues
    // clears a slot only when both are missing and no file is chosen.
    return storedContent || NamesDocument(storedName);
}

QString Document::shownName(int slot) const {
    if (!chosenPath.isEmpty())
        return chosenPath;
    if (!StoredFileName(storedName).isEmpty())
        return storedName.trimmed();
    return isStored() ? DefaultDocumentName(slot) : QString();
}

QString Document::caption(int slot) const {
    if (!description.trimmed().isEmpty())
        return description.trimmed();
    return chosenPath.isEmpty() ? shownName(slot) : QFileInfo(chosenPath).fileName();
}

Documents LoadDocuments(db::Transaction& tx, const DocumentTable& table, int recordId) {
    QStringList columns;
    for (int slot = 1; slot <= table.slotCount; ++slot) {
        const SlotColumns slotColumns(slot);
        // Each slot takes three result columns, so slot 2 (i = 1) is read below from columns 3, 4
        // and 5. The CASE tells whether there are bytes without fetching them.
        columns << slotColumns.name << slotColumns.description
                << QString("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END").arg(slotColumns.content);
    }

    Documents documents(table.slotCount);
    const QString sql = QString("SELECT %1 FROM %2 WHERE id = :id").arg(columns.join(", "), table.name);
    tx.forEach(sql, {{"id", recordId}}, [&](const db::Row& row) {
        for (int i = 0; i < table.slotCount; ++i) {
            const QString name = row.text(3 * i);
            const Document document{
                NamesDocument(name) ? name.trimmed() : name, row.text(3 * i + 1), {}, row.integer(3 * i + 2) != 0};
            // A slot with neither bytes nor a usable name stays empty, so a lone description or
            // the word "NULL" is not carried along.
            if (document.isStored())
                documents[i] = document;
        }
    });
    return documents;
}

std::optional<Problem> CheckDocuments(const Documents& documents) {
    for (const Document& document : documents) {
        if (!document.chosenPath.isEmpty() && !QFileInfo(document.chosenPath).isFile())
            return Problem{lng::Dialogs("FileNotFound").text() + ": " + document.chosenPath, {}, Severity::Error};
    }
    return std::nullopt;
}

void SaveDocuments(db::Transaction& tx, const DocumentTable& table, int recordId, const Documents& documents) {
    db::Parameters values;
    int slot = 0;
    // The position in the list gives the slot number, starting at 1, so empty slots must keep
    // their place. A shorter list leaves the columns of later slots alone.
    for (const Document& document : documents)
        std::ranges::move(SlotValues(SlotColumns(++slot), document), std::back_inserter(values));
    if (!values.empty())
        tx.update(table.name, recordId, values);
}

std::optional<DocumentFile> ReadDocument(db::Transaction& tx, const DocumentTable& table, int recordId, int slot) {
    const SlotColumns columns(slot);
    const QString sql = QString("SELECT %1, %2 FROM %3 WHERE id = :id").arg(columns.name, columns.content, table.name);
    const auto read = [slot](const db::Row& row) -> std::optional<DocumentFile> {
        if (row.isNull(1))
            return std::nullopt;
        const QByteArray content = row.blob(1);
        const QString name = StoredFileName(row.text(0));
        return DocumentFile{name.isEmpty() ? NameForContent(slot, content) : name, content};
    };
    // Without a row `first` yields nothing, and without bytes `read` yields nothing; value_or
    // folds both into one empty result.
    return tx.first(sql, {{"id", recordId}}, read).value_or(std::nullopt);
}

} // namespace karvon
