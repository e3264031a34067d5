#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "refuelling/refuelling_list.h"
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
    MoneyWithoutACurrency() {
        SetFormatLocale(QLocale::c());
        settings::Currency.set("");
    }
};

TEST_F(MoneyWithoutACurrency, LeavesNoBlankAfterTheAmount) {
    ASSERT_EQ(CurrencySymbol(), "");
    RefuellingList refuellings;
    refuellings.totals = {.litres = 40, .price = 1440, .netPrice = 1190, .distance = 600};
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
        EXPECT_EQ(text, text.trimmed()) << where;
        EXPECT_FALSE(text.contains("  ")) << where << ": " << text.toStdString();
    }
    EXPECT_EQ(FormatMoney(36), "36.00");
    EXPECT_EQ(stats::FormatCostPerDistance(3.6), "3.60/km");

    settings::Currency.set("€");
    EXPECT_EQ(FormatMoney(36), "36.00 €");
}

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
