#include "foundation/db/documents.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/lang/texts.h"

#include <QFileInfo>

namespace karvon {

namespace {

struct SlotColumns {
    explicit SlotColumns(int slot)
        : content("dokument" + QByteArray::number(slot)), name(content + "_nazev"), description(content + "_popis") {}

    QByteArray content;
    QByteArray name;
    QByteArray description;
};

/// Older databases hold the word "NULL" for an empty slot.
bool NamesDocument(const QString& storedName) {
    const QString name = storedName.trimmed();
    return !name.isEmpty() && name != "NULL";
}

QString FileName(const Document& document) {
    return document.chosenPath.isEmpty() ? document.storedName : QFileInfo(document.chosenPath).fileName();
}

db::Parameters SlotValues(const SlotColumns& columns, const Document& document) {
    if (document.isEmpty())
        return {{columns.content, {}}, {columns.name, {}}, {columns.description, {}}};

    const QString name = FileName(document);
    const QString description = document.description.trimmed().isEmpty() ? BareFileName(name) : document.description;
    db::Parameters values{{columns.name, name}, {columns.description, CutText(description, MaxDocumentDescription)}};
    if (!document.chosenPath.isEmpty())
        values.push_back({columns.content, ReadFile(document.chosenPath)});
    return values;
}

} // namespace

bool Document::isStored() const {
    return NamesDocument(storedName);
}

QString Document::caption() const {
    return description.trimmed().isEmpty() ? FileName(*this).trimmed() : description.trimmed();
}

Documents LoadDocuments(db::Transaction& tx, const DocumentTable& table, int recordId) {
    QByteArrayList names;
    for (int slot = 1; slot <= table.slotCount; ++slot) {
        const SlotColumns columns(slot);
        names << columns.name << columns.description;
    }

    Documents documents(table.slotCount);
    const QString sql = QString("SELECT %1 FROM %2 WHERE id = :id").arg(names.join(", "), table.name);
    tx.forEach(sql, {{"id", recordId}}, [&](const db::Row& row) {
        for (int i = 0; i < table.slotCount; ++i) {
            if (const QString name = row.text(2 * i); NamesDocument(name))
                documents[i] = {name.trimmed(), row.text(2 * i + 1), {}};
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
    for (const Document& document : documents)
        std::ranges::move(SlotValues(SlotColumns(++slot), document), std::back_inserter(values));
    if (!values.empty())
        tx.update(table.name, recordId, values);
}

std::optional<DocumentFile> ReadDocument(db::Transaction& tx, const DocumentTable& table, int recordId, int slot) {
    const SlotColumns columns(slot);
    const QString sql = QString("SELECT %1, %2 FROM %3 WHERE id = :id").arg(columns.name, columns.content, table.name);
    const auto read = [](const db::Row& row) -> std::optional<DocumentFile> {
        const QString name = BareFileName(row.text(0).trimmed());
        if (!NamesDocument(row.text(0)) || name.isEmpty() || row.isNull(1))
            return std::nullopt;
        return DocumentFile{name, row.blob(1)};
    };
    return tx.first(sql, {{"id", recordId}}, read).value_or(std::nullopt);
}

} // namespace karvon
