/*
 * Checks that the trip editor stores the same allowance that it shows when OK is pressed. Each
 * case combines a way into the editor, a kind of allowance, a country and free meals. The fixture
 * queues a script for the editor, opens it, notes the shown figures just before OK and then reads
 * the stored trip for comparison. Further tests cover a return trip whose times are changed and
 * the editing of several trips at once.
 */
#include "foundation/common/numbers.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "trips/logbook.h"
#include "trips/ui/commands.h"
#include "trips/ui/editor_dialog.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QSpinBox>

namespace karvon {
namespace {

using test::Choose;
using test::Click;
using test::Find;
using test::TextOf;
using test::Type;

/// How the user comes to the trip editor.
enum class Way { New, Edit, Paste, ReturnTrip, BatchTrip };

// The country is a code such as "CZ", which goes into the jurisdiction setting and into the name
// of the test.
struct Case {
    Way way;
    CompensationType kind;
    const char* country;
    bool freeMeals;
};

// Names a case for the test's output, for example PastePrivateVehicleSKFreeMeals. The enum values
// serve as indexes, so both arrays must keep the order of their enums. GoogleTest accepts only
// letters, digits and underscores here, and each name only once within a suite.
std::string NameOf(const Case& row) {
    static const char* const ways[]{"New", "Edit", "Paste", "ReturnTrip", "BatchTrip"};
    static const char* const kinds[]{"None", "PrivateVehicle", "CompanyVehicle"};
    return std::string(ways[static_cast<int>(row.way)]) + kinds[static_cast<int>(row.kind)] + row.country +
           (row.freeMeals ? "FreeMeals" : "");
}

// GoogleTest finds this function by the type of its argument and prints the name instead of the
// raw bytes of the case.
void PrintTo(const Case& row, std::ostream* out) {
    *out << NameOf(row);
}

/// What the editor shows at OK, and what was stored.
struct Figures {
    double perDiem;
    double total;

    friend bool operator==(const Figures&, const Figures&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Figures& figures) {
        return out << "per diem " << figures.perDiem << ", total " << figures.total;
    }
};

// The total stands in a label, so the first number, with its decimals after a comma, is cut out of
// the text around it. The per diem is read from its own field.
Figures Shown(const TfmJizdyEdit& editor) {
    const QRegularExpressionMatch total =
        QRegularExpression(R"(\d+(,\d+)?)").match(TextOf(editor, "lblCelkovaNahrada"));
    return {ParseAmount(TextOf(editor, "ledStravne")), ParseAmount(total.captured())};
}

class AllowanceShown : public test::DatabaseTest, public testing::WithParamInterface<Case> {
protected:
    // The vehicle is a member with an initialiser and so already exists here. The country has to
    // be set before an editor is opened, as the allowance depends on it.
    AllowanceShown() { settings::TaxJurisdiction.set(GetParam().country); }

    /// Picks the allowance kind and the free meals, as the user does on a trip that has none yet.
    static void chooseAllowance(TfmJizdyEdit& editor, test::ScriptedUser& user) {
        static const char* const kinds[]{"PerDiemNone", "PerDiemPrivateVehicle", "PerDiemCompanyVehicle"};
        Choose(editor, "cboTypNahrady", lng::Other(kinds[static_cast<int>(GetParam().kind)]));
        // Without an allowance there is nothing that free meals could reduce, so they are left
        // alone.
        if (!GetParam().freeMeals || GetParam().kind == CompensationType::PerDiemNone)
            return;
        // Slovak meals are entered in a dialog of their own, Czech ones as a plain count. The
        // script for the dialog is queued before the click that opens it.
        if (QString(GetParam().country) == "SK") {
            user.willUse<Dialog>([](Dialog& meals) {
                Find<QSpinBox>(meals, "seObedy").setValue(1);
                Click(meals, "btOk");
            });
            Click(editor, "btnBezplatnaJidla");
        } else {
            Type(editor, "ledBezplatnaJidla", "1");
        }
    }

