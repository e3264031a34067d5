#pragma once

#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/db/backup.h"
#include "foundation/lang/texts.h"
#include "support/database_test.h"

#include <QDir>

namespace karvon::test {

/// A database with the one vehicle "Present".
class CareTest : public DatabaseTest {
protected:
    static constexpr int PageSize = 8192;

    CareTest() { addVehicle("Present"); }

    QString vehicleName() { return scalar<QString>("SELECT nazev FROM auta"); }

    /// Writes a database with the one vehicle "Felicia" to a file in the data folder.
    QString otherDatabase(const QString& name) const {
        CopyNewDatabase(path(name));
        db::Connection other(path(name));
        other.open();
        db::Write(other, &db::Transaction::insert, "auta", db::Parameters{{"nazev", "Felicia"}});
        return other.path();
    }

    static QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }
    QStringList dataFiles() const { return filesIn(DataDir()); }
    static QStringList backups() { return filesIn(BackupDir()); }

    /// Spoils the place of the first record on the page that holds this text, in a closed database.
    static void damageRecord(const QString& database, const QByteArray& text) {
        constexpr int FirstRecordSlot = 24;
        QByteArray content = ReadFile(database);
        WriteFile(database, content.replace(content.lastIndexOf(text) / PageSize * PageSize + FirstRecordSlot, 4,
                                            "\xFF\xFF\xFF\x7F"));
    }

    /// Cuts off the last page of a document, so that the closed database still opens and fails only when checked.
    static void cutInsideDocument(const QString& database) {
        const QByteArray document(10 * PageSize, 'd');
        db::Connection connection(database);
        connection.open();
        db::Write(connection, &db::Transaction::execute, "UPDATE auta SET dokument1 = :document",
                  db::Parameters{{"document", document}});
        connection.close();
        QFile::resize(database, ReadFile(database).lastIndexOf(document.left(100)) / PageSize * PageSize);
    }

    /// A file in the folder's place stops even the superuser.
    void blockBackups() const { WriteFile(path("backup"), {}); }
};

} // namespace karvon::test
