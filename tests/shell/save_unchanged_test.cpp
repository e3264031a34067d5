/*
 * Makes a record, opens its editor, saves it without a change and compares the stored cells before
 * and after. A case pairs the step that makes the record with the step that saves it, and names
 * the tables to read and the differences to let through. The fixture supplies a vehicle, a driver
 * and the helpers that queue what the user will do; these have to be called before the editor
 * opens. Each case runs once as a VAT payer and once as a non-payer, and that setting is applied
 * between making and saving.
 */
#include "finances/finance_importer.h"
#include "finances/ui/commands.h"
#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "maintenance/inspection.h"
#include "maintenance/interval.h"
#include "maintenance/repair.h"
#include "maintenance/ui/inspection_editor.h"
#include "maintenance/ui/interval_editor.h"
#include "maintenance/ui/repair_editor.h"
#include "maintenance/ui/vehicle_windows.h"
#include "reconstruction/batches.h"
#include "refuelling/fuel_card_importer.h"
#include "refuelling/ui/commands.h"
#include "refuelling/ui/refuelling_page.h"
#include "registers/ui/address_book_editors.h"
#include "registers/ui/register_windows.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "trips/logbook.h"
#include "trips/rates/rate_saving.h"
#include "trips/rates/travel_rates.h"
#include "trips/ui/commands.h"
#include "ui/fields/date_fields.h"
#include "ui/grid/grid_view.h"
#include "ui/grid/record_grid.h"
#include "ui/selection.h"

#include <QSpinBox>

#include <set>

namespace karvon::test {
namespace {

// Declared ahead because the functions in a case take the fixture, while the fixture's parameter
// type is built from the case.
class SaveUnchanged;

/// A record made one way that the program makes it, and the editor that opens it.
struct Case {
    // Becomes part of the test's name, so it must differ from case to case and hold only what
    // googletest takes there: ASCII letters, digits and underscores.
    std::string name;
    /// The tables whose rows the record and its documents fill.
    QStringList tables;
    /// Makes the record and returns its id.
    std::function<int(SaveUnchanged&)> make;
    /// Opens the record's editor and leaves it with OK, changing nothing.
    std::function<void(SaveUnchanged&, int id)> save;
    /// Columns, as table.column, that the editor may fill when they are empty, with the value that the program
    /// already shows and sums for them.
    QStringList filled = {};
    /// Columns that any save empties: an edited trip leaves the reconstruction batch that wrote it.
    QStringList released = {};
    /// Empty columns that a VAT payer's editor shows worked out, with the value that it shows and so stores.
    std::map<QString, QString> shownToPayer = {};
};

/// The case, and whether the user who saves it is a VAT payer.
using Run = std::tuple<Case, bool>;

/// Tables whose rows a save writes anew, so that only their order and content count.
const QStringList WrittenAnew{"jizdy_vydaje", "ridici_ridicaky"};

// The cases are lambdas and free functions outside the class, so what they need of DatabaseTest is
// made public here.
class SaveUnchanged : public DatabaseTest, public testing::WithParamInterface<Run> {
public:
    // Applies to every case at its start; the Slovak trip replaces it with SK in its own make
    // step.
    SaveUnchanged() { settings::TaxJurisdiction.set("CZ"); }
    // Puts back the metric unit, which the case that switches to MpgUk would otherwise leave
    // behind for the tests after it.
    ~SaveUnchanged() override { UseConsumptionUnit(ConsumptionUnit::Metric); }

    const Case& testCase() const { return std::get<0>(GetParam()); }
    bool payer() const { return std::get<1>(GetParam()); }

    using DatabaseTest::addExchange;
    using DatabaseTest::addExpense;
    using DatabaseTest::addRefuelling;
    int addRow(const QString& table, const db::Parameters& columns) { return DatabaseTest::addRow(table, columns); }
    using DatabaseTest::addVehicle;
    using DatabaseTest::db_;
    using DatabaseTest::execute;
    using DatabaseTest::user_;

    /// Every cell of every row of the tables, by table, id and column.
    std::map<QString, QString> cells(const QStringList& tables) {
        // Keys read table.column#id, such as vydaje.cena#7. In a table written anew the row's
        // position stands in place of the id, because the save gives its rows new ids.
        std::map<QString, QString> cells;
        // Only reads, so it ends without a commit.
        db::Transaction tx(db_);
        for (const QString& table : tables) {
            int position = 0;
            tx.forEach("SELECT * FROM " + table + " ORDER BY id", {}, [&](const db::Row& row) {
                const bool anew = WrittenAnew.contains(table);
                const QString key = anew ? QString::number(++position) : row.text("id");
                // Starting at 1 leaves out the id of a table written anew, which counts on id
                // being its first column. A null is kept as the word "null", which sets it apart
                // from an empty text and is what changes() looks for.
                for (int column = anew ? 1 : 0; column < row.columnCount(); ++column)
                    cells[table + '.' + row.columnName(column).toLower() + '#' + key] =
                        row.isNull(column) ? "null" : row.text(column);
            });
        }
        return cells;
    }

