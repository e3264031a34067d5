/*
 * Drives update checks, error reports, the about box and two vehicle-independent tools against a
 * local web server and a scripted user. The fixture points the product site at that server, so a
 * test sets the server's answer first, then triggers the request and reads back what was sent.
 * Dialogs are modal, so their handlers and the user's answers must be queued before the command or
 * click that opens them. Messages are collected and taken out after each step, which keeps one
 * step's messages out of the next comparison.
 */
#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/services.h"
#include "shell/main_window.h"
#include "shell/support/about_dialog.h"
#include "shell/support/support_dialog.h"
#include "shell/support/update_check.h"
#include "support/database_test.h"
#include "support/web_server.h"
#include "support/widgets.h"
#include "trips/ui/rate_editor_dialog.h"
#include "trips/ui/trip_cost_dialog.h"
#include "ui/guard.h"

#include <QTest>
#include <QtWidgets>

namespace karvon {
namespace {

using namespace test;
using namespace std::chrono_literals;
using testing::ElementsAre;

struct Support : DatabaseTest {
    Support() { settings::ProductSite.set(server.url()); }

    // The version goes into the JSON without added quotes, so a case can send the string "2028" or
    // the bare number 2028. Date and address are always quoted.
    void publish(const QByteArray& version, const QByteArray& date, const QByteArray& url = "") {
        server.answer(R"({"hlavni_verze": )" + version + R"(, "datum_vydani": ")" + date + R"(", "url": ")" + url +
                      "\"}");
    }

    // Reads a field of the latest request, so at least one must have arrived. QUrlQuery does not
    // turn a plus into a blank, hence the replacement before parsing; a real plus is still %2B at
    // that point and survives.
    QString sent(const QString& field) {
        const QUrlQuery form(QString(server.requests().back().body).replace('+', ' '));
        return form.queryItemValue(field, QUrl::FullyDecoded);
    }

    WebServer server;
};

TEST_F(Support, AnUpdateIsAHigherMainVersionOrALaterReleaseOfThisOne) {
    using enum TAktualizaceInfo::State;
    // The running program is 2027.1 of 2026-12-15. A higher main version wins even with an older
    // date, and blanks around it are ignored. For 2027 the date decides: 2026-12-16 is an update,
    // 2026-12-15 is not. A version sent as a number, the impossible 30 February and the date
    // 2000-01-01 all count as failures.
    const std::tuple<QByteArray, QByteArray, TAktualizaceInfo::State> cases[]{
        {"\" 2028\"", "2020-01-01", Available}, {"\"2027\"", "2026-12-16", Available},
        {"\"2027\"", "2026-12-15", UpToDate},   {"\"2026\"", "2030-01-01", UpToDate},
        {"\"2027.1\"", "2030-01-01", UpToDate}, {"2028", "2030-01-01", Failed},
        {"\"2028\"", "2028-02-30", Failed},     {"\"2028\"", "2000-01-01", Failed},
    };
    for (const auto& [version, date, state] : cases) {
        publish(version, date);
        EXPECT_EQ(CheckForUpdate().state, state) << version.constData() << ' ' << date.constData();
    }
    EXPECT_EQ(server.requests()[0].method + ' ' + server.requests()[0].target, "POST /updates/verze.json");
}

TEST_F(Support, TheUpdateCommandTellsEveryOutcomeAndOpensOnlyWebAddresses) {
    TfmMain window(db_);
    const auto check = [&] {
        window.commands().run(Command::CheckUpdates);
        // Joining the messages makes a surplus one visible: it would add a bar and more text to
        // the compared string.
        return user_.takeMessages().join('|');
    };
    // The user agrees both times, but the file address must not be opened; the product site is
    // opened in its place.
    for (const char* url : {"https://example.org/download", "file:///bin/sh"}) {
        publish("\"2028\"", "2027-12-01", url);
        user_.willAnswerYes();
        EXPECT_EQ(check(), lng::Dialogs("dlgUpdateAvailable").format("2028", "01.12.2027"));
    }
    EXPECT_THAT(user_.opened, ElementsAre(QUrl("https://example.org/download"), QUrl(server.url())));

    publish("\"2027\"", "2026-12-15");
    EXPECT_EQ(check(), lng::Dialogs("dlgUpdateIsCurrent").text());
    server.answer("<html>Bad gateway</html>", 502);
    EXPECT_EQ(check(), lng::Dialogs("dlgLicErrServerInvalidResponse").text());
    server.answer(" ");
    EXPECT_EQ(check(), lng::Dialogs("dlgLicErrServerEmptyResponse").text());
    // The user who cancelled a slow check knows why it has no answer.
    server.trickle(R"({"hlavni_verze": "2028"})", 3s);
    // The check blocks in a modal loop, so the key press has to come from a timer started
    // beforehand. It closes only the waiting notice, recognised by its object name.
    QTimer::singleShot(800ms, [] {
        if (QWidget* notice = QApplication::activeModalWidget(); notice && notice->objectName() == "dlgHttpWait")
            QTest::keyClick(notice, Qt::Key_Escape);
    });
    EXPECT_EQ(check(), "");
    server.stop();
    EXPECT_TRUE(check().startsWith("Communication with the server failed"));
    settings::ProductSite.remove();
    EXPECT_TRUE(check().contains("\"Web\""));
}

TEST_F(Support, TheCheckAtStartRunsWhenAskedForAndSpeaksOnlyOfAnUpdate) {
    // The server keeps counting across windows, so the argument is the total so far, not the
    // requests of this start. The further 200 ms give a surplus request time to arrive; for a
    // total of 0 they are the real test, as the first wait ends at once.
    const auto start = [&](size_t requestsAfterwards) {
        TfmMain window(db_);
        Show(window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= requestsAfterwards; }));
        QTest::qWait(200);
        EXPECT_EQ(server.requests().size(), requestsAfterwards);
        return user_.takeMessages().size();
    };
    EXPECT_EQ(start(0), 0);
    settings::UpdateCheckAtStart.set(true);
    EXPECT_EQ(start(1), 0);
    // A check at start that gets no answer still counts as a request but must not bother the user
    // with a message.
    server.staySilent();
    EXPECT_EQ(start(2), 0);
    publish("\"2028\"", "2027-12-01");
    user_.willAnswerNo();
    EXPECT_EQ(start(3), 1);
}

