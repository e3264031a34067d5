#include "e2e/karvon_user.h"
#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>

namespace karvon {
namespace {

using namespace test;

/// The folders of opened documents that the account's runs keep in the temporary folder; other tests' runs, each as
/// a user of its own, open documents there at the same time.
QStringList DocumentFolders(const Account& account) {
    QStringList folders;
    for (const QFileInfo& folder :
         QDir("/tmp").entryInfoList({"karvon-document-*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.ownerId() == account.userId())
            folders << folder.fileName();
    }
    return folders;
}

/// A request of the desktop to end, as at a logout, in the real program, on a first start with a database.
class RealEnd : public DesktopTest {
protected:
    RealEnd() {
        const int car = addVehicle("Octavia", {{"dokument1", QByteArray("registration certificate")},
                                               {"dokument1_nazev", "registration.txt"}});
        addRefuelling(car, QDate::currentDate(), 1000);
        db_.close();
        account_.settleIn({}, db_.path());
        QFile::remove(account_.dataPath("karvon.ini"));
    }

    QString savedLanguage() const {
        return IniFile::parse(ReadFile(account_.dataPath("karvon.ini"))).value("lokalizace", "Jazyk").value_or("");
    }
};

TEST_F(RealEnd, EndsAsExitDoesWithoutAQuestion) {
    karvon_.startChoosingEnglish();
    karvon_.showRefuellings(true);
    // The vehicle's document, then an editor with input that is never saved.
    karvon_.chooseFromSubmenu(1);
    WaitUntil("the document", [&] { return account_.openedContents().endsWith("registration certificate"); });
    EXPECT_NE(DocumentFolders(account_), QStringList());
    desktop_.press({"Insert"});
    desktop_.waitFor("New refuelling");
    desktop_.type("1500");
    karvon_.askToEnd(SIGTERM);
    EXPECT_EQ(DocumentFolders(account_), QStringList());
    EXPECT_EQ(savedLanguage(), "english");

    // No question of the language; so also after the terminal's hang-up and interrupt.
    for (const int request : {SIGHUP, SIGINT}) {
        karvon_.start();
        karvon_.askToEnd(request);
    }
    karvon_.start();
    karvon_.quit();
    db::Connection db(account_.dataPath(db::DatabaseFileName));
    db.open();
    EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM tankovani"), 1);
}

/// A fuel card's statement long enough to be stored for a while.
class RealImportEnd : public DesktopTest {
protected:
    static constexpr int Rows = 100'000;

    RealImportEnd() {
        addVehicle("Octavia", {{"spz", "1AB 2345"}, {"nadrz", 50}});
        db_.close();
        account_.settleIn({}, db_.path());
        QByteArray statement = "Datum;SPZ;Zboží;Litry;Celkem;Tachometr\r\n";
        const QDate first(2015, 1, 1);
        for (int row = 0; row < Rows; ++row) {
            statement += QString("%1;1AB 2345;Diesel;38;1520;%2\r\n")
                             .arg(first.addDays(row / 30).toString("d.M.yyyy"))
                             .arg(1000 + row * 20)
                             .toUtf8();
        }
        WriteFile(desktop_.path("card.csv"), statement);
    }

    qint64 databaseSize() const { return QFileInfo(account_.dataPath(db::DatabaseFileName)).size(); }
};

// A request to end while an import is stored cancels it as the user would: nothing is stored, and the program ends
// at once.
TEST_F(RealImportEnd, ARequestToEndCancelsTheStoreAndEndsTheProgram) {
    karvon_.start();
    const qint64 before = databaseSize();
    karvon_.startFuelCardImport(desktop_.path("card.csv"));
    WaitUntil("the rows to be stored", [&] { return databaseSize() > before + (1 << 20); });
    QElapsedTimer ending;
    ending.start();
    karvon_.askToEnd(SIGTERM);
    EXPECT_LT(ending.elapsed(), 5000);
    db::Connection db(account_.dataPath(db::DatabaseFileName));
    db.open();
    EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM tankovani"), 0);
}

} // namespace
} // namespace karvon