    /// What differs, one line a cell. An empty cell of a column that the case names may take the nought or the empty
    /// text that it shows.
    QStringList changes(const std::map<QString, QString>& before, const std::map<QString, QString>& after) {
        QStringList changes;
        // The names of both sides together, so that a row which the save added or removed is
        // reported too, with "(no row)" on the side that lacks it.
        std::set<QString> names;
        for (const auto& cells : {before, after})
            std::ranges::transform(cells, std::inserter(names, names.end()),
                                   [](const auto& cell) { return cell.first; });
        for (const QString& name : names) {
            const auto value = [&](const std::map<QString, QString>& cells) {
                const auto found = cells.find(name);
                return found == cells.end() ? QString("(no row)") : found->second;
            };
            const QString was = value(before);
            const QString is = value(after);
            // Cuts vydaje.zivotnost#7 back to vydaje.zivotnost, the form in which the cases list
            // their columns.
            const QString column = name.section('#', 0, 0);
            // Works in one direction only: null may become 0 or empty, but a stored 5 that turns
            // into 0 is still reported, even in a listed column.
            const bool filled = was == "null" && (is == "0" || is.isEmpty()) && testCase().filled.contains(column);
            const bool released = is == "null" && testCase().released.contains(column);
            const auto shown = testCase().shownToPayer.find(column);
            // Holds for a payer only, and for the exact text: where the case expects 100.00, a
            // null that becomes 100.00 passes, and one that becomes 99.99 or 100 is reported.
            const bool worked =
                payer() && was == "null" && shown != testCase().shownToPayer.end() && is == shown->second;
            if (was != is && !filled && !released && !worked)
                changes << name + ": " + was + " -> " + is;
        }
        return changes;
    }

    /// The editor that opens next is left with the button of this name.
    void willPress(const QString& button) {
        // Captured by value, because the handler runs after this function has returned.
        user_.willUse<QDialog>([button](QDialog& editor) { Click(editor, button); });
    }

    // Lets `operate` fill in the next editor and then presses the button. The handler holds copies
    // of both, but whatever `operate` itself captures by reference must live until that editor has
    // closed.
    void willType(std::function<void(QDialog&)> operate, const QString& button) {
        user_.willUse<QDialog>([operate, button](QDialog& editor) {
            operate(editor);
            Click(editor, button);
        });
    }

    /// Selects the first row of a list beside an editor, edits it unless told not to, and presses `save`.
    void willSaveFirstRow(const QString& list, const QString& save, bool edit = true) {
        // Captures copies, as the window opens later. `list` must name a GridView with at least
        // one row, which the make step has to provide.
        user_.willUse<QDialog>([=](QDialog& window) {
            auto& grid = Find<GridView>(window, list);
            // Takes row 0 whatever it holds, so the case's own record must be listed first;
            // otherwise another one would be saved and the case would prove nothing about its own.
            grid.setCurrentIndex(grid.model()->index(0, 0));
            Settle();
            if (edit)
                Click(window, "btUpravit");
            Click(window, save);
        });
    }

    // Puts the bytes on disk, since the importers load from a path.
    QString file(const QString& name, const QByteArray& content) {
        WriteFile(path(name), content);
        return path(name);
    }

    // Returns the highest id in the table, so for a statement of several lines just one of its
    // refuellings. The checks inside are EXPECT because ASSERT works only in functions that return
    // void; an id that is not positive stops the test later.
    int importFuelCard(const QByteArray& statement) {
        TFuelCardImporter importer(db_);
        EXPECT_EQ(importer.loadFile(file("card.csv", statement)), std::nullopt);
        importer.importChecked(true, FuelImportSource::FuelCard);
        return scalar("SELECT MAX(id) FROM tankovani");
    }

    // The lines name no vehicle, so the importer gets the car as its default before it loads the
    // file. The kind decides which table the new id is read from.
    int importFinances(FinanceKind kind, const QByteArray& lines) {
        TFinanceCsvImporter importer(db_, kind);
        importer.defaultVehicleId = car;
        EXPECT_EQ(importer.loadFile(file("finances.csv", lines)), std::nullopt);
        importer.importChecked();
        return scalar(kind == FinanceKind::Expenses ? "SELECT MAX(id) FROM vydaje" : "SELECT MAX(id) FROM prijmy");
    }

    // Serves where the call that makes a record gives no id to use; it finds the newest row as
    // long as ids only grow.
    int lastId(const QString& table) { return scalar("SELECT MAX(id) FROM " + table); }