    /// Opens the editor the given way, lets `prepare` work in it, and keeps what it shows when OK is pressed.
    std::optional<int> open(Way way, int tripId, const std::function<void(TfmJizdyEdit&)>& prepare) {
        // The script is queued first because the calls below return only when the editor is done.
        // The figures are taken before OK is clicked, while the editor still shows them.
        user_.willUse<TfmJizdyEdit>([&](TfmJizdyEdit& editor) {
            prepare(editor);
            shown_ = Shown(editor);
            Click(editor, "btOk");
        });
        // A new trip ignores the given id, and a paste goes to a second vehicle that is added for
        // it. Edit and BatchTrip both open the stored trip itself; EditTrip only tells whether it
        // was saved, so the known id is returned.
        switch (way) {
        case Way::New:
            return NewTrip(nullptr, db_, vehicle_);
        case Way::Paste:
            return PasteTrip(nullptr, db_, addVehicle("Fabia"), tripId);
        case Way::ReturnTrip:
            return ReturnTrip(nullptr, db_, vehicle_, tripId);
        case Way::Edit:
        case Way::BatchTrip:
            break;
        }
        return EditTrip(nullptr, db_, tripId) ? std::optional(tripId) : std::nullopt;
    }

    // An empty id means that nothing was saved; value() then throws and the test fails.
    Figures stored(std::optional<int> id) {
        const Trip trip = db::Read(db_, LoadTrip, id.value()).value();
        return {trip.allowance.perDiem, trip.allowance.total};
    }

    /// A business trip of nine and a half hours without an allowance, as a reconstruction batch leaves it.
    int addLongTrip(const db::Parameters& columns = {}) {
        db::Parameters all{{"datum_prijezdu", WallTime({2026, 6, 1}, {17, 30})}};
        all.insert(all.end(), columns.begin(), columns.end());
        return addTrip(vehicle_, WallTime({2026, 6, 1}, {8, 0}), 1000, 1250, all);
    }

