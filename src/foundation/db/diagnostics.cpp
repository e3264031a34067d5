/*
 * Builds the text of a database report and runs the check, repair, backup and restore of the
 * database file. The report's helpers catch an Error where it arises and return it as text, so one
 * failing query costs only its own part. The service operations share one connection and one log:
 * check and repair close the connection before they work on the file and reopen it at the end.
 * Repair and restore go through makeSafetyCopy, whose SafetyCopyError stops them with a message of
 * their own.
 */
#include "foundation/db/diagnostics.h"

#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/db/backup.h"
#include "foundation/db/replacement.h"
#include "foundation/db/services.h"
#include "foundation/db/take_over.h"
#include "foundation/db/transaction.h"

#include <QRegularExpression>

namespace karvon::db {
namespace {

QString SizeOfFile(const QString& path) {
    const QFileInfo file(path);
    // The -1 for anything but a regular file makes FormatFileSize answer "neznámá".
    return FormatFileSize(file.isFile() ? file.size() : -1);
}

QString EngineVersion(Connection& connection) {
    try {
        return Transaction(connection)
            .scalar<QString>("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database")
            .value_or("Neznámá")
            .trimmed();
    } catch (const Error& error) {
        return "Chyba zjištění (" + error.message() + ')';
    }
}

QStringList HeaderLines(const QString& path) {
    static const QRegularExpression trailingBlanks(R"([\x00-\x20]+$)");
    QStringList lines;
    try {
        ReadHeaderPage(path, [&](QString line) { lines << line.remove(trailingBlanks); });
    } catch (const Error& error) {
        lines << "Nelze načíst statistiku hlavičky: " + error.message();
    }
    // A line of blanks only is empty after the trimming above and is dropped here, so it leaves no
    // gap in the report.
    lines.removeAll(QString());
    return lines;
}

QString RowCountLine(Transaction& transaction, const QString& table) {
    // Catching the error for each table lets the count go on with the next one when a table cannot
    // be read.
    try {
        // Doubling an inner quote keeps the name a single identifier: `a"b` becomes `"a""b"`. The
        // outer quotes also keep its case, as the engine folds an unquoted name to upper case.
        const QString quoted = '"' + QString(table).replace("\"", "\"\"") + '"';
        return FormatText("%-35s : %10d záznamů", table,
                          transaction.scalar<qint64>("SELECT COUNT(*) FROM " + quoted).value_or(0));
    } catch (const Error& error) {
        return FormatText("%-35s : CHYBA (%s)", table, error.message());
    }
}

QStringList TableLines(Connection& connection) {
    try {
        Transaction transaction(connection);
        QStringList lines;
        for (const QString& table : transaction.column<QString>(
                 "SELECT TRIM(rdb$relation_name) FROM rdb$relations "
                 "WHERE COALESCE(rdb$system_flag, 0) = 0 AND rdb$view_blr IS NULL ORDER BY rdb$relation_name"))
            lines << RowCountLine(transaction, table);
        return lines.isEmpty() ? QStringList{"Databáze neobsahuje žádné uživatelské tabulky."} : lines;
    } catch (const Error& error) {
        return {"CHYBA (" + error.message() + ')'};
    }
}

} // namespace

QString FormatFileSize(qint64 size) {
    constexpr double Kilobyte = 1024;
    constexpr double Megabyte = Kilobyte * Kilobyte;
    if (size < 0)
        return "neznámá";
    if (size < Kilobyte)
        return FormatText("%d B", size);
    // For example, 1536 bytes give "1.50 KB (1536 B)"; megabytes begin at exactly 1048576 bytes.
    return size < Megabyte ? FormatText("%.2f KB (%d B)", size / Kilobyte, size)
                           : FormatText("%.2f MB (%d B)", size / Megabyte, size);
}

QString SingleLine(QString text) {
    // The pair "\r\n" stands first in the pattern so that it becomes one blank rather than two.
    static const QRegularExpression lineBreak("\r\n|\n|\r");
    return text.replace(lineBreak, " ").trimmed();
}

QString ServiceTimestamp() {
    return Now().toString("yyyyMMdd_HHmmss");
}

QString SchemaVersionText(Connection& connection) {
    try {
        connection.open();
        const auto describe = [](const Row& row) {
            return FormatText("Aktuální verze databáze: %d.%d", row.integer(0), row.integer(1));
        };
        return Transaction(connection)
            .first("SELECT verze_db_1, verze_db_2 FROM verinfo", {}, describe)
            .value_or("Verze databáze: Neznámá (prázdná tabulka VERINFO)");
    } catch (const Error& error) {
        return "Nelze načíst verzi: " + SingleLine(error.message());
    }
}

QStringList DatabaseOverview(Connection& connection) {
    QStringList lines{"=== ZÁKLADNÍ INFORMACE ===", "Soubor databáze : " + connection.path(),
                      "Velikost souboru: " + SizeOfFile(connection.path()),
                      "Firebird engine : " + EngineVersion(connection), ""};
    lines << "=== HLAVIČKA DATABÁZE A STAV TRANSAKCÍ ===" << HeaderLines(connection.path()) << "";
    lines << "=== TABULKY A POČTY ZÁZNAMŮ ===" << TableLines(connection);
    return lines;
}

void DatabaseService::checkIntegrity() {
    runValidation(ValidateDatabase, "Kontrola integrity (ValidateFull)");
}

bool DatabaseService::repair() {
    try {
        makeSafetyCopy("_pred_opravou_", "Vytvářím bezpečnostní zálohu souboru: ");
    } catch (const SafetyCopyError&) {
        log_("CHYBA: Nepodařilo se vytvořit záložní kopii souboru. Oprava byla přerušena!");
        // makeSafetyCopy may already have closed the connection, so this path has to reopen it; on
        // the other path runValidation does.
        reconnect();
        return false;
    }
    runValidation(MendDatabase, "Oprava databáze (ValidateMend)");
    return true;
}

QString DatabaseService::proposedBackupName() const {
    // completeBaseName drops only the last suffix, so "karvon.old.fdb" gives a name that begins
    // with "karvon.old_".
    return QFileInfo(connection_.path()).completeBaseName() + '_' + ServiceTimestamp() + ".fbk";
}

void DatabaseService::backUp(const QString& target) {
    log_("--- Záloha databáze přes API (TIBBackupService) ---");
    log_("Cílový soubor: " + target);
    try {
        RefuseToOverwriteDatabase(connection_, target);
        // The backup grows under a ".part" name and takes the target's name only when it is
        // finished, so a failure while writing leaves an earlier backup there as it was. After the
        // rename the destructor finds nothing to remove.
        const WorkFile unfinished(target + ".part");
        WriteLogicalBackup(connection_.path(), unfinished.path(), log_);
        RenameOver(unfinished.path(), target);
        log_("Záloha byla úspěšně dokončena. Velikost zálohy: " + SizeOfFile(target));
    } catch (const Error& error) {
        log_("CHYBA při zálohování: " + error.message());
    }
}

bool DatabaseService::restore(const QString& backup, const std::function<void()>& connect) {
    log_("--- Obnova databáze přes API (TIBRestoreService) ---");
    // The check is a part of producing the file, so an Error from it ends this step just as one
    // from the restore itself does.
    const auto produce = [&](const QString& newFile) {
        RestoreLogicalBackup(backup, newFile, log_);
        CheckDatabaseFile(newFile);
    };
    bool restored = false;
    try {
        ReplaceDatabase(connection_,
                        {.safetyCopy = [this] { makeSafetyCopy("_pred_obnovou_", "Vytvářím pojistnou kopii: "); },
                         .produce = produce,
                         .connect = connect,
                         .source = backup});
        log_("Obnova databáze byla úspěšně dokončena.");
        restored = true;
    } catch (const SafetyCopyError&) {
        log_("CHYBA: Nepodařilo se vytvořit pojistnou kopii. Obnova byla přerušena!");
    } catch (const Error& error) {
        log_("CHYBA při obnově databáze: " + error.message());
    }
    // This runs after success and after both caught failures; `open` does nothing if the
    // connection is already open.
    reconnect();
    return restored;
}

void DatabaseService::runValidation(void (*service)(const QString&, const Progress&), const QString& title) {
    log_("--- " + title + " ---");
    try {
        // The connection's attachment is exclusive, so it has to end before the service works on
        // the same file.
        connection_.close();
        service(connection_.path(), log_);
        log_(title + " byla dokončena.");
    } catch (const Error& error) {
        log_("Chyba při operaci: " + error.message());
    }
    reconnect();
}

void DatabaseService::makeSafetyCopy(const QString& purpose, const QString& announcement) {
    const QString name = QFileInfo(connection_.path()).completeBaseName() + purpose + ServiceTimestamp() + ".bak";
    log_(announcement + name);
    try {
        connection_.close();
        CopyDatabaseFile(connection_.path(), SiblingPath(connection_.path(), name));
    } catch (const Error& error) {
        log_("CHYBA při zálohování: " + error.message());
        // The cause is already in the log; the separate type lets repair and restore tell a
        // missing copy from other failures. The connection stays closed, and both of them call
        // reconnect after catching this.
        throw SafetyCopyError();
    }
}

void DatabaseService::reconnect() {
    log_("Znovu připojuji databázi k aplikaci...");
    // A failed opening is logged and not thrown, so the operation can still return its own result.
    try {
        connection_.open();
    } catch (const Error& error) {
        log_("Chyba při operaci: " + error.message());
    }
}

} // namespace karvon::db