    /// Empties every text column of the tables that may be empty, as an earlier version, an import or another program
    /// leaves them, also the name and description of a stored document. Flags of one character are codes, and some
    /// columns hold figures or what the record cannot be without: a number plate, the currency of a foreign price.
    void emptyTexts(const QStringList& tables) {
        // Written in lower case, like the column names below after toLower(); an entry in another
        // case would not match.
        static const QStringList NotMereTexts{"auta.spz", "auta.spotreba", "tankovani.cena_mena"};
        db::Transaction tx(db_);
        for (const QString& table : tables) {
            // Rows of these tables keep their texts, so the expenses beside a trip go into the
            // save as they were made.
            if (WrittenAnew.contains(table))
                continue;
            // Asks the Firebird catalogue for the text columns that accept null. Both null flags
            // are checked because NOT NULL may be set on the column itself or on its domain.
            // Unquoted names are stored in upper case and padded, hence UPPER, TRIM and toLower().
            const std::vector<QString> texts =
                tx.all("SELECT TRIM(r.rdb$field_name) FROM rdb$relation_fields r "
                       "JOIN rdb$fields f ON f.rdb$field_name = r.rdb$field_source "
                       "WHERE r.rdb$relation_name = UPPER(:table) AND f.rdb$field_type = 37 "
                       "AND r.rdb$null_flag IS NULL AND f.rdb$null_flag IS NULL",
                       {{"table", table}}, [](const db::Row& row) { return row.text(0).toLower(); });
            QStringList emptied;
            for (const QString& column : texts) {
                if (!NotMereTexts.contains(table + '.' + column))
                    emptied << column + " = NULL";
            }
            // A table without such columns is skipped, as an UPDATE with nothing after SET is a
            // syntax error. There is no WHERE, so all rows of the table are emptied.
            if (!emptied.isEmpty())
                tx.execute("UPDATE " + table + " SET " + emptied.join(", "));
        }
        // Without the commit, the transaction that cells() opens next would not see the emptied
        // columns.
        tx.commit();
    }

