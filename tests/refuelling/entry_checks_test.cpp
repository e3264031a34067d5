/*
 * Checks how an entered refuelling is judged, first by its own fields and then against the
 * vehicle's trips, refuellings and odometer exchanges. The fixture stores one vehicle, builds an
 * acceptable entry for it and runs both stages in one transaction, so a test spoils a figure or
 * adds neighbouring records and compares the text of the refusal. Warnings do not refuse an entry:
 * they arrive through prompts and are gathered beside the verdict. One test compares the verdicts
 * with those drawn from the fully loaded history, another limits how many records a check may
 * read, and the last covers the list of foreign currencies.
 */
#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "refuelling/entry_checks.h"
#include "refuelling/odometer_checks.h"
#include "refuelling/plausibility.h"
#include "refuelling/prices.h"
#include "support/database_test.h"

namespace karvon {
namespace {

using testing::_;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Lt;
using testing::Pair;

class RefuellingChecks : public test::DatabaseTest {
protected:
    // The total is worked out from the other two figures, so all three agree: the defaults of 40 l
    // at 40 give 1600. A test that changes one price afterwards leaves the other two as they were.
    Refuelling entry(QDate date, int odometer, double litres = 40, double unitPrice = 40) const {
        Refuelling refuelling = NewRefuelling(car_);
        refuelling.date = date;
        refuelling.odometer = odometer;
        refuelling.prices = {litres * unitPrice, litres, unitPrice};
        return refuelling;
    }

    /// The refusal, or "ok".
    std::string verdict(const Refuelling& refuelling) {
        // The list holds the warnings of the latest verdict alone, so a test must look at said_
        // before it asks for another.
        said_.clear();
        const auto hear = [this](const QString& text) {
            // Answering true accepts the warning and lets the check go on, which is why an entry
            // can be "ok" and still leave a text here.
            said_.push_back(text.toStdString());
            return true;
        };
        // Both text prompts feed the same list, so a test cannot tell which of them spoke. The
        // third leaves no trace of having been asked.
        const RefuellingPrompts prompts{hear, hear, [](const QString&) { return VehicleStartAnswer::KeepVehicle; }};
        db::Transaction tx(db_);
        auto problem = CheckRefuellingFields(tx, refuelling, prompts);
        // The records are consulted once the fields have passed; a fault in a field therefore
        // hides any conflict with trips or refuellings.
        if (!problem)
            problem = CheckRefuellingAgainstRecords(tx, refuelling, prompts);
        return problem ? problem->message.toStdString() : "ok";
    }