    const int vehicle_ = addVehicle("Octavia", {{"spotreba", "5/7"}});
    std::optional<Figures> shown_;
};

TEST_P(AllowanceShown, OkStoresThePerDiemAndTotalThatTheEditorShows) {
    const Way way = GetParam().way;
    const auto choose = [this](TfmJizdyEdit& editor) { chooseAllowance(editor, user_); };
    std::optional<int> id;
    if (way == Way::New) {
        // There is no stored trip to start from, so times and readings are entered as well. The
        // 250 km are the same as those of addLongTrip.
        id = open(way, 0, [&](TfmJizdyEdit& editor) {
            Click(editor, "btCasOdjezdu0800");
            Click(editor, "btCasPrijezdu1600");
            Type(editor, "ledTachoStart", "1000");
            Type(editor, "ledTachoCil", "1250");
            choose(editor);
        });
    } else if (way == Way::BatchTrip) {
        // The trip belongs to a batch and has no allowance yet, so it is chosen in the very editor
        // whose figures are compared.
        id = open(way, addLongTrip({{"davka_id", 7}}), choose);
    } else {
        // The trip that is opened again was stored by the editor.
        const int source = addLongTrip();
        // A first session chooses the allowance and stores it. The second, below, changes nothing,
        // so its figures are those that the editor works out by itself when it opens, pastes or
        // turns the trip round.
        user_.willUse<TfmJizdyEdit>([&](TfmJizdyEdit& editor) {
            choose(editor);
            Click(editor, "btOk");
        });
        ASSERT_TRUE(EditTrip(nullptr, db_, source));
        id = open(way, source, [](TfmJizdyEdit&) {});
    }
    // Stays empty if the editor never came up.
    ASSERT_TRUE(shown_);
    EXPECT_EQ(*shown_, stored(id));
    // The way back of a journey claims no second meal allowance; a private vehicle's kilometres still count.
    if (way == Way::ReturnTrip) {
        EXPECT_EQ(shown_->perDiem, 0);
        EXPECT_EQ(shown_->total > 0, GetParam().kind == CompensationType::PerDiemPrivateVehicle);
    } else if (GetParam().kind != CompensationType::PerDiemNone) {
        EXPECT_GT(shown_->perDiem, 0);
    }
}

// What the user changes on the way back counts as on any trip: other times bring the allowance that they earn.
class ReturnTripRetimed : public AllowanceShown {};

// The return trip opens with a per diem of 0, as it does when left alone. After the button has
// changed its times, an allowance must appear and be stored as shown.
TEST_P(ReturnTripRetimed, EarnsTheAllowanceOfItsNewTimes) {
    const int source = addLongTrip();
    user_.willUse<TfmJizdyEdit>([&](TfmJizdyEdit& editor) {
        chooseAllowance(editor, user_);
        Click(editor, "btOk");
    });
    ASSERT_TRUE(EditTrip(nullptr, db_, source));
    const std::optional<int> id = open(Way::ReturnTrip, source, [](TfmJizdyEdit& editor) {
        EXPECT_EQ(Shown(editor).perDiem, 0);
        Click(editor, "btTrvaniCesty420");
    });
    ASSERT_TRUE(shown_);
    EXPECT_GT(shown_->perDiem, 0);
    EXPECT_EQ(*shown_, stored(id));
}

// Free meals without an allowance are left out, since chooseAllowance would skip them and repeat
// the case before. That leaves five combinations of kind and meals, in two countries and by five
// ways: 50 cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Way way : {Way::New, Way::Edit, Way::Paste, Way::ReturnTrip, Way::BatchTrip})
        for (const auto kind : {CompensationType::PerDiemNone, CompensationType::PerDiemPrivateVehicle,
                                CompensationType::PerDiemCompanyVehicle})
            for (const char* country : {"CZ", "SK"})
                for (const bool freeMeals : {false, true})
                    if (kind != CompensationType::PerDiemNone || !freeMeals)
                        cases.push_back({way, kind, country, freeMeals});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Trips, AllowanceShown, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

// Four cases are enough to pair both kinds of vehicle with both countries, and each country with
// and without free meals.
INSTANTIATE_TEST_SUITE_P(Trips, ReturnTripRetimed,
                         testing::Values(Case{Way::ReturnTrip, CompensationType::PerDiemPrivateVehicle, "CZ", false},
                                         Case{Way::ReturnTrip, CompensationType::PerDiemPrivateVehicle, "SK", true},
                                         Case{Way::ReturnTrip, CompensationType::PerDiemCompanyVehicle, "CZ", true},
                                         Case{Way::ReturnTrip, CompensationType::PerDiemCompanyVehicle, "SK", false}),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

class AllowanceOfSeveral : public test::DatabaseTest {};

// The two trips hold different allowances, 101 and 102, so a common value written to both would
// show. Only the note is changed in the editor.
TEST_F(AllowanceOfSeveral, BulkEditShowsNoAllowanceAndKeepsEveryTripsOwn) {
    const int vehicle = addVehicle();
    std::vector<int> ids;
    for (const int day : {1, 2})
        ids.push_back(addTrip(
            vehicle, QDate(2026, 6, day), day * 100, day * 100 + 100,
            {{"typ_nahrady", 2}, {"zdroj_ceny_phm", 2}, {"stravne", 100 + day}, {"celkova_nahrada", 100 + day}}));
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) {
        EXPECT_FALSE(Find<QGroupBox>(editor, "gbNahrady").isEnabled());
        Type(editor, "moPoznamka", "Checked");
        Click(editor, "btOk");
    });
    EXPECT_TRUE(MultiEditTrips(nullptr, db_, vehicle, db::Read(db_, LoadLogbook, vehicle, false)));
    for (const int day : {1, 2}) {
        const Trip trip = db::Read(db_, LoadTrip, ids[day - 1]).value();
        // The note must have reached both trips while per diem and total are still each trip's
        // own.
        EXPECT_EQ(std::tuple(trip.note, trip.allowance.perDiem, trip.allowance.total),
                  std::tuple("Checked", 100 + day, 100 + day));
    }
}

} // namespace
} // namespace karvon