    // Made while the members are initialised, after the DatabaseTest base and before the
    // constructor's body sets the jurisdiction. The fuel card matters to importFuelCard(), which
    // is told no vehicle: the statements carry 700011, the same number without the hyphen.
    const int car = addVehicle("Octavia", {{"spz", "1AB 2345"}, {"spotreba", "5/7"}, {"palivova_karta", "7000-11"}});
    const int driver = addDriver("Jan", "Novák", {{"narozen", QDate(1980, 3, 14)}});
};

/// A refuelling typed in the editor, which shows its unit price and works out what is left empty.
int TypedRefuelling(SaveUnchanged& test, const std::function<void(QDialog&)>& prices) {
    // Capturing `prices` by reference is enough here, because the editor opens and closes within
    // AddRefuelling below, before this function returns.
    test.willType(
        [&](QDialog& editor) {
            Type(editor, "ledTachometr", "10600");
            prices(editor);
        },
        "btUlozit");
    // An editor left without a stored record gives 0, which the test rejects before it tries to
    // save.
    return AddRefuelling(nullptr, test.db_, test.car).value_or(0);
}

// Has the signature of Case::save, so the cases name it directly. The press must be queued first,
// because the editor is opened inside EditRefuelling.
void SaveRefuelling(SaveUnchanged& test, int id) {
    test.willPress("btUlozit");
    EditRefuelling(nullptr, test.db_, id);
}

// Goes through the page, since the bulk editor works on what is selected in its grid. The id is
// not used: all rows are selected, and cells() compares all of them.
void BulkSaveRefuellings(SaveUnchanged& test, int) {
    Selection selection;
    selection.setVehicle({test.car, "Octavia"});
    TfraTankovani page(test.db_, selection);
    Show(page);
    Find<RecordGrid<TTankovani>>(page, "VSTS").selectAll();
    test.willPress("btUlozit");
    page.editRecord();
}

/// A trip of a whole working day typed in the editor, with what `more` adds.
int TypedTrip(SaveUnchanged& test, int vehicle, const std::function<void(QDialog&)>& more) {
    // `more` comes last, so it works on an editor that already has its times, places and odometer
    // readings (1000 to 1093, a distance of 93), and it may change what follows from them.
    test.willType(
        [&](QDialog& editor) {
            Click(editor, "btCasOdjezdu0800");
            Click(editor, "btCasPrijezdu1600");
            Type(editor, "cboOdkud", "Plzeň");
            Type(editor, "cboKam", "Praha");
            Type(editor, "ledTachoStart", "1000");
            Type(editor, "ledTachoCil", "1093");
            more(editor);
        },
        "btOk");
    return NewTrip(nullptr, test.db_, vehicle).value_or(0);
}

void SaveTrip(SaveUnchanged& test, int id) {
    test.willPress("btOk");
    EditTrip(nullptr, test.db_, id);
}

// Hands over the car's logbook as just read from the database, so even the single trip of its case
// goes through the bulk editor and not through EditTrip.
void BulkSaveTrips(SaveUnchanged& test, int) {
    test.willPress("btOk");
    MultiEditTrips(nullptr, test.db_, test.car, db::Read(test.db_, LoadLogbook, test.car, false));
}

// The editor that opens is left to `fields` alone: nothing is filled in beforehand, so a case
// types everything that its expense needs.
int TypedExpense(SaveUnchanged& test, const std::function<void(QDialog&)>& fields) {
    test.willType(fields, "btOk");
    return FinanceCommands(nullptr, test.db_, FinanceKind::Expenses).create(test.car).value_or(0);
}

void SaveExpense(SaveUnchanged& test, int id) {
    test.willPress("btOk");
    FinanceCommands(nullptr, test.db_, FinanceKind::Expenses).edit(id);
}

void SaveIncome(SaveUnchanged& test, int id) {
    test.willPress("btOk");
    FinanceCommands(nullptr, test.db_, FinanceKind::Incomes).edit(id);
}

// For editors built directly around a loaded record. Only Editor is named by the caller; the
// context goes between the parent and the record, so passing test.db_ and selection gives
// Editor(nullptr, db_, selection, record).
template <typename Editor, typename Record, typename... Context>
void SaveInEditor(SaveUnchanged& test, const std::optional<Record>& record, Context&... context) {
    test.willPress("btOk");
    // value() throws when the record was not found, which fails the test instead of opening an
    // editor on nothing.
    Editor editor(nullptr, context..., record.value());
    RunModal(editor);
}

const QStringList Refuellings{"tankovani"};
// A trip is compared together with its expenses and documents, so one that a save dropped or
// doubled shows up as a missing or an extra row.
const QStringList Trips{"jizdy", "jizdy_vydaje", "doklady_jizdy"};

// Entries follow the order of Case, and trailing lists may be left out. A case that needs only
// `released`, like the trip from a reconstruction batch, gives an empty `filled` before it.
// AllCases() adds a second form of each entry with its texts emptied, so a new case has to pass in
// both.
const Case Cases[] = {
    {"RefuellingTypedAtHome", Refuellings,
     [](SaveUnchanged& test) {
         // The unit price does not come out even: 1234.56 / 33.33 is about 37.0405. Multiplied
         // back from 37.041 the total would be 1234.58, and from 37.04 it would be 1234.54, so a
         // save that works out the total again is caught.
         return TypedRefuelling(test, [](QDialog& editor) {
             Type(editor, "ledLitru", "33.33");
             Type(editor, "ledCena", "1234.56");
         });
     },
     SaveRefuelling},
    {"RefuellingImportedInGallons", Refuellings,
     [](SaveUnchanged& test) {
         // Set before the import and put back only by the destructor, so the editor that saves the
         // 41,37 litres also runs under this unit.
         UseConsumptionUnit(ConsumptionUnit::MpgUk);
         return test.importFuelCard("Datum;Karta;Litry;Celkem\n"
                                    "1.2.2026;700011;41,37;1611,49\n");
     },
     SaveRefuelling},
    {"RefuellingTypedAtHomeWithAFixedNet", Refuellings,
     [](SaveUnchanged& test) {
         // The net price is typed as a payer; the test sets its own choice of payer afterwards,
         // before the save.
         settings::VatPayer.set(true);
         return TypedRefuelling(test, [](QDialog& editor) {
             // 41.7 × 38.9 is exactly 1622.13, but the net is not what 21 % gives: 1622.13 / 1.21
             // is 1340.60. A save that worked out the net again would replace the 1340.01.
             Type(editor, "ledLitru", "41.7");
             Type(editor, "ledCenaZaLitr", "38.9");
             Type(editor, "ledCena", "1622.13");
             Type(editor, "ledCenaBezDph", "1340.01");
         });
     },
     SaveRefuelling},
    {"RefuellingTypedAbroad", Refuellings,
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         return TypedRefuelling(test, [](QDialog& editor) {
             // At the rate typed below, 50.37 comes to 1265.54625, a product that does not end at
             // hundredths.
             Click(editor, "cbCiziMena");
             Type(editor, "ledKurz", "25.125");
             Type(editor, "ledLitru", "30");
             Type(editor, "ledCena", "50.37");
         });
     },
     SaveRefuelling},
    {"RefuellingImportedAbroad", Refuellings,
     [](SaveUnchanged& test) {
         // The statement gives no exchange rate. 1913,47 / 30000 is about 0.06378, and rounded to
         // 0.064 it would turn the 30000 into 1920.
         const int id = test.importFuelCard("Datum;Karta;Litry;Celkem;Cizí částka;Měna\n"
                                            "1.2.2026;700011;48,2;1913,47;30000;HUF\n");
         // Adds a stored document, so that the save has its content, name and description to keep.
         // It has no WHERE, as the imported row is the only one.
         test.execute("UPDATE tankovani SET dokument2 = 'receipt', dokument2_nazev = 'receipt.pdf', "
                      "dokument2_popis = 'Účtenka'");
         return id;
     },
     SaveRefuelling},
    {"RefuellingImportedAbroadByAVatPayer", Refuellings,
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         // 1252,81 / 49,73 is about 25.19224. With the rate cut to 25.192 the total would come
         // back as 1252.80, a hundredth less.
         return test.importFuelCard("Datum;Karta;Litry;Celkem;Cizí částka;Měna\n"
                                    "1.2.2026;700011;33,7;1252,81;49,73;EUR\n");
     },
     SaveRefuelling},
    {"RefuellingImportedAtHomeByAVatPayer", Refuellings,
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         // The net agrees with 21 %, as 1444,37 / 1.21 rounds to 1193.69, but the statement names
         // no rate.
         return test.importFuelCard("Datum;Karta;Litry;Celkem;Bez DPH\n"
                                    "1.2.2026;700011;37,13;1444,37;1193,69\n");
     },
     SaveRefuelling},
    {"RefuellingsImportedAndBulkEdited", Refuellings,
     [](SaveUnchanged& test) {
         // The rows leave different columns empty: the first has only a home total, the second a
         // foreign price without a rate, the third a foreign price and a rate without a total. A
         // bulk save that spread one row's values over the others, or filled the gaps, would show.
         return test.importFuelCard("Datum;Karta;Litry;Celkem;Bez DPH;Cizí částka;Měna;Kurz\n"
                                    "1.2.2026;700011;37,13;1444,37;;;;\n"
                                    "2.2.2026;700011;48,2;1913,47;;30000;HUF;\n"
                                    "3.2.2026;700011;30;;;50,37;EUR;25,125\n");
     },
     BulkSaveRefuellings},

    {"TripTypedWithACzechAllowance", Trips,
     [](SaveUnchanged& test) {
         return TypedTrip(test, test.car, [&](QDialog& editor) {
             Type(editor, "ledBezplatnaJidla", "1");
             // Queued from inside the trip editor's handler, because the click on
             // btnVedlejsiVydaje opens this list while the trip editor is still open.
             test.user_.willUse<QDialog>([](QDialog& list) {
                 Click(list, "btPridat");
                 Type(list, "ledPopis", "Parking");
                 Type(list, "ledCastka", "35.5");
                 Click(list, "btOk");
             });
             Click(editor, "btnVedlejsiVydaje");
         });
     },
     SaveTrip},
    {"TripTypedWithASlovakAllowanceAndFreeMeals", Trips,
     [](SaveUnchanged& test) {
         // Replaces the CZ of the constructor before the editor opens, and stays in force for the
         // save.
         settings::TaxJurisdiction.set("SK");
         return TypedTrip(test, test.addVehicle("Leased", {{"majitel", 3}}), [&](QDialog& editor) {
             Choose(editor, "cboTypNahrady", "Company vehicle");
             test.user_.willUse<QDialog>([](QDialog& meals) {
                 Find<QSpinBox>(meals, "seSnidane").setValue(1);
                 Find<QSpinBox>(meals, "seObedy").setValue(1);
                 Click(meals, "btOk");
             });
             Click(editor, "btnBezplatnaJidla");
         });
     },
     SaveTrip},
    {"TripWhosePerDiemWasRecalculated", Trips,
     [](SaveUnchanged& test) {
         return TypedTrip(test, test.car, [](QDialog& editor) {
             // The button is clicked after the 100 is typed, so the recalculation meets an amount
             // entered by hand.
             Type(editor, "ledStravne", "100");
             Click(editor, "btnPrepocitatNahrady");
         });
     },
     SaveTrip},
    {"TripStoredBeforeNewRatesCameOut", Trips,
     [](SaveUnchanged& test) {
         // The trip has to be stored before the rates file below exists. The new rates raise each
         // band by 33.33 and the car rate by 1.111, so a save that took them up would change the
         // stored allowances.
         const int id = TypedTrip(test, test.car, [](QDialog& editor) { Type(editor, "ledBezplatnaJidla", "1"); });
         TSazbyNahrad rates = DefaultRatesCZ();
         rates.validFrom = {2026, 1, 1};
         rates.carRate += 1.111;
         rates.petrol95Price += 2.222;
         for (TPasmoStravneho& band : rates.bands)
             band.amount += 33.33;
         EXPECT_TRUE(SaveRatesFile(RatesDirectory(test.db_), rates));
         return id;
     },
     SaveTrip},
    {"TripWrittenByAReconstructionBatch",
     Trips,
     [](SaveUnchanged& test) {
         // 7:43 and 9:11 lie on no quarter of an hour, so an editor that rounded the times would
         // be noticed.
         TReconTripPreview trip{.departure = WallTime({2026, 3, 2}, {7, 43}),
                                .arrival = WallTime({2026, 3, 2}, {9, 11}),
                                .odoStart = 1200,
                                .odoEnd = 1287,
                                .fromPlace = "Brno",
                                .toPlace = "Jihlava",
                                .purpose = "Zákazník",
                                .driverId = test.driver};
         // Writes a batch of one trip. Saving that trip takes it out of the batch, which is why
         // jizdy.davka_id may become null in this case.
         db::Write(test.db_, SaveBatch, test.car, std::vector{trip});
         return test.lastId("jizdy");
     },
     SaveTrip,
     {},
     {"jizdy.davka_id"}},
    {"TripsBulkEdited", Trips, [](SaveUnchanged& test) { return TypedTrip(test, test.car, [](QDialog&) {}); },
     BulkSaveTrips},

    {"ExpenseTypedWithAFixedNet",
     {"vydaje"},
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         return TypedExpense(test, [](QDialog& editor) {
             // At 21 % the net of 1000 would be 826.45, so the 830.01 typed next survives only if
             // the save does not work it out again.
             Type(editor, "ledCena", "1000");
             Type(editor, "ledCenaBezDph", "830.01");
         });
     },
     SaveExpense},
    {"ExpenseSeries",
     {"vydaje"},
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         // The expense repeats until the date given below. cells() reads the whole table, so the
         // other expenses of the series are compared as well as the one whose id is returned.
         return TypedExpense(test, [](QDialog& editor) {
             Type(editor, "ledCena", "1234.57");
             Type(editor, "moPopis", "Leasing");
             Click(editor, "cbOpakovanyVydaj");
             Find<DateField>(editor, "dtpOpakovatDo").setValue({2026, 8, 15});
         });
     },
     [](SaveUnchanged& test, int id) {
         // Queued before the editor opens, as the question comes up during the save.
         test.user_.willAnswer(1); // the whole series
         SaveExpense(test, id);
         // Drops the question about the series, which the test would otherwise count as an
         // unexpected message.
         test.user_.takeMessages();
     }},
    {"ExpenseImportedFromAFinanceFile",
     {"vydaje"},
     [](SaveUnchanged& test) {
         settings::VatPayer.set(true);
         // 275,48 is 333,33 / 1.21 rounded to hundredths, so amount, base and rate agree.
         const int id = test.importFinances(FinanceKind::Expenses, "Datum;Popis;Částka;Základ;Sazba\n"
                                                                   "3.2.2026;Mytí;333,33;275,48;21\n");
         test.execute(
             "UPDATE vydaje SET dokument1 = 'invoice', dokument1_nazev = 'invoice.pdf', dokument1_popis = 'Faktura'");
         return id;
     },
     SaveExpense,
     {"vydaje.zivotnost", "vydaje.zivotnost_jednotky"}},
    {"IncomeTyped",
     {"prijmy"},
     [](SaveUnchanged& test) {
         test.willType([](QDialog& editor) { Type(editor, "ledCena", "2400.5"); }, "btOk");
         return FinanceCommands(nullptr, test.db_, FinanceKind::Incomes).create(test.car).value_or(0);
     },
     SaveIncome},
    {"IncomeImportedFromAFinanceFile",
     {"prijmy"},
     [](SaveUnchanged& test) {
         return test.importFinances(FinanceKind::Incomes, "Datum;Popis;Částka\n"
                                                          "3.2.2026;Pronájem;1999,99\n");
     },
     SaveIncome},

    // An interval and an inspection as their editors store them: a repeating date that has passed moves on by its
    // interval whenever it is saved.
    {"MaintenanceInterval",
     {"udrzba"},
     [](SaveUnchanged& test) {
         // The date must still lie ahead when the test runs. Once it has passed, the save moves it
         // on by the 12 months, to 3 February 2028, and the case reports a change.
         return test.addRow("udrzba", {{"aid", test.car},
                                       {"tachometr", 45'123},
                                       {"datum", QDate(2027, 2, 3)},
                                       {"hlidat", 2},
                                       {"opakovat", 1},
                                       {"opakovat_km", 15'000},
                                       {"opakovat_mesice", 12},
                                       {"popis", "Olej"}});
     },
     [](SaveUnchanged& test, int id) {
         SaveInEditor<TfmUdrzbaEdit>(test, db::Read(test.db_, LoadInterval, id), test.db_);
     }},
    {"Inspection",
     {"prohlidky"},
     [](SaveUnchanged& test) {
         return test.addRow("prohlidky", {{"aid", test.car},
                                          {"tachometr", 44'321},
                                          {"datum", QDate(2027, 1, 20)},
                                          {"opakovat_mesice", 24},
                                          {"popis", "STK"},
                                          {"statistiky", 1}});
     },
     [](SaveUnchanged& test, int id) {
         SaveInEditor<TfmProhlidkyEdit>(test, db::Read(test.db_, LoadInspection, id), test.db_);
     }},
    {"Repair",
     {"opravy", "vydaje"},
     [](SaveUnchanged& test) {
         // Made first, because the repair refers to it by `vid`. Both tables are compared, so a
         // change that saving the repair makes to its expense is seen too.
         const int expense = test.addExpense(test.car, {2026, 2, 10}, 4321.09);
         return test.addRow("opravy",
                            {{"aid", test.car}, {"vid", expense}, {"datum", QDate(2026, 2, 10)}, {"popis", "Brzdy"}});
     },
     [](SaveUnchanged& test, int id) {
         // The editor wants a selection beside the database. It is passed by reference and lives
         // until SaveInEditor returns, which is after the editor has closed.
         Selection selection;
         selection.setVehicle({test.car, "Octavia"});
         SaveInEditor<TfmOprLekEdit>(test, db::Read(test.db_, LoadRepairOrKit, MaintenanceMode::Repairs, id), test.db_,
                                     selection);
     }},
    {"FirstAidKit",
     {"lekarnicky"},
     [](SaveUnchanged& test) {
         return test.addRow("lekarnicky", {{"aid", test.car}, {"datum", QDate(2027, 9, 30)}, {"popis", "Nová"}});
     },
     [](SaveUnchanged& test, int id) {
         // Uses the same editor as a repair; here the record is loaded in the mode for kits.
         Selection selection;
         selection.setVehicle({test.car, "Octavia"});
         SaveInEditor<TfmOprLekEdit>(test, db::Read(test.db_, LoadRepairOrKit, MaintenanceMode::Kits, id), test.db_,
                                     selection);
     }},
    {"TyreChange",
     {"pneu"},
     [](SaveUnchanged& test) {
         return test.addRow("pneu", {{"aid", test.car},
                                     {"datum", QDate(2025, 11, 1)},
                                     {"tachometr", 9'507},
                                     {"typ_pneu", 2},
                                     {"poznamka", "Zimní"}});
     },
     [](SaveUnchanged& test, int) {
         // The window opens for the vehicle and not for one record, so the id is not used and the
         // case's only row is picked by its place.
         test.willSaveFirstRow("lvPneu", "btUlozit");
         ManageTyreChanges(nullptr, test.db_, test.car);
     }},
    {"OdometerExchange",
     {"vymena_tacho"},
     [](SaveUnchanged& test) {
         return test.addExchange(test.car, {2025, 2, 1}, 9'000, 100);
     },
     [](SaveUnchanged& test, int) {
         test.willSaveFirstRow("lvVymeny", "btUlozit");
         ManageOdometerExchanges(nullptr, test.db_, test.car);
     }},

    {"Vehicle",
     {"auta"},
     [](SaveUnchanged& test) {
         // Fills in the fixture's Octavia instead of adding a vehicle, so it is the only row of
         // the list. The consumption has decimal commas, and a save that wrote it back with points
         // would be reported.
         test.execute("UPDATE auta SET vyrobeno = 2019, koupeno = '2020-05-04', cena = 456789, nadrz = 55, "
                      "rezerva = 7.5, tachometr = 12345, zimni_priplatek = 0.35, spotreba = '5,4/7,1', "
                      "vin = 'TMBJJ7NE8J0123456', dokument1 = 'scan', dokument1_nazev = 'tp.pdf', "
                      "dokument1_popis = 'TP' WHERE id = " +
                      QString::number(test.car));
         return test.car;
     },
     [](SaveUnchanged& test, int) {
         test.willSaveFirstRow("lvVozidla", "btUlozit");
         ManageVehicles(nullptr, test.db_);
     }},
    {"VehicleWithoutFigures",
     {"auta"},
     [](SaveUnchanged& test) {
         // Listed first, before the Octavia.
         return test.addVehicle("Fabia", {{"nadrz", {}}, {"tachometr", 0}});
     },
     [](SaveUnchanged& test, int) {
         // Only auta.spotreba may be filled in this case, so an empty `nadrz` that came back as 0
         // would count as a change.
         test.willSaveFirstRow("lvVozidla", "btUlozit");
         ManageVehicles(nullptr, test.db_);
     },
     {"auta.spotreba"}},
    {"DriverWithABirthDate",
     {"ridici", "ridici_ridicaky"},
     [](SaveUnchanged& test) {
         test.execute("UPDATE ridici SET poznamka = 'Řidič' WHERE id = " + QString::number(test.driver));
         // The group must exist before the driver can be linked to it. The link's table is written
         // anew by a save, so its row is compared by position and not by id.
         const int group = test.addRow("ridicaky", {{"skupina", "B"}, {"popis", "Osobní automobily"}});
         test.addRow("ridici_ridicaky", {{"ridic_id", test.driver}, {"ridicak_id", group}});
         return test.driver;
     },
     [](SaveUnchanged& test, int id) {
         test.willPress("btOk");
         EditDriver(nullptr, test.db_, id);
     }},
    {"Contact",
     {"kontakty"},
     [](SaveUnchanged& test) {
         // The time of adding has seconds, so an editor that kept only the date or the minutes
         // would show in the comparison.
         return test.addRow("kontakty", {{"jmeno", "Eva"},
                                         {"prijmeni", "Dvořáková"},
                                         {"titul", "Ing."},
                                         {"telefon_mobilni", "+420 601 234 567"},
                                         {"email_prace", "eva@example.cz"},
                                         {"adresa_mesto", "Brno"},
                                         {"pridan_dne", WallTime({2025, 4, 3}, {10, 11, 12})}});
     },
     [](SaveUnchanged& test, int id) {
         test.willPress("btOk");
         EditContact(nullptr, test.db_, id);
     },
     {}},
    {"Company",
     {"firmy"},
     [](SaveUnchanged& test) {
         return test.addRow("firmy", {{"nazev", "Stavby Dvořák s.r.o."},
                                      {"telefon", "+420 541 000 111"},
                                      {"adresa_mesto", "Brno"},
                                      {"adresa_psc", "602 00"},
                                      {"pridana_dne", WallTime({2025, 4, 3}, {10, 11, 12})}});
     },
     [](SaveUnchanged& test, int id) {
         test.willPress("btOk");
         EditCompany(nullptr, test.db_, id);
     },
     {}},
    {"Note",
     {"poznamky"},
     [](SaveUnchanged& test) {
         return test.addRow("poznamky", {{"aid", test.car},
                                         {"datum", QDate(2026, 3, 1)},
                                         {"poznamka", "Koupit dálniční známku"},
                                         {"termin", QDate(2026, 7, 1)},
                                         {"priorita", 1},
                                         {"pro_ucetni", 1}});
     },
     [](SaveUnchanged& test, int) {
         // Save stays disabled until something changes, so the window is closed.
         test.willSaveFirstRow("vstPoznamky", "btZavrit", false);
         ManageNotes(nullptr, test.db_, test.car);
     }},
};

/// VAT columns as a payer's editor, an import or an earlier version may have left them.
struct StoredSplit {
    // Ends the name of two cases, after "RefuellingStoredWith" and "ExpenseStoredWith".
    const char* name;
    double gross;
    // Not a double, so that {} can leave the column null.
    db::Value net;
    db::Value rate;
    /// What a payer's editor shows in the empty columns.
    QString shownNet = {};
    // Like the net above, written just as the cell reads, because changes() compares texts.
    QString shownRate = {};
};

// The full split is exact: 1210 / 1.21 = 1000. The fixed net is a hundredth above the 915.31 that
// 1107.52 / 1.21 gives, so working it out again would show. Where the net is empty, a payer sees
// 121 / 1.21 = 100.00.
const StoredSplit StoredSplits[] = {
    {"AFullSplit", 1210, 1000, 21},
    {"AFixedNet", 1107.52, 915.32, 21},
    {"ARateWithoutANet", 121, {}, 21, "100.00"},
    {"NeitherNetNorRate", 121, {}, {}, "100.00", "21"},
};

// Lists only the columns that the split leaves empty. For a split with both values the map stays
// empty, and a payer's save is held to the same rule as a non-payer's.
std::map<QString, QString> ShownToPayer(const QString& table, const StoredSplit& split) {
    std::map<QString, QString> shown;
    if (!split.shownNet.isEmpty())
        shown[table + ".cena_bez_dph"] = split.shownNet;
    if (!split.shownRate.isEmpty())
        shown[table + ".sazba_dph"] = split.shownRate;
    return shown;
}

// Gathers the table above, a second form of each of its cases without texts, and a refuelling and
// an expense for each stored split.
std::vector<Case> AllCases() {
    std::vector<Case> cases(std::begin(Cases), std::end(Cases));
    // An editor shows an empty text as empty, and saving it unchanged leaves it as it was.
    for (const Case& stored : Cases) {
        // The copy keeps the save step and the permitted differences; only the name and the make
        // step are replaced.
        Case emptied = stored;
        emptied.name += "WithoutTexts";
        // Holds its own copies of the make step and the tables, as it runs long after this loop.
        // The texts are emptied before the test takes its first reading, so null is the state that
        // the save must keep.
        emptied.make = [make = stored.make, tables = stored.tables](SaveUnchanged& test) {
            const int id = make(test);
            test.emptyTexts(tables);
            return id;
        };
        cases.push_back(std::move(emptied));
    }
    for (const StoredSplit& split : StoredSplits) {
        cases.push_back({std::string("RefuellingStoredWith") + split.name,
                         Refuellings,
                         [split](SaveUnchanged& test) {
                             constexpr double Litres = 30.25;
                             // The unit price is rounded to three decimals: 1107.52 / 30.25 is
                             // about 36.61223 and is stored as 36.612, while 1210 / 30.25 is
                             // exactly 40.
                             return test.addRefuelling(test.car, {2026, 2, 1}, 10'600, Litres,
                                                       {{"celkova_cena", split.gross},
                                                        {"cena_za_l", std::round(split.gross / Litres * 1000) / 1000},
                                                        {"cena_bez_dph", split.net},
                                                        {"sazba_dph", split.rate}});
                         },
                         SaveRefuelling,
                         {},
                         {},
                         ShownToPayer("tankovani", split)});
        cases.push_back({std::string("ExpenseStoredWith") + split.name,
                         {"vydaje"},
                         [split](SaveUnchanged& test) {
                             // Goes straight into the table, so the VAT columns hold just what the
                             // split says, without an editor or importer to complete them.
                             return test.addExpense(test.car, {2026, 2, 3}, split.gross,
                                                    {{"cena_bez_dph", split.net}, {"sazba_dph", split.rate}});
                         },
                         SaveExpense,
                         {"vydaje.zivotnost", "vydaje.zivotnost_jednotky"},
                         {},
                         ShownToPayer("vydaje", split)});
    }
    return cases;
}

TEST_P(SaveUnchanged, KeepsEveryColumn) {
    const int id = testCase().make(*this);
    // Stops here when nothing was made, as there would be no record to open.
    ASSERT_GT(id, 0);
    // Taking the messages also clears them, so the check after the save sees only what the save
    // itself reported.
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    const auto before = cells(testCase().tables);
    // Whoever stored the record, the user who opens it now may or may not be a payer.
    settings::VatPayer.set(payer());
    // The first reading is complete by now, and the second follows only when the editor has
    // closed.
    testCase().save(*this, id);
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_THAT(changes(before, cells(testCase().tables)), testing::IsEmpty());
}

// Used by googletest when it prints the parameter of a failed test. It is found through the
// namespace of Case, a template argument of the tuple; without it the case would be printed as raw
// bytes.
void PrintTo(const Run& run, std::ostream* out) {
    *out << std::get<0>(run).name << (std::get<1>(run) ? " as payer" : " as non-payer");
}

// Combines each case with false and true, which gives names such as TripsBulkEditedAsNonPayer and
// TripsBulkEditedAsPayer. The suffix keeps the two runs of a case apart, since googletest does not
// accept the same name twice.
INSTANTIATE_TEST_SUITE_P(Editors, SaveUnchanged, testing::Combine(testing::ValuesIn(AllCases()), testing::Bool()),
                         [](const testing::TestParamInfo<Run>& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "AsPayer" : "AsNonPayer");
                         });

} // namespace
} // namespace karvon::test
