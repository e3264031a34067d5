/*
 * Runs one long keyboard session in the real program, from an empty home folder to a restored
 * backup, and checks the results only after the program has quit. The steps build on each other:
 * the readings typed and imported leave gaps, the logbook batch fills them, and the tax pack and
 * the backup follow. The checks then read the ZIP file in the export folder, the backup file and
 * the tables of the database.
 */
#include "e2e/karvon_user.h"
#include "foundation/common/files.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QDir>
#include <QProcess>

#include <zip.h>

namespace karvon {
namespace {

using namespace test;

/// Every file of a ZIP archive with its content.
std::map<QString, QByteArray> Unpack(const QString& path) {
    // The archive is only read, so zip_discard fits as the deleter: it frees the handle without
    // writing anything. ZIP_CHECKCONS makes the opening fail on an inconsistent archive, which
    // gives the null handled below.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(qPrintable(path), ZIP_CHECKCONS | ZIP_RDONLY, nullptr), zip_discard);
    if (!archive)
        throw Error("Not a ZIP archive: " + path);
    std::map<QString, QByteArray> files;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        zip_stat_index(archive.get(), index, 0, &entry);
        QByteArray content(static_cast<qsizetype>(entry.size), '\0');
        // Declared after the archive and inside the loop, so each entry is closed before the next
        // one is opened and before the archive is discarded.
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), index, 0),
                                                                      zip_fclose);
        // zip_fread returns the number of bytes read, or -1 on failure, so a short read throws as
        // well.
        if (!file || zip_fread(file.get(), content.data(), content.size()) != content.size())
            throw Error("Cannot read " + QString(entry.name));
        files[entry.name] = content;
    }
    return files;
}

class RealYear : public AppTest {
protected:
    /// One ZIP file holding the four reports as PDFs and the workbook; the logbook lists the trip.
    void expectTaxPack(const QString& folder) const {
        const QStringList packs = QDir(folder).entryList({"*.zip"}, QDir::Files);
        // A failed ASSERT leaves only this helper; the test goes on with the backup and the
        // database.
        ASSERT_EQ(packs.size(), 1) << packs.join(' ').toStdString();
        const std::map<QString, QByteArray> files = Unpack(folder + '/' + packs.front());
        // The first four bytes tell the kind of file: a PDF starts with %PDF, and an XLSX workbook
        // is itself a ZIP file.
        std::map<QString, QByteArray> starts;
        for (const auto& [name, content] : files)
            starts[name] = content.left(4);
        // The maps are compared whole, so a missing, extra or renamed entry fails as much as a
        // wrong start.
        EXPECT_EQ(starts, (std::map<QString, QByteArray>{{"Cestovni_nahrady_1AB_2345_2025.pdf", "%PDF"},
                                                         {"Kniha_jizd_1AB_2345_2025.pdf", "%PDF"},
                                                         {"Podklady_FU_1AB_2345_2025.xlsx", "PK\x03\x04"},
                                                         {"Prehled_PHM_1AB_2345_2025.pdf", "%PDF"},
                                                         {"Provozni_vydaje_1AB_2345_2025.pdf", "%PDF"}}));

        // pdftotext reads from a path, so the entry is written out first; the final "-" sends its
        // text to standard output.
        const QString logbook = desktop_.path("logbook.pdf");
        WriteFile(logbook, files.at("Kniha_jizd_1AB_2345_2025.pdf"));
        QProcess reader;
        reader.start("pdftotext", {"-layout", logbook, "-"});
        ASSERT_TRUE(reader.waitForFinished());
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains("1AB 2345") && text.contains("Customer meeting")) << text.toStdString();
    }

    Desktop desktop_;
};

