/*
 * Drives the travel-rate dialog through its named widgets, with a local web server in place of the
 * rates service and the rate files saved in DataDir(). Tests of the online check point the service
 * setting at that server, open the dialog, wait for the outcome and then click and compare labels,
 * messages and files. The check runs while the test goes on, so its label means nothing until
 * status() has waited for it. The rules for single values are tested without the dialog, by
 * passing a RateForm to ReadRateForm.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/services.h"
#include "support/app_test.h"
#include "support/web_server.h"
#include "support/widgets.h"
#include "trips/rates/travel_rates.h"
#include "trips/ui/rate_editor_dialog.h"
#include "ui/fields/date_fields.h"

#include <QTest>
#include <QtWidgets>

namespace karvon {
namespace {

using namespace test;
using enum Jurisdiction;
using testing::ElementsAre;

struct RateEditor : AppTest {
    TfmSazbyEdit& open() {
        // emplace destroys a dialog opened before, so a reference from an earlier call dangles
        // after the next one.
        Show(editor.emplace(nullptr, DataDir()));
        return *editor;
    }

    // Only a cell that already has an item can be set, because item() returns null for any other.
    void setCell(int row, int column, const QString& text) {
        Find<QTableWidget>(*editor, "sgStravne").item(row, column)->setText(text);
    }

    /// The outcome of the running online check.
    QString status() {
        const auto text = [this] { return TextOf(*editor, "lblStavAktualizace"); };
        // The wait ends as soon as the label differs from the "checking" text, so the check must
        // have been started before the call. After ten seconds the expectation fails, but the
        // label is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return text() != lng::Dialogs("dlgRatesOnlineChecking").text(); }, 10'000));
        return text();
    }

    void publish(const QString& url, const QByteArray& ratesFile = {}, int ratesStatus = 200) {
        settings::RatesService.set(server.url());
        // The byte order mark in front and the blank lines behind belong to the test: the manifest
        // has to be understood in spite of them. It offers rates for CZ alone.
        const QByteArray manifest = "\xEF\xBB\xBF"
                                    R"({"CZ": {"platnost_od": "2027-01-01", "popis": "Rok 2027", "url": ")" +
                                    url.toUtf8() + "\"}}\r\n\r\n";
        // The captures are copies because the server calls this long after publish() has returned.
        server.answerWith([=](const WebServer::Request& request) {
            return request.target == "/updates/sazby/sazby_manifest.json" ? WebServer::Response{manifest}
                                                                          : WebServer::Response{ratesFile, ratesStatus};
        });
    }

    QStringList savedFiles() { return QDir(DataDir()).entryList({"*.json"}); }

    WebServer server;
    // Declared after the server and so destroyed before it, which leaves no dialog talking to a
    // server that is gone.
    std::optional<TfmSazbyEdit> editor;
};

TEST_F(RateEditor, SavesANewPeriodBesideTheOldOne) {
    auto& dialog = open();
    EXPECT_TRUE(status().contains("Sazby"));
    Click(dialog, "btUlozit");
    Find<DateField>(dialog, "dtpPlatnostOd").setValue({2025, 1, 1});
    Type(dialog, "ledAmortAuto", "5.8");
    setCell(0, 2, "148");
    Click(dialog, "btNoveObdobi");

    // The first message belongs to btUlozit, which saved the period as it was shown, the second to
    // btNoveObdobi, which saved under the date typed in between.
    EXPECT_THAT(user_.takeMessages(), ElementsAre("The rates valid from 01.10.2026 have been saved.",
                                                  "The rates valid from 01.01.2025 have been saved."));
    EXPECT_EQ(TextOf(dialog, "cboObdobi"), "01.01.2025");
    // One day before 01.10.2026, so the set that starts on 01.01.2025 must answer.
    const TSazbyNahrad rates = GetTravelRates(DataDir(), CZ, {2026, 9, 30});
    EXPECT_EQ(rates.carRate, 5.8);
    EXPECT_EQ(rates.bands, (std::vector<TPasmoStravneho>{{5, 12, 148, 70}, {12, 18, 236, 35}, {18, -1, 370, 25}}));
    // The older period must still show its own 5,900: the 5.8 went into the new one alone.
    Choose(dialog, "cboObdobi", "01.10.2026");
    EXPECT_EQ(TextOf(dialog, "ledAmortAuto"), "5,900");
}

TEST_F(RateEditor, RefusesImpossibleValues) {
    // Messages count band rows from 1, so the row with index 1 is reported as 2.
    const QString badRow = lng::Dialogs("dlgRatesErrInvalidBandRow").format(2);
    // A case with an empty message must be accepted: 100 is the highest share a band may have,
    // while 100,5 is refused. An end of 12 is refused because that band also starts at 12.
    const std::pair<std::function<void(RateForm&)>, QString> cases[]{
        {[](RateForm& form) { form.values[1] = "-1"; }, lng::Dialogs("dlgRatesErrNegativeValue")},
        {[](RateForm& form) { form.values[0] = "5,9x"; }, "\"5,9x\" is not a number."},
        {[](RateForm& form) { form.bands[1][1] = "12"; }, badRow},
        {[](RateForm& form) { form.bands[1][2] = "23b"; }, badRow},
        {[](RateForm& form) { form.bands[1][3] = "100,5"; }, badRow},
        {[](RateForm& form) { form.bands[1][3] = "100"; }, ""},
        {[](RateForm& form) {
             // Rows of blanks do not count as bands, so three of them are the same as none.
             form.bands.assign(3, {" ", "", "", ""});
         },
         lng::Dialogs("dlgRatesErrNoBands")},
    };
    for (const auto& [change, message] : cases) {
        // Each case starts from a fresh form, so that one fault cannot hide another.
        RateForm form = RateFormOf(DefaultRatesCZ());
        change(form);
        const auto result = ReadRateForm(form, CZ);
        const auto* problem = std::get_if<Problem>(&result);
        EXPECT_EQ(problem ? problem->message : QString(), message);
    }
}

TEST_F(RateEditor, AnImportSwitchesToItsCountry) {
    // The file holds no rates at all, so the 0,281 expected below comes from the built-in SK set.
    WriteFile(path("source.txt"), R"({"meta": {"zeme": "SK", "platnost_od": "2025-06-01"}, "sazby": {}})");
    auto& dialog = open();
    user_.willChoose(path("source.txt"));
    Click(dialog, "btImportJSON");
    EXPECT_EQ(TextOf(dialog, "cboZeme"), lng::Other("CountrySK").text());
    EXPECT_EQ(TextOf(dialog, "cboObdobi"), "01.06.2025");
    EXPECT_EQ(TextOf(dialog, "ledAmortAuto"), "0,281");
}

TEST_F(RateEditor, DownloadsPublishedRatesButNotDamagedOnes) {
    // The extension in capitals must still be taken for a rates file to download, unlike the .html
    // address of the next test, which is opened as a page.
    const QString url = server.url("/2027.JSON");
    publish(url, {}, 500);
    auto& dialog = open();
    EXPECT_EQ(status(), "New rates valid from 01.01.2027 are available. Rok 2027");
    Snapshot(dialog, "rate editor");
    Click(dialog, "btStahnoutAktualizaci");
    publish(url, "<html>");
    Click(dialog, "btStahnoutAktualizaci");
    EXPECT_THAT(user_.takeMessages(),
                ElementsAre("The rates could not be downloaded: HTTP 500",
                            "The rates could not be imported: The file is not a valid JSON file of rates."));
    EXPECT_THAT(savedFiles(), testing::IsEmpty());

    // A download that the user gives up ends quietly.
    server.staySilent();
    // Must be set before the click, since the click itself waits for the download.
    CancelTheNextHttpWait();
    Click(dialog, "btStahnoutAktualizaci");
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());

    // Only the year is given here, and the file is saved as valid from the first of January 2027.
    publish(url, R"({"meta": {"rok": 2027}, "sazby": {"zakladni_nahrada_km": {"osobni_auto": 6.1}}})");
    Click(dialog, "btStahnoutAktualizaci");
    EXPECT_EQ(status(), "Your rates are up to date.");
    EXPECT_EQ(TextOf(dialog, "ledAmortAuto"), "6,100");
    EXPECT_THAT(savedFiles(), ElementsAre("cestovni_nahrady_CZ_2027-01-01.json"));
}

TEST_F(RateEditor, OpensAWebPageAndNoOtherKindOfAddress) {
    publish("https://example.org/sazby.html");
    auto& dialog = open();
    status();
    Click(dialog, "btStahnoutAktualizaci");
    EXPECT_THAT(user_.opened, ElementsAre(QUrl("https://example.org/sazby.html")));

    publish("file:///tmp/sazby.json");
    Click(dialog, "btZkontrolovatWeb");
    EXPECT_TRUE(status().startsWith("New rates"));
    // The news is still announced, but without a button, as a file address must not be opened.
    EXPECT_TRUE(Find(dialog, "btStahnoutAktualizaci").isHidden());

    // The manifest has no entry for SK, which counts as up to date and not as a failure.
    Choose(dialog, "cboZeme", lng::Other("CountrySK"));
    EXPECT_EQ(status(), "Your rates are up to date.");
}

TEST_F(RateEditor, AFailedCheckGivesItsReasonAsTheHint) {
    settings::RatesService.set(server.url());
    auto& dialog = open();
    const auto expectFailure = [&](const QString& reason) {
        Click(dialog, "btZkontrolovatWeb");
        EXPECT_EQ(status(), "The rates could not be checked online.");
        const QString hint = Find(dialog, "lblStavAktualizace").toolTip();
        EXPECT_TRUE(reason.isEmpty() ? hint.isEmpty() : hint.contains(reason)) << hint;
    };
    // The server has been given nothing to answer yet, so it replies with 404.
    expectFailure("HTTP 404");
    server.answer("[]");
    expectFailure("Neplatný formát manifestu.");
    // The thirtieth of February is no date. This failure has no reason to show, so the hint must
    // be empty.
    server.answer(R"({"CZ": {"platnost_od": "2027-02-30"}})");
    expectFailure("");
    server.staySilent();
    expectFailure("Communication with the server failed");
}

} // namespace
} // namespace karvon