TEST_F(Support, KnowsAnEmailAddress) {
    EXPECT_TRUE(IsValidEmail(" a@b.c "));
    // Refused in turn: a dot right after the at sign, nothing before it, two at signs, a blank
    // inside, again a dot after the sign, a dot at the end, and a domain without a dot.
    for (const char* address : {"a@.c", "@bc.de", "a@b@c.de", "a b@c.de", "ab@.cd", "a@bc.de.", "a.b@cd"})
        EXPECT_FALSE(IsValidEmail(address)) << address;
}

TEST_F(Support, TheErrorReportSendsItsFailureWithTheDiagnostics) {
    addVehicle();
    TfmMain window(db_);
    server.answer(R"({"ok": true})");
    user_.willAnswer(1);
    user_.willUse<TfrmNapsatAutorovi>([&](TfrmNapsatAutorovi& form) {
        Type(form, "edEmail", "jan@example.org");
        // The preview opens from within the form, so its handler is queued here, just before the
        // link is activated.
        user_.willUse<QDialog>([](QDialog& preview) { EXPECT_TRUE(TextOf(preview, "moDiag").contains("Vyjimka")); });
        emit Find<QLabel>(form, "lblDiagNahled").linkActivated({});
        Click(form, "btnOdeslat");
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    RunGuarded(&window, "Uložení & tisk", [] { throw Error("disk je plný"); });

    EXPECT_EQ(user_.takeMessages().back(), lng::Dialogs("dlgContactSuccess").text());
    const QString failure = "Kontext: Uložení & tisk\r\nVyjimka: Error - disk je plný";
    EXPECT_EQ(server.requests().at(0).target, "/api_kontakt.php");
    // The raw body is compared, so the order of the fields and their percent encoding count too.
    EXPECT_TRUE(server.requests()[0].body.startsWith("akce=kontakt&klic=" + settings::ContactFormKey.get().toLatin1() +
                                                     "&email=jan%40example.org&predmet="));
    EXPECT_TRUE(server.requests()[0].body.endsWith("&verze=2027.1&jazyk=english"));
    // The user typed no text, yet the report goes out, because the failure below the dashes fills
    // the message.
    EXPECT_EQ(sent("zprava"), "---\r\n" + failure);
    EXPECT_TRUE(sent("diag").startsWith("Aplikace: Karvon 2027.1 (2026-12-15)\r\nOS: "));
    EXPECT_TRUE(sent("diag").endsWith("DB pripojena: True | Verze DB: 2.2 | Vozidel: 1\r\n"
                                      "WebLng: en | Charset: UTF8 | Mena: Kč | Flash: False\r\n" +
                                      failure + "\r\n"))
        << sent("diag");
    EXPECT_TRUE(ReadFile(path("karvon.ini")).contains("KontaktEmail=jan@example.org"));
}

TEST_F(Support, AMessageThatWasNotAcceptedIsNotLost) {
    settings::SupportEmail.set("podpora@example.org");
    TfrmNapsatAutorovi form(nullptr);
    Show(form);
    const auto send = [&] {
        Click(form, "btnOdeslat");
        return user_.takeMessages().join('|');
    };
    EXPECT_EQ(send(), lng::Dialogs("dlgLicErrEnterValidEmail").text());
    Type(form, "edEmail", "jan@example.org");
    // Without its blanks this text has 4 characters and is refused like an empty one; the 5 of
    // "Ahoj!" further down are enough.
    Type(form, "moZprava", " Ahoj ");
    EXPECT_EQ(send(), lng::Dialogs("dlgContactErrEmptyMessage").text());
    EXPECT_TRUE(server.requests().empty());

    Type(form, "moZprava", "Ahoj!");
    Click(form, "cbPrilozitDiag");
    // The server's own explanation is shown, trimmed, even though the status is an error.
    server.answer(R"({"ok": false, "zprava": " Příliš mnoho zpráv "})", 429);
    EXPECT_EQ(send(), "Příliš mnoho zpráv");
    EXPECT_EQ(sent("diag"), "");
    server.answer(R"({"ok": tr)");
    EXPECT_EQ(send(), lng::Dialogs("dlgLicErrServerInvalidResponse").text());
    server.stop();
    // With this answer the form stays open for another try; the answer 0 below copies the message
    // to the clipboard and closes the form.
    user_.willAnswer(1);
    EXPECT_TRUE(send().contains("podpora@example.org"));
    EXPECT_TRUE(form.isVisible());

    user_.willAnswer(0);
    send();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "podpora@example.org\r\n\r\nBug report\r\nAhoj!");
    // The address is remembered only after a message was accepted, and here none was.
    EXPECT_FALSE(settings::ContactEmail.stored());
}

// A server that sends a byte every few seconds keeps the dialog alive: the user cancels, and the message is kept.
TEST_F(Support, ASlowServerCanBeCancelledAndTheMessageIsKept) {
    settings::SupportEmail.set("podpora@example.org");
    server.trickle(R"({"ok": true})", 3s);
    TfrmNapsatAutorovi form(nullptr);
    Show(form);
    Type(form, "edEmail", "jan@example.org");
    Type(form, "moZprava", "Ahoj!");
    bool cancelled = false;
    QTimer::singleShot(800ms, [&] {
        if (QWidget* notice = QApplication::activeModalWidget(); notice && notice->objectName() == "dlgHttpWait") {
            // Its title is not cut short.
            QFont title = notice->font();
            title.setBold(true);
            EXPECT_GT(notice->width(), QFontMetrics(title).horizontalAdvance(notice->windowTitle()) + 100);
            QTest::keyClick(notice, Qt::Key_Escape);
            cancelled = true;
        }
    });
    QElapsedTimer clock;
    clock.start();
    Click(form, "btnOdeslat");

    EXPECT_TRUE(cancelled);
    // Escape comes after 800 ms and the server pauses 3 s between bytes, so a return within 2.5 s
    // shows that the cancelling did not wait for the next byte.
    EXPECT_LT(clock.elapsed(), 2500);
    // The user asked for it, so no message follows.
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.findChild<QWidget*>("btnOdeslat")->isEnabled());
}

TEST_F(Support, TheAboutBoxCopiesTwoLinesAndClosesOnEnter) {
    TfmMain window(db_);
    user_.willUse<TfmAbout>([](TfmAbout& about) {
        Click(about, "btnKopirovat");
        QTest::keyClick(&about, Qt::Key_Return);
        EXPECT_FALSE(about.isVisible());
    });
    window.commands().run(Command::About);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Stops the test here if the line count is wrong, as the lines are indexed next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Karvon 2027.1 (2026-12-15)");
    EXPECT_TRUE(lines[1].startsWith("System: " + QSysInfo::prettyProductName()));
}

TEST_F(Support, TheRateEditorAndTheCalculatorNeedNoVehicle) {
    TfmMain window(db_);
    user_.willUse<TfmSazbyEdit>([](TfmSazbyEdit& editor) { Click(editor, "btUlozit"); });
    window.commands().run(Command::AllowanceRates);
    EXPECT_TRUE(QFile::exists(path("cestovni_nahrady_CZ_2026-10-01.json")));
    // An empty handler is enough: the test only needs the dialog to open without a vehicle.
    user_.willUse<TfmNaklady>([](TfmNaklady&) {});
    window.commands().run(Command::TripCosts);
}

} // namespace
} // namespace karvon