TEST_F(RealYear, AVehicleKeptForAYearFromAnEmptyHomeFolder) {
    const Account account(desktop_, "home");
    KarvonUser user(desktop_, account);
    user.startForTheFirstTime();
    user.addVehicle({.name = "Octavia", .plate = "1AB 2345", .tankVolume = "50", .purchased = {2025, 1, 1}});
    // The group comes before the driver, since addDriver takes the first group of the list.
    user.addLicenceGroup("B");
    user.addDriver("Jana", "Novak");

    user.showRefuellings(true);
    user.typeRefuelling({.date = {2025, 2, 1}, .odometer = "1000", .total = "1600", .litres = "40"});
    user.typeRefuelling({.date = {2025, 3, 1}, .odometer = "1600", .total = "1500", .litres = "36"});
    // The plate is the vehicle's own, so the row matches it, and its reading of 2300 becomes the
    // highest of the year.
    WriteFile(desktop_.path("card.csv"), "Datum;SPZ;Zboží;Litry;Celkem;Tachometr\r\n"
                                         "5.4.2025;1AB 2345;Diesel;38;1520;2300\r\n");
    user.importFuelCard(desktop_.path("card.csv"));
    // The trip starts at the second refuelling's reading, which leaves two gaps for the batch:
    // 1000 to 1600 and 1810 to 2300.
    user.addTrip({.date = {2025, 3, 10},
                  .from = "Praha",
                  .via = "Jihlava",
                  .to = "Brno",
                  .start = "1600",
                  .end = "1810",
                  .purpose = "Customer meeting"});
    user.addExpense({.amount = "350", .date = {2025, 3, 15}, .description = "Car wash"});
    user.maintain("5000", "Oil change");
    user.openStatistics();
    user.checkLogbook(2025);

    user.reconstructLogbook(2025);
    user.createTaxPack(2025, "Jana Novak");
    user.backUp("Year end");
    // Made after the backup on purpose: its absence at the end shows that the restore replaced the
    // database.
    user.addExpense({.amount = "99", .date = {2025, 12, 20}, .description = "After the backup"});
    user.restoreBackup();
    user.quit();

    expectTaxPack(account.dataPath("export"));
    const QFileInfoList backups = QDir(account.dataPath("backup")).entryInfoList({"*Year end*"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_GT(backups.front().size(), 0);

    db::Connection db(account.dataPath(db::DatabaseFileName));
    db.open();
    db::Transaction tx(db);
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(nazev || ' ' || spz || ' ' || nadrz || ' ' || koupeno) FROM auta"),
              "Octavia 1AB 2345 50 2025-01-01");
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(r.jmeno || ' ' || r.prijmeni || ' ' || k.skupina) FROM ridici r "
                           "JOIN ridici_ridicaky rk ON rk.ridic_id = r.id JOIN ridicaky k ON k.id = rk.ridicak_id"),
        "Jana Novak B");
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(datum || ' ' || tachometr || ' ' || litru || ' ' || celkova_cena || ' ' || "
                           "plna, ', ') FROM (SELECT * FROM tankovani ORDER BY tachometr)"),
        "2025-02-01 1000 40.00 1600.00 p, 2025-03-01 1600 36.00 1500.00 p, 2025-04-05 2300 38.00 1520.00 p");
    // The inner join drops trips without a driver, so the single row expected here is the typed
    // trip, and the batch's trips must have none.
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(j.odkud || ' ' || j.pres || ' ' || j.kam || ' ' || j.tachometr_start || ' ' || "
                           "j.tachometr_cil || ' ' || j.ucel_jizdy || ' ' || r.prijmeni) FROM jizdy j "
                           "JOIN ridici r ON r.id = j.rid"),
        "Praha Jihlava Brno 1600 1810 Customer meeting Novak");
    EXPECT_EQ(tx.scalar<int>("SELECT COUNT(*) FROM jizdy WHERE stravne > 0 AND celkova_nahrada = stravne"), 1);
    // The item was planned for 5000, but the history holds 2300, the highest reading entered; once
    // done, it is no longer among the planned ones.
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(tachometr || ' ' || popis) FROM historie_servis"), "2300 Oil change");
    EXPECT_EQ(tx.scalar<int>("SELECT COUNT(*) FROM udrzba"), 0);
    // The batch fills every gap of the year between the readings of the refuellings and the trip.
    EXPECT_EQ(tx.scalar<int>("SELECT COUNT(DISTINCT davka_id) FROM jizdy WHERE davka_id IS NOT NULL"), 1);
    // The typed trip covers 210 and the gaps 600 and 490, together 1300. An overlap or an unfilled
    // gap would change the sum.
    EXPECT_EQ(tx.scalar<int>("SELECT SUM(tachometr_cil - tachometr_start) FROM jizdy"), 2300 - 1000);
    // The expense made after the backup went with the restore.
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(datum || ' ' || cena || ' ' || popis) FROM vydaje"),
              "2025-03-15 350.00 Car wash");
}

} // namespace
} // namespace karvon