    const int car_ = addVehicle();
    std::vector<std::string> said_;
};

TEST_F(RefuellingChecks, NameTheFirstFaultOfTheFields) {
    // The second case has two faults, a future day and no reading, and expects the one about the
    // day. That pins the order of the checks as well as their texts.
    const std::pair<std::function<void(Refuelling&)>, const char*> cases[]{
        {[](Refuelling&) {}, "ok"},
        {[](Refuelling& r) { r.date = Today().addDays(1), r.odometer.reset(); }, "future"},
        {[](Refuelling& r) { r.odometer.reset(); }, "odometer"},
        {[](Refuelling& r) {
             // The volume is 0 here too, yet the missing total is named. In the next case the
             // total is present as 0, and the complaint moves on to the volume.
             r.prices = {std::nullopt, 0, 0};
         },
         "total price"},
        {[](Refuelling& r) {
             r.prices = {0, 0, 0};
         },
         "volume of fuel"},
        {[](Refuelling& r) { r.stationId = 0; }, "petrol station"},
        {[](Refuelling& r) { r.prices.volume = 50.01; }, "larger than the vehicle's tank"},
        {[](Refuelling& r) { r.foreign = true; }, "exchange rate"},
        {[](Refuelling& r) { r.netPriceFixed = true, r.netPrice = 1601, r.vatRate = 21; }, "without VAT"},
    };
    // The last case concerns net prices: 1601 without VAT cannot belong to a total of 1600 with
    // it.
    settings::VatPayer.set(true);
    for (const auto& [spoil, expected] : cases) {
        Refuelling refuelling = entry(Today(), 1000);
        spoil(refuelling);
        EXPECT_THAT(verdict(refuelling), HasSubstr(expected));
    }

    // With the check off, more fuel than the tank holds is no longer refused but still brings a
    // note.
    settings::CheckTankVolume.set(false);
    EXPECT_EQ(verdict(entry(Today(), 1000, 60)), "ok");
    EXPECT_THAT(said_, ElementsAre(HasSubstr("Note that")));
}

TEST_F(RefuellingChecks, ARecordCannotLeaveTheClosedPeriod) {
    Refuelling moved = entry({2026, 3, 1}, 1000);
    // The id makes this an edit of the January row rather than a new refuelling.
    moved.id = addRefuelling(car_, {2026, 1, 10}, 1000);
    EXPECT_EQ(verdict(moved), "ok");
    execute("UPDATE auta SET datum_uzaverky = '2026-01-31'");
    // The new day, 1 March, lies after the closing date. The refusal comes from the stored day, 10
    // January, which must not leave the closed period.
    EXPECT_NE(verdict(moved), "ok");
}

TEST_F(RefuellingChecks, ReadingMustFitTripsAndRefuellings) {
    addTrip(car_, QDate(2026, 3, 1), 900, 1000);
    addTrip(car_, QDate(2026, 3, 5), 1000, 1200);
    addTrip(car_, QDate(2026, 3, 9), 1500, 1600);
    // Under way over the 21st.
    addTrip(car_, QDate(2026, 3, 20), 1700, 1900, {{"datum_prijezdu", WallTime({2026, 3, 22}, {18, 0})}});
    addRefuelling(car_, {2026, 3, 3}, 1100);
    addRefuelling(car_, {2026, 3, 7}, 1300);
    // A reading of 0 means none. Taken as a figure, it would be a later day with a lower reading
    // and contradict the March entries.
    addRefuelling(car_, {2026, 4, 1}, 0);
    // Trips set the range and refuellings narrow it. On the 8th the trips ending at 1200 and
    // starting at 1500 admit both ends, so 1500 passes and 1501 does not. On the 6th 1400 suits
    // the trips but exceeds the 1300 read on the 7th. On the 7th itself 1250 passes, as a lower
    // reading may share that day.
    const std::tuple<int, int, const char*> cases[]{
        {5, 999, "between 1\u00a0000 and 1\u00a0500"},
        {5, 1150, "ok"},
        {8, 1500, "ok"},
        {8, 1501, "between 1\u00a0200 and 1\u00a0500"},
        {5, 1300, "07.03.2026 already"},
        {7, 1250, "ok"},
        {2, 1000, "ok"},
        {6, 1400, "do not fit"},
        {21, 1800, "ok"},
        {21, 1650, "between 1\u00a0700 and 1\u00a0900"},
    };
    for (const auto& [day, reading, expected] : cases)
        EXPECT_THAT(verdict(entry({2026, 3, day}, reading)), HasSubstr(expected)) << day << ' ' << reading;
}

// The latest odometer has no highest reading, and no refuelling after the last one bounds it.
TEST_F(RefuellingChecks, WithoutAnUpperBoundOnlyTheLowerOneIsNamed) {
    addTrip(car_, QDate(2026, 3, 1), 899'000, 900'000);
    addRefuelling(car_, {2026, 3, 2}, 900'100);
    EXPECT_EQ(verdict(entry(Today(), 100)),
              "According to the logbook, the odometer reading on that day must be at least 900\u00a0000.");
    // The previous refuelling is found by its reading: 900 100 is below 900 200, but its day is
    // after the entered one. With no next refuelling, the date is bounded by the day that the
    // tests take for today.
    EXPECT_EQ(verdict(entry({2026, 3, 1}, 900'200)),
              "The date and the odometer reading do not fit the other refuellings.\n\n"
              "Previous: 02.03.2026, reading 900\u00a0100\n"
              "Next: none, the date at the latest 15.06.2026\n"
              "Entered: 01.03.2026, reading 900\u00a0200");
}

TEST_F(RefuellingChecks, ReadingsOfTheExchangeDayBelongToTheNearerMeter) {
    addTrip(car_, QDate(2026, 3, 5), 149'900, 149'950);
    addRefuelling(car_, {2026, 3, 5}, 149'960);
    addExchange(car_, {2026, 3, 5}, 150'000, 0);
    // 400 is far below the 149 960 stored three days earlier, but that reading belongs to the old
    // meter and is not compared.
    EXPECT_EQ(verdict(entry({2026, 3, 8}, 400)), "ok");
    // On the day of the exchange both meters are valid: 20 follows the new meter's start at 0, and
    // 149 990 precedes the old one's end at 150 000. The 150 010 below is past that end.
    EXPECT_EQ(verdict(entry({2026, 3, 5}, 20)), "ok");
    EXPECT_EQ(verdict(entry({2026, 3, 5}, 149'990)), "ok");
    EXPECT_THAT(verdict(entry({2026, 3, 5}, 150'010)), HasSubstr("between 0 and 150\u00a0000"));
}

TEST_F(RefuellingChecks, WarnOfAPriceFarFromTheLastThree) {
    int odometer = 0;
    // The readings grow while the day stays the same, which puts the four in order. The last three
    // average 36; with the 10 included the average would be 29,50, and 43 would be 46 % above it.
    for (const double price : {10, 35, 36, 37})
        addRefuelling(car_, {2026, 3, 1}, odometer += 500, 40, {{"cena_za_l", price}});
    // 43 is 19,4 % above 36 and passes in silence, while 44 is 22,2 % above and brings the
    // warning.
    verdict(entry(Today(), 2500, 40, 43));
    EXPECT_THAT(said_, IsEmpty());
    verdict(entry(Today(), 2500, 40, 44));
    EXPECT_THAT(said_,
                ElementsAre(HasSubstr(
                    "44,00\u00a0Kč\u2060/\u2060l differs from the usual 36,00\u00a0Kč\u2060/\u2060l (+22,2\u00a0%)")));
}

TEST_F(RefuellingChecks, WarnOfAnUnlikelyRangeOrConsumption) {
    execute("UPDATE auta SET spotreba = '7,0'");
    addRefuelling(car_, {2026, 3, 1}, 1000);
    addRefuelling(car_, {2026, 3, 8}, 1500, 30);
    // Distances count from the last reading, 1500. Over 300 km, 37 l make 12,33 l/100 km and pass,
    // 38 l make 12,67 and do not; 19 l over 500 km make 3,80, which is too little. 40 l over 99 km
    // would be over 40 l/100 km, but so short a distance brings no warning.
    const std::tuple<int, double, const char*> cases[]{{950, 50, ""},     {1000, 50, "at most 958\u00a0km"},
                                                       {300, 37, ""},     {300, 38, "12,67"},
                                                       {500, 19, "3,80"}, {99, 40, ""}};
    for (const auto& [distance, litres, expected] : cases) {
        Refuelling refuelling = entry(Today(), 1500 + distance, litres);
        refuelling.fullTank = true;
        verdict(refuelling);
        // An empty text has to be told apart, because HasSubstr would find it in any warning.
        if (*expected)
            EXPECT_THAT(said_, ElementsAre(HasSubstr(expected)));
        else
            EXPECT_THAT(said_, IsEmpty()) << distance;
    }
}

TEST_F(RefuellingChecks, TheNearestRefuellingsJudgeAnEntryAsTheWholeHistoryWould) {
    // A faulty history: readings against the order of days, a day and reading twice, two fuels, partial tanks, a new
    // odometer.
    const int diesel = addRow("nazvy_paliv", {{"nazev", "Nafta"}});
    const std::tuple<QDate, int, double, int> stored[]{
        {{2026, 1, 5}, 1000, 30, 0},  {{2026, 1, 9}, 1400, 31, 0},       {{2026, 1, 9}, 1400, 45, 0},
        {{2026, 1, 12}, 1300, 32, 0}, {{2026, 1, 20}, 2000, 50, diesel}, {{2026, 2, 1}, 2500, 33, 0},
        {{2026, 2, 10}, 0, 34, 0},    {{2026, 3, 2}, 300, 36, 0},        {{2026, 3, 9}, 900, 35, 0},
    };
    std::vector<int> ids;
    for (const auto& [day, reading, price, fuel] : stored) {
        // The size is read before the row is added, so it equals the row's index: rows 1, 4 and 7
        // become partial tanks.
        db::Parameters columns{{"cena_za_l", price}, {"plna", ids.size() % 3 == 1 ? "n" : "p"}};
        if (fuel > 0)
            columns.push_back({"phm", fuel});
        ids.push_back(addRefuelling(car_, day, reading, 20, columns));
    }
    addExchange(car_, {2026, 3, 1}, 3000, 0);
    const std::tuple<QDate, int, double> entries[]{
        {{2026, 3, 20}, 1000, 36}, {{2026, 3, 20}, 950, 60},  {{2026, 3, 5}, 600, 35},   {{2026, 2, 5}, 2600, 34},
        {{2026, 1, 10}, 1350, 40}, {{2026, 1, 9}, 1400, 40},  {{2026, 1, 15}, 1500, 20}, {{2026, 1, 2}, 900, 40},
        {{2026, 2, 20}, 2900, 45}, {{2026, 1, 25}, 2200, 33}, {{2026, 3, 25}, 2400, 36}, {{2026, 3, 3}, 500, 12},
    };
    // Each as a new full or partial tank, and as an edit of a stored one, which is judged without its stored self.
    int entryNumber = 0;
    for (const auto& [day, reading, price] : entries) {
        // The list is built once for an entry, so the counter moves by one per entry and not per
        // pass. Twelve entries share nine ids, and the tenth starts again with the first. An id of
        // 0 stands for a new refuelling.
        for (const int editedId : {0, ids[entryNumber++ % ids.size()]}) {
            for (const bool full : {true, false}) {
                Refuelling refuelling = entry(day, reading, 20, price);
                refuelling.id = editedId;
                refuelling.fullTank = full;
                const std::string judged = verdict(refuelling);

                db::Transaction tx(db_);
                VehicleHistory history = LoadVehicleHistory(tx, car_);
                // Left in, the stored row would be compared with its own edit. For a new entry the
                // id 0 matches no row.
                std::erase_if(history.refuellings, [&](const TCarEvent& other) { return other.id == editedId; });
                const DatedReading entered{day, reading};
                // This test stores no trips, so the refuellings and the exchange are enough to
                // predict the verdict.
                const auto problem =
                    CheckAgainstRefuellings(history.refuellings, Meter(history.exchanges, entered), entered);
                const std::string described = QString("%1 %2 %3").arg(reading).arg(editedId).arg(full).toStdString();
                EXPECT_EQ(judged, problem ? problem->message.toStdString() : "ok") << described;
                if (problem)
                    continue;
                const QStringList warnings = CheckPlausibility(refuelling, LoadFuelFacts(tx, car_), history);
                // All warnings come in one prompt: said_ has a single text however many there are,
                // and each is looked for inside it.
                EXPECT_EQ(said_.size(), warnings.isEmpty() ? 0 : 1) << described;
                for (const QString& warning : warnings)
                    EXPECT_THAT(said_, ElementsAre(HasSubstr(warning.toStdString()))) << described;
            }
        }
    }
}

// A full tank bought without a reading, as a fuel-card file without an odometer column stores it, ends no span: the
// span that the entered full tank closes began at the last full tank with a reading, and has both fills behind it.
TEST_F(RefuellingChecks, AFullTankWithoutAReadingIsFuelOfTheSpanThatTheEntryCloses) {
    execute("UPDATE auta SET nadrz = 50, spotreba = '6' WHERE id = :id", {{"id", car_}});
    addRefuelling(car_, {2026, 3, 1}, 1000, 45);
    addRefuelling(car_, {2026, 3, 8}, 0, 45);
    Refuelling closing = entry({2026, 3, 15}, 2500, 45);
    closing.fullTank = true;
    // From 1000 to 2500 are 1500 km on 45 + 45 = 90 l, exactly the vehicle's 6 l/100 km.
    EXPECT_EQ(verdict(closing), "ok");
    EXPECT_THAT(said_, IsEmpty());

    // Without the fill in between, the same distance is beyond one tank.
    execute("DELETE FROM tankovani WHERE tachometr = 0");
    // Still no refusal, just a warning: 1500 km would take 90 l, and the tank holds 50.
    EXPECT_EQ(verdict(closing), "ok");
    EXPECT_THAT(said_, ElementsAre(HasSubstr("were driven without refuelling, but the range is at most")));
}

TEST_F(RefuellingChecks, APartialTankAfterTheLastReadsOnlyItsNeighbours) {
    constexpr int Stored = 300;
    const QDate first(2025, 1, 1);
    for (int day = 0; day < Stored; ++day) {
        addRefuelling(car_, first.addDays(day), 1000 + day * 500, 30, {{"plna", false}});
        addTrip(car_, first.addDays(day), 1000 + day * 500, 1000 + day * 500 + 400);
    }
    Refuelling partial = entry(first.addDays(Stored), 1000 + Stored * 500, 30);
    partial.fullTank = false;
    // Acceptance is checked first, since a refusal could end the checks early and make the counts
    // below look small for the wrong reason.
    EXPECT_EQ(verdict(partial), "ok");

    // Each table holds 300 rows for the vehicle, so a check that walked through the history would
    // exceed the limit of 10 at once.
    EXPECT_THAT(recordsRead([&] { verdict(partial); }, {"jizdy", "tankovani"}), Each(Pair(_, Lt(10))));
    // Also where the engine knows how selective each index is.
    measureIndexes();
    EXPECT_THAT(recordsRead([&] { verdict(partial); }, {"jizdy", "tankovani"}), Each(Pair(_, Lt(10))));
}

TEST_F(RefuellingChecks, ForeignCurrenciesLeaveOutOnlyTheHomeCurrency) {
    struct Case {
        const char* home;
        QLocale locale;
        const char* missing;
    };
    // The home currency may be given as a symbol or as a code in small letters. Left empty, it
    // follows the locale, and the C locale yields none, so all 11 stay listed.
    const Case cases[]{{"Kč", QLocale::Czech, "CZK"},
                       {"eur", QLocale::Czech, "EUR"},
                       {"zł", QLocale::Czech, "PLN"},
                       {"", QLocale::Slovak, "EUR"},
                       {"", QLocale::c(), nullptr}};
    for (const Case& c : cases) {
        SetFormatLocale(c.locale);
        settings::Currency.set(c.home);
        const QStringList listed = ForeignCurrencies();
        EXPECT_EQ(listed.size(), c.missing ? 10 : 11) << c.home;
        // The null of the last case ends the condition before contains() would receive it.
        EXPECT_FALSE(c.missing && listed.contains(c.missing)) << c.home;
    }
}

} // namespace
} // namespace karvon
