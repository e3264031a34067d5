/*
 * Drives the export and import of interval templates through the maintenance page and checks the
 * udrzba table, the grid and the messages. The load helper queues the answers before it clicks,
 * because the click runs through the questions at once. Templates come from the page's own export
 * or from literal bytes, and a refused one must leave no row behind.
 */
#include "foundation/common/files.h"
#include "maintenance_test.h"

namespace karvon::test {
namespace {

// Positions passed as the answer on where repeated intervals start: Bought counts from koupeno and
// tachometr, Made needs vyrobeno.
constexpr int Bought = 0;
constexpr int Made = 1;

class MaintenanceTemplate : public MaintenanceTest {
protected:
    void load(const QByteArray& content, std::optional<int> start) {
        WriteFile(path("input.mau"), content);
        open(MaintenanceMode::Intervals);
        user_.willChoose(path("input.mau"));
        user_.willAnswerYes();
        if (start)
            user_.willAnswer(*start);
        Click(page_, "btnUdrzbaNacistSablonu");
    }
};

TEST_F(MaintenanceTemplate, CarriesIntervalsToAnotherVehicle) {
    addInterval({.reading = 60000, .date = {2024, 9, 1}, .watch = Watch::Both, .description = "Rozvody\r\na pumpa"});
    addInterval({.reading = 105000, .watch = Watch::Both, .repeatFlag = 1, .repeatKm = 15000, .repeatMonths = 24});
    open(MaintenanceMode::Intervals);
    Click(page_, "btnUdrzbaVytvoritSablonu");
    const QByteArray content = ReadFile(path("templates/Octavia [1A1].mau"));

    // With one interval gone a new export would differ, so equal content proves that answering No
    // kept the existing file.
    execute("DELETE FROM udrzba WHERE tachometr = 60000");
    user_.willAnswerNo();
    Click(page_, "btnUdrzbaVytvoritSablonu");
    EXPECT_EQ(ReadFile(path("templates/Octavia [1A1].mau")), content);

    const int other = addVehicle("Fabia", {{"koupeno", QDate(2020, 6, 15)}, {"tachometr", 20000}});
    addRefuelling(other, {2026, 6, 1}, 80000);
    selection_.setVehicle({other, "Fabia"});
    // Counted from the purchase, 20000 + 4 * 15000 gives 80000, the present reading, so the next
    // deadline is 95000. Likewise the 24-month steps from 15.06.2020 pass 15.06.2026 and stop at
    // 15.06.2028. The interval without repetition keeps its reading and date.
    load(content, Bought);
    // A deadline that is reached exactly today, or at the present reading, is already behind.
    EXPECT_EQ(ColumnTexts(grid_, 0), QStringList({"60\u00a0000", "95\u00a0000"}));
    EXPECT_EQ(ColumnTexts(grid_, 1), QStringList({"01.09.2024", "15.06.2028"}));
    EXPECT_EQ(ColumnTexts(grid_, 2).first(), "Rozvody a pumpa");
}

TEST_F(MaintenanceTemplate, ImportsBackWhatItWroteOfIntervalsThatTheEditorDoesNotOffer) {
    // As an older or a foreign database may hold them.
    addRow("udrzba", {{"aid", vehicle_},
                      {"tachometr", 10'000'000},
                      {"hlidat", 3},
                      {"opakovat", 0},
                      {"opakovat_km", -5000},
                      {"opakovat_mesice", 12},
                      {"popis", "J"}});
    open(MaintenanceMode::Intervals);
    Click(page_, "btnUdrzbaVytvoritSablonu");
    execute("DELETE FROM udrzba");
    execute("UPDATE auta SET vyrobeno = 2015");
    load(ReadFile(path("templates/Octavia [1A1].mau")), Made);

    ASSERT_EQ(count("udrzba"), 1);
    EXPECT_EQ(scalar<QString>("SELECT tachometr || '|' || hlidat || '|' || opakovat || '|' || opakovat_km || '|' || "
                              "opakovat_mesice || '|' || COALESCE(CAST(datum AS VARCHAR(10)), '') FROM udrzba"),
              "10000000|3|0|-5000|12|");
    EXPECT_EQ(ColumnTexts(grid_, 2), QStringList{"J"});
}

TEST_F(MaintenanceTemplate, ReadsBothFormsOfADate) {
    // The byte order mark and mixed line endings are accepted, and intervals keep the order of the
    // file. A date in neither form gives a null QDate instead of failing the parse.
    const auto intervals =
        ParseTemplate("\xEF\xBB\xBF[b]\r\ndatum=1. 9. 2024\r\n[a]\ndatum=2024-09-02\n[c]\ndatum=2024/09/01").value();
    EXPECT_EQ(std::tie(intervals.at(0).date, intervals.at(1).date, intervals.at(2).date),
              std::tuple(QDate(2024, 9, 1), QDate(2024, 9, 2), QDate()));
}

TEST_F(MaintenanceTemplate, AddsNothingUnlessEveryStepSucceeds) {
    const QByteArray good = "[0]\npopis=Olej\n";
    // The explicit length keeps the bytes from the NUL on, which a plain C string would lose. The
    // other two begin with a valid section, which must not be stored on its own.
    for (const QByteArray& damaged :
         {QByteArray("\x89PNG\0\1", 6), good + "[1]\nhlidat=x", good + "[obecne]\nMrizka=1"}) {
        load(damaged, {});
        expectMessage("is damaged");
    }

    // Values that the database cannot hold are refused before anything is asked, naming the value.
    const std::pair<const char*, const char*> outOfRange[] = {
        {"hlidat=40000", "hlidat=40000"},
        {"opakovat=-32769", "opakovat=-32769"},
        {"opakovat=1\nopakovat-mesice=2000000000", "opakovat-mesice=2000000000"},
        {"datum=-2026-09-01", "datum=-2026-09-01"},
    };
    for (const auto& [section, named] : outOfRange) {
        load(good + "[1]\npopis=Brzdy\n" + section, {});
        expectMessage(lng::Dialogs("dlgMntTmplBadValue").format(2, "Brzdy", named));
    }

    execute("UPDATE auta SET vyrobeno = NULL");
    user_.willUse<Dialog>([](Dialog&) {});
    load(good, Made);
    expectMessage("lacks the data");

    execute("UPDATE auta SET vyrobeno = 2015");
    load(good + "[1]\npopis=" + QByteArray(600, 'x'), Made);
    expectMessage("could not be saved");

    backupWorks_ = false;
    load(good, Made);
    expectMessage("safety backup");
    // Nothing clears the table between the attempts, so this one count covers them all.
    EXPECT_EQ(count("udrzba"), 0);
}

} // namespace
} // namespace karvon::test
