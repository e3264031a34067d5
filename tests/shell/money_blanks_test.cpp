/*
 * Checks that texts built around an amount or a place leave no stray blank when a part of them is
 * empty. The fixture clears the currency, and the tests gather texts from formatting functions,
 * labels and import dialogs and apply one rule to all of them. The sentences are checked in each
 * language, with and without VAT. The trip texts of the dashboard need no database and are tested
 * apart.
 */
#include "finances/ui/import_dialog.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/settings/general.h"
#include "reconstruction/validation/validator.h"
#include "refuelling/plausibility.h"
#include "refuelling/refuelling_list.h"
#include "refuelling/ui/fuel_card_import_dialog.h"
#include "shell/dashboard/timeline.h"
#include "statistics/figure_texts.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "trips/ui/editor_dialog.h"

namespace karvon {
namespace {

/// Without a currency, an amount ends where its digits do.
class MoneyWithoutACurrency : public test::DatabaseTest {
protected:
    // The C locale fixes the decimal point, so that 36 reads "36.00" wherever the test runs.
    MoneyWithoutACurrency() {
        SetFormatLocale(QLocale::c());
        settings::Currency.set("");
    }
};

TEST_F(MoneyWithoutACurrency, LeavesNoBlankAfterTheAmount) {
    // Everything below means something only while the symbol is really empty.
    ASSERT_EQ(CurrencySymbol(), "");
    RefuellingList refuellings;
    refuellings.totals = {.litres = 40, .price = 1440, .netPrice = 1190, .distance = 600};
    // The allowance is read from the label of a real editor, since the text is put together there.
    TfmJizdyEdit editor(nullptr, db_, TfmJizdyEdit::Mode::New, {.vehicleId = addVehicle()});
    const std::pair<const char*, QString> texts[]{
        {"money", FormatMoney(36)},
        {"statistics", stats::FormatMoneyText(36)},
        {"statistics per km", stats::FormatCostPerDistance(3.6)},
        {"fuel price", stats::FormatFuelPriceText(36)},
        {"trip allowance", test::TextOf(editor, "lblCelkovaNahrada")},
        {"refuelling strip", RefuelSummaryText(refuellings)},
    };
    for (const auto& [where, text] : texts) {
        // Trimming finds a blank left at either end, the next check one left doubled in the
        // middle.
        EXPECT_EQ(text, text.trimmed()) << where;
        EXPECT_FALSE(text.contains("  ")) << where << ": " << text.toStdString();
    }
    EXPECT_EQ(FormatMoney(36), "36.00");
    // The word joiners around the slash are invisible and keep a line from breaking there.
    EXPECT_EQ(stats::FormatCostPerDistance(3.6), "3.60\u2060/\u2060km");

    // With a currency the blank has to come back, as a non-breaking one that holds amount and
    // symbol together.
    settings::Currency.set("€");
    EXPECT_EQ(FormatMoney(36), "36.00\u00a0€");
}

/// The sentences that put an amount before a currency, in each language, with and without VAT.
TEST_F(MoneyWithoutACurrency, LeavesNoBlankInSentencesWithAnAmount) {
    const int car = addVehicle("Fabia", {{"palivova_karta", "7000-11"}});
    const int refuelling = addRefuelling(car, {2026, 3, 2}, 1000, 30);
    // Changed in the table alone, so the total no longer agrees with volume and price and the
    // validator has something to report.
    execute(QString("UPDATE tankovani SET celkova_cena = 1500 WHERE id = %1").arg(refuelling));
    WriteFile(path("card.csv"), "Datum;Číslo karty;Zboží;Množství;Cena s DPH\n1.2.2026;7000 11;Diesel;30;1200\n");
    WriteFile(path("costs.csv"), "Datum;Částka\n1.2.2026;121\n");

    // Serves both import dialogs, as their button and summary have the same names. The file is
    // prepared before the click that asks for it.
    const auto summaryOf = [&](auto& dialog, const QString& file) {
        user_.willChoose(file);
        test::Click(dialog, "btnVybratSoubor");
        return test::TextOf(dialog, "lblSouhrn");
    };
    const auto priceMismatch = [&] {
        // Read at every call, so that the settings in force at that moment apply.
        const ValidationSettings settings = ValidationSettings::current(car);
        QStringList texts;
        for (const auto& finding :
             db::Read(db_, TLogbookValidator::validate, car, DateRange{{2026, 1, 1}, {2026, 12, 31}}, settings).items) {
            // Keeps the findings that name the changed total and passes over the others.
            if (finding.text.contains("1500"))
                texts << finding.text;
        }
        return texts.join('\n');
    };
    // Functions, not finished texts: each sentence is built anew after the language and the VAT
    // setting change, which makes 3 * 2 * 4 = 24 texts.
    const std::pair<const char*, std::function<QString()>> sentences[]{
        {"fuel-card import",
         [&] {
             TfmFuelCardImport dialog(nullptr, db_, FuelImportSource::FuelCard);
             return summaryOf(dialog, path("card.csv"));
         }},
        {"expense import",
         [&] {
             TfmFinanceCsvImport dialog(nullptr, db_, FinanceKind::Expenses, car);
             return summaryOf(dialog, path("costs.csv"));
         }},
        {"price far from the usual", [] { return PriceAnomalyText(36, 30, "l"); }},
        {"total against volume and price", priceMismatch},
    };
    for (const QString language : {"english", "czech", "slovak"}) {
        SetCurrentLanguage(language);
        for (const bool vatPayer : {false, true}) {
            settings::VatPayer.set(vatPayer);
            for (const auto& [where, sentence] : sentences) {
                const QString text = sentence();
                const auto context = testing::Message()
                                     << language.toStdString() << ", " << where << ": \"" << text.toStdString() << '"';
                // An empty text would pass the check for blanks, so a sentence that was not
                // produced must fail here.
                EXPECT_FALSE(text.isEmpty()) << context;
                // Apart from the wide gaps between the parts of a summary, one blank stands between words, and none
                // before a closing bracket or the slash of a unit price.
                const QString words = QString(text).replace("   |   ", "|");
                // The pattern finds a blank at the start or end, two in a row, and one before a
                // slash, a closing bracket or a bar: "1200 )" fails, "1200)" passes.
                EXPECT_FALSE(words.contains(QRegularExpression(R"(^\s|\s$|\s\s|\s[/)|])"))) << context;
            }
        }
    }
    // The language is shared by the whole process, so it is set back for the tests that follow.
    SetCurrentLanguage("english");
}

// The stored text begins with a number and a bar, which are not shown. Extra blanks before the
// arrow and after the last place are dropped as well.
TEST(DashboardTrip, NamesEachPlaceWithOneBlankAroundTheArrow) {
    const std::pair<const char*, const char*> cases[]{
        {"12|Brno -> Vyškov", "Brno -> Vyškov"},
        {"12|Brno   -> Vyškov ", "Brno -> Vyškov"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(DescribeEvent({.typ = EventKind::Trip, .popis = stored}), shown) << stored;
}

} // namespace
} // namespace karvon
