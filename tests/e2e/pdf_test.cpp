#include "e2e/karvon_user.h"
#include "foundation/common/clock.h"
#include "foundation/db/transaction.h"
#include "support/readers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>

namespace karvon {
namespace {

using namespace test;

/// A logbook long enough for its PDF to be printed in several parts.
class RealPdf : public DesktopTest {
protected:
    static constexpr int Trips = 3000;

    RealPdf() {
        const int car = addVehicle("Octavia");
        const QDate first(2025, 1, 1);
        db::Transaction tx(db_);
        for (int trip = 0; trip < Trips; ++trip) {
            tx.insert("jizdy", test::NumberedTrip(car, WallTime(first.addDays(trip / 10), {6 + trip % 10, 0}),
                                                  1000 + trip * 10, trip));
        }
        tx.commit();
        db_.close();
        account_.settleIn({}, db_.path());
    }

    QStringList pdfs() const { return QDir(account_.dataPath("export")).entryList(QDir::Files); }

    /// A request to end while the browsers print ends the program at once, and nothing is left of what it printed.
    void expectAnEndWhilePrintingThatLeavesNothing() {
        WaitUntil("the browsers", [&] { return karvon_.printsPdf(); });
        QElapsedTimer ending;
        ending.start();
        karvon_.askToEnd(SIGTERM);
        EXPECT_LT(ending.elapsed(), 5000);
        EXPECT_EQ(pdfs(), QStringList());
        EXPECT_EQ(temporaryLeftovers(), QStringList());
        EXPECT_EQ(livingProcesses(), QStringList());
    }

    /// The command lines of what still runs as the program's user, such as a browser's helper that outlived it.
    QStringList livingProcesses() const {
        QStringList living;
        for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isProcess = false;
            entry.fileName().toInt(&isProcess);
            QFile commandLine(entry.filePath() + "/cmdline");
            // One that has ended and waits to be reaped has none.
            if (isProcess && entry.ownerId() == account_.userId() && commandLine.open(QIODevice::ReadOnly)) {
                if (const QByteArray line = commandLine.readAll(); !line.isEmpty())
                    living << QString::fromLocal8Bit(QByteArray(line).replace('\0', ' ').trimmed());
            }
        }
        return living;
    }

    /// What the program left in the temporary folder, which it shares with other runs.
    QStringList temporaryLeftovers() const {
        QStringList left;
        for (const QFileInfo& entry : QDir("/tmp").entryInfoList({"Karvon-*", "karvon-*", "kv_tmp_*"},
                                                                 QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.ownerId() == account_.userId())
                left << entry.fileName();
        }
        return left;
    }
};

// Esc on the notice and the close box of the window both stop the browsers at once; nothing is left, not even aside,
// nothing is said, and the window stays. The PDF printed then is whole.
TEST_F(RealPdf, ACancelledPdfLeavesNothingAndTheNextIsWhole) {
    karvon_.start();
    karvon_.showLogbook();
    for (const char* key : {"Escape", "alt+F4"}) {
        karvon_.startPdf();
        WaitUntil("the browsers", [&] { return karvon_.printsPdf(); });
        desktop_.press({key});
        WaitUntil("the browsers to end", [&] { return !karvon_.printsPdf(); });
        KarvonUser::settle();
        EXPECT_EQ(desktop_.activeTitle(), "Karvon 2027.1") << key;
        EXPECT_EQ(pdfs(), QStringList()) << key;
    }

    karvon_.startPdf();
    // The joined pages are written aside and take the file's name when whole.
    WaitUntil("the PDF", [&] { return pdfs().size() == 1 && !pdfs().front().startsWith("kv_tmp_"); });
    const QStringList pages = PdfPages(account_.dataPath("export/" + pdfs().front()));
    EXPECT_EQ(pages.join(' ').count(QRegularExpression("Place \\d+ ")), Trips);
    karvon_.quit();
    EXPECT_EQ(temporaryLeftovers(), QStringList());
    EXPECT_EQ(livingProcesses(), QStringList());
}

// A request of the desktop to end stops the browsers as Cancel does, and the program ends, leaving no PDF behind.
TEST_F(RealPdf, ARequestToEndStopsThePdfAndEndsTheProgram) {
    karvon_.start();
    karvon_.showLogbook();
    karvon_.startPdf();
    expectAnEndWhilePrintingThatLeavesNothing();
}

// So does one while the tax office's pack is made: no archive is written, nothing of it is left.
TEST_F(RealPdf, ARequestToEndStopsTheTaxPackAndEndsTheProgram) {
    karvon_.start();
    karvon_.startTaxPack(2025, "Jana Novak");
    expectAnEndWhilePrintingThatLeavesNothing();
}

} // namespace
} // namespace karvon
