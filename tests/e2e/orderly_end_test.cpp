#include "e2e/karvon_user.h"
#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"
#include "support/database_test.h"

#include <QDir>

#include <csignal>

namespace karvon {
namespace {

using namespace test;

/// The folders of opened documents in the temporary folder that the program uses, which other runs share.
QStringList DocumentFolders() {
    return QDir("/tmp").entryList({"karvon-document-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

/// A request of the desktop to end, as at a logout, in the real program, on a first start with a database.
class RealEnd : public DatabaseTest {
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

    Desktop desktop_;
    const Account account_{desktop_, "home"};
    KarvonUser karvon_{desktop_, account_};
};

TEST_F(RealEnd, EndsAsExitDoesWithoutAQuestion) {
    const QStringList othersDocuments = DocumentFolders();
    karvon_.startChoosingEnglish();
    karvon_.showRefuellings(true);
    // The vehicle's document, then an editor with input that is never saved.
    karvon_.chooseFromSubmenu(1);
    WaitUntil("the document", [&] { return account_.openedContents().endsWith("registration certificate"); });
    EXPECT_NE(DocumentFolders(), othersDocuments);
    desktop_.press({"Insert"});
    desktop_.waitFor("New refuelling");
    desktop_.type("1500");
    karvon_.askToEnd(SIGTERM);
    EXPECT_EQ(DocumentFolders(), othersDocuments);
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

} // namespace
} // namespace karvon
