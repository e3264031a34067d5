/*
 * Opens a stored document and two addresses while `DesktopOpener` decides whether the desktop
 * manages it, then compares what was opened and what the user was told. Both are read from
 * `user_`.
 */
#include "foundation/common/files.h"
#include "foundation/db/documents.h"
#include "support/database_test.h"
#include "support/desktop_opener.h"
#include "ui/document_slots.h"
#include "ui/online.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

using Kind = test::DesktopOpener::Kind;
using Opening = test::DatabaseTest;

TEST_F(Opening, AStoredDocumentThatCannotBeOpenedIsToldWithItsWholePath) {
    const int car = addVehicle("Fabia", {{"dokument1", QByteArray("scan")}, {"dokument1_nazev", "registration.pdf"}});
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        const test::DesktopOpener opener(kind, &user_);
        OpenAttachedDocument(nullptr, db_, VehicleDocuments, car, 1);
        ASSERT_EQ(user_.opened.size(), 1);
        // Taking the entry out leaves the list empty, so that the next kind finds exactly one
        // again.
        const QString opened = user_.opened.takeLast().toLocalFile();
        // The file must hold the stored bytes even when opening it fails, since the message sends
        // the user to that path.
        EXPECT_EQ(ReadFile(opened), "scan");
        EXPECT_EQ(user_.takeMessages(),
                  kind == Kind::Opens ? QStringList() : QStringList{"The file could not be opened: " + opened})
            << int(kind);
    }
}

TEST_F(Opening, AnAddressThatCannotBeOpenedIsNamed) {
    const test::DesktopOpener opener(Kind::Fails, &user_);
    OpenWebPage(nullptr, "https://example.org/help");
    OpenUrl(nullptr, QUrl("mailto:jan@example.org"));
    EXPECT_EQ(user_.takeMessages(), QStringList({"The web page could not be opened: https://example.org/help",
                                                 "The address could not be opened: mailto:jan@example.org"}));
    // Both addresses reached the desktop unchanged before the failure was told.
    EXPECT_EQ(opener.handed(), QStringList({"https://example.org/help", "mailto:jan@example.org"}));
}

} // namespace
} // namespace karvon
