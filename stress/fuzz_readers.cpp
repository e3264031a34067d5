// The entry points for libFuzzer. The environment variable KARVON_FUZZ_READER names the reader that gets the input.

#include "finances/finance_importer.h"
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/text_format.h"
#include "foundation/common/urls.h"
#include "foundation/db/schema.h"
#include "maintenance/maintenance_template.h"
#include "refuelling/fuel_card_importer.h"
#include "shell/support/support_message.h"
#include "shell/support/update_check.h"
#include "support/web_server.h"
#include "trips/rates/compensation.h"
#include "trips/rates/rate_form.h"
#include "trips/rates/rate_json.h"
#include "trips/rates/rate_saving.h"
#include "trips/rates/rate_update.h"
#include "trips/routing/route_lookup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

namespace karvon {
namespace {

/// A program with a new database that holds one vehicle.
struct Program {
    // The order matters: FIREBIRD_LOCK and the data folder are set before create(), so that
    // Firebird keeps its lock files in this temporary folder and not in one shared with other
    // processes. The tables must exist before they are filled. The vehicle is a precondition of
    // the readers: FuzzFuelCardRows takes vehicles().front() and FuzzTemplates calls value() on
    // the id it selects from "auta".
    Program() {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder.filePath("locks")));
        SetDataDir(folder.path());
        db.create();
        db::VytvorTabulky(db);
        db::NaplnTabulky(db);
        db::Write(db, [](db::Transaction& tx) { tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}}); });
    }

    // Reuses one file name, and WriteOnly cuts off the old content, so a returned path holds this
    // input only until the next call. The file closes as the function returns, which flushes it
    // before an importer opens it. A short write throws, as a reader would otherwise be tested on
    // a part of the input.
    QString fileWith(const QByteArray& content) const {
        QFile file(folder.filePath("input"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw FileError(file.fileName(), file.errorString());
        return file.fileName();
    }

    // Must stay declared before db: the initializer of db needs the folder's path, and destruction
    // in reverse order drops the connection before the folder is removed.
    QTemporaryDir folder;
    db::Connection db{folder.filePath(db::DatabaseFileName)};
};

/// The encoding that a user might pick for the file; mostly automatic detection.
TextEncoding EncodingFor(const QByteArray& input) {
    // Remainders 0 to 5 give the value 0, and 6 to 10 give 1 to 5: an input of 17 bytes gives 1,
    // one of 21 bytes gives 5. Taking the choice from the length lets a saved input repeat its run
    // exactly.
    return static_cast<TextEncoding>(input.size() % 11 < 6 ? 0 : input.size() % 11 - 5);
}

void FuzzCsvSplitter(Program&, const QByteArray& input) {
    const CsvRecords records = SplitCsvLines(DecodeText(input, EncodingFor(input)).text);
    // Zero is accepted; only a negative line number breaks the rule that is checked here.
    if (records.openQuoteLine < 0)
        throw Error("A quote opens before the first line");
    // The delimiter is detected once from all the lines and then used for each, so a single odd
    // line cannot switch it halfway.
    const QChar delimiter = DetectDelimiter(records.lines);
    for (const QString& line : records.lines)
        for (const QString& field : SplitCsvFields(line, delimiter))
            std::ignore = ParseImportDate(field);
}

/// Every table an import writes rows to, emptied after each input so that the database stays small.
void ForgetImportedRows(Program& program) {
    // Clears the tables of both importers in one write, so FuzzImport need not know which of them
    // ran. Table names cannot be bound as SQL parameters, hence the formatted text.
    db::Write(program.db, [](db::Transaction& tx) {
        for (const char* table : {"tankovani", "vydaje", "prijmy"})
            tx.execute(QString("DELETE FROM %1").arg(table));
    });
}

// Takes the input through load, tick, import and clean-up. The import step is a callback because
// the two importers take different arguments for it.
template <class Importer, class Import>
void FuzzImport(Program& program, Importer& importer, const QByteArray& input, Import import) {
    // A result that counts as true ends the run here, before any row is ticked or written, so
    // there is nothing to clean up.
    if (importer.loadFile(program.fileWith(input), EncodingFor(input)))
        return;
    for (int index = 0; index < importer.rowCount(); ++index)
        importer.setChecked(index, true);
    // A row that passed the checks must also fit the database.
    import();
    ForgetImportedRows(program);
}

void FuzzFuelCardRows(Program& program, const QByteArray& input) {
    TFuelCardImporter importer(program.db);
    FuzzImport(program, importer, input, [&] {
        // Without rows there is nothing to assign. front() relies on the vehicle that Program
        // inserted.
        if (importer.rowCount() > 0)
            importer.assignVehicleToUnmatched(importer.vehicles().front().id);
        std::ignore = importer.hasForeignRows();
        // The length picks both options independently: 6 bytes give true with PlainCsv, 4 give
        // true with FuelCard, 9 give false with PlainCsv and 7 give false with FuelCard.
        importer.importChecked(input.size() % 2 == 0,
                               input.size() % 3 == 0 ? FuelImportSource::PlainCsv : FuelImportSource::FuelCard);
    });
}

void FuzzFinanceRows(Program& program, const QByteArray& input) {
    // The same input is imported as both kinds, each with a new importer. FuzzImport empties the
    // tables in between, so the second pass does not meet rows of the first.
    for (const FinanceKind kind : {FinanceKind::Expenses, FinanceKind::Incomes}) {
        TFinanceCsvImporter importer(program.db, kind);
        FuzzImport(program, importer, input, [&] { importer.importChecked(); });
    }
}

void FuzzIni(Program&, const QByteArray& input) {
    // Compares the first written form with the second, not with the input: parsing may drop or
    // tidy things once, but what was written must come back byte for byte.
    const QByteArray written = IniFile::parse(input).serialize();
    if (IniFile::parse(written).serialize() != written)
        throw Error("Saving the settings a second time changes them");
}

void FuzzRates(Program& program, const QByteArray& input) {
    // The result is not used; the call only has to survive arbitrary bytes.
    ParseRateScope(input);
    const RatesReading reading = ReadRates(input);
    // Refusing the input is a valid outcome. The checks below apply only to rates that ReadRates
    // accepted.
    if (!reading.rates)
        return;
    // CheckRates yields a problem or nothing, so a value here means that ReadRates let through
    // what the checks refuse.
    if (const auto problem = CheckRates(*reading.rates))
        throw Error("A rate file that its checks refuse was accepted: " + problem->message);
    const QByteArray written = SerializeRates(*reading.rates);
    if (!ReadRates(written).rates)
        throw Error("Rates that were read cannot be read again once written: " + ReadRates(written).fault);
    // The trip lasts 54 hours over three calendar days: 16 hours on the first, a full second day
    // and 14 hours on the last. Accepted rates thus meet partial and whole days as well as a
    // distance and a free meal.
    CalcTripCompensation(*reading.rates, {.type = CompensationType::PerDiemPrivateVehicle,
                                          .departure = WallTime({2026, 3, 1}, {8, 0}),
                                          .arrival = WallTime({2026, 3, 3}, {14, 0}),
                                          .distance = 300,
                                          .freeMeals = 1});
    // Gets the raw input, not the rewritten form, so the import has to cope with the bytes as they
    // came.
    std::ignore = ImportRates(program.folder.filePath("rates"), input);
}

void FuzzPatterns(Program&, const QByteArray& input) {
    // The input is the pattern and the arguments stay fixed. They include a character outside the
    // basic plane, which takes two QChars, a double of 301 digits and the smallest qint64, whose
    // absolute value does not fit the type.
    FormatText(QString::fromUtf8(input), "text 🚗", -42, 1234.5, 1e300, std::numeric_limits<qint64>::min());
}

void FuzzTemplates(Program& program, const QByteArray& input) {
    const std::optional<std::vector<MaintenanceInterval>> intervals = ParseTemplate(input);
    if (!intervals)
        return;
    // value() throws if the written template cannot be parsed at all, so that is reported as well
    // as a differing count.
    if (ParseTemplate(SerializeTemplate(*intervals)).value().size() != intervals->size())
        throw Error("A template loses intervals when it is written again");
    // A problem found by the checks ends the run, since such intervals are not meant to reach the
    // database.
    if (CheckTemplate(*intervals))
        return;
    // What the checks let through must also fit the database.
    db::Transaction tx(program.db);
    ApplyTemplate(tx, tx.scalar<int>("SELECT id FROM auta").value(), *intervals, {{2019, 6, 10}, 20000});
}

/// Serves the input to whatever the program asks, with "$SERVER" standing for the server's own address. A reply in
/// two parts, split by a line "===", gives the first to the first request and the second to the later ones. One
/// server serves every input, as a fresh one each time would soon find no free port.
struct WebReplies {
    // All the work is done in the constructor: the server and the settings outlast the object. It
    // must run before the reader makes its first request.
    explicit WebReplies(const QByteArray& input) {
        static test::WebServer server;
        const QByteArray body = QByteArray(input).replace("$SERVER", server.url().toUtf8());
        // The separator is five bytes long, hence split + 5: in "A\n===\nB" it starts at 1 and the
        // second part at 6. Without a separator, every request gets the whole body.
        const qsizetype split = body.indexOf("\n===\n");
        const QByteArray first = split < 0 ? body : body.left(split);
        const QByteArray later = split < 0 ? body : body.mid(split + 5);
        // Lengths divisible by 8 turn both replies into errors with status 400, so the error paths
        // get input too.
        const int status = input.size() % 8 == 0 ? 400 : 200;
        // The lambda owns copies of the bodies and its own counter. Each input installs a new
        // lambda, so counting starts again from the first reply.
        server.answerWith([=, requests = 0](const test::WebServer::Request&) mutable {
            return test::WebServer::Response{.body = requests++ == 0 ? first : later, .status = status};
        });
        // All three services lead to the local server, so the requests built from these settings
        // stay on this machine.
        for (const auto& service : {settings::ProductSite, settings::RoutingService, settings::RatesService})
            service.set(server.url());
        settings::RoutingToken.set("token");
    }
};

void FuzzUpdateManifest(Program&, const QByteArray& input) {
    WebReplies replies(input);
    const TAktualizaceInfo update = CheckForUpdate();
    // An empty address is allowed and means that nothing is offered.
    if (!update.downloadUrl.isEmpty() && !IsWebUrl(update.downloadUrl))
        throw Error("An update offers an address that is no web page: " + update.downloadUrl);
}

void FuzzSupportReply(Program&, const QByteArray& input) {
    WebReplies replies(input);
    SendSupportMessage({"a@b.cz", "Subject", "Text"});
}

void FuzzRoutingReply(Program& program, const QByteArray& input) {
    WebReplies replies(input);
    // The error is turned into text whatever the reply led to, so each outcome also passes through
    // RouteErrorText.
    RouteErrorText(LookupRoute(program.db, "Praha", "Brno").error);
    RouteErrorText(LookupRouteVia(program.db, "Ostrava", "Olomouc", "Zlín").error);
    // A route left in the cache could answer the next input's lookup in place of the server.
    db::Write(program.db, [](db::Transaction& tx) { tx.execute("DELETE FROM trasy_cache"); });
}

void FuzzRatesUpdateReply(Program& program, const QByteArray& input) {
    WebReplies replies(input);
    RatesUpdate update;
    QEventLoop wait;
    // The answer comes through a callback, so the local loop keeps events running until the
    // callback has stored it and calls quit().
    CheckRatesManifest(Jurisdiction::CZ, {2026, 1, 1}, &wait, [&](const RatesUpdate& answer) {
        update = answer;
        wait.quit();
    });
    wait.exec();
    if (!update.url.isEmpty() && !IsWebUrl(update.url))
        throw Error("A rate update offers an address that is no web page: " + update.url);
    if (update.state != RatesUpdate::State::Available || !update.isRatesFile())
        return;
    // This request gets the second part of the input, as the manifest took the first. With
    // "$SERVER" in its address, a manifest can lead back to the same server.
    const RatesDownload download = DownloadRates(update.url);
    if (download.error.isEmpty())
        std::ignore = ImportRates(program.folder.filePath("rates"), download.content);
}

using Reader = void (*)(Program&, const QByteArray&);

// The keys are the values that KARVON_FUZZ_READER accepts.
const std::map<QString, Reader> Readers{
    {"csv", FuzzCsvSplitter},
    {"fuel_card", FuzzFuelCardRows},
    {"finances", FuzzFinanceRows},
    {"ini", FuzzIni},
    {"patterns", FuzzPatterns},
    {"rates", FuzzRates},
    {"templates", FuzzTemplates},
    {"update", FuzzUpdateManifest},
    {"support", FuzzSupportReply},
    {"routing", FuzzRoutingReply},
    {"rates_update", FuzzRatesUpdateReply},
};

} // namespace
} // namespace karvon

// libFuzzer calls this once before the first input. The application object is left alive on
// purpose, as event loops and network requests need it for as long as inputs arrive.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    new QCoreApplication(*argc, *argv);
    return 0;
}

// Both statics are set up on the first input, the reader first, so an unknown name throws from
// at() before a database is created. Later inputs share the one Program, which is why readers
// remove the rows they import. Exceptions are not caught: one that escapes ends the process, and
// libFuzzer records the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const karvon::Reader reader = karvon::Readers.at(qEnvironmentVariable("KARVON_FUZZ_READER"));
    static karvon::Program program;
    reader(program, QByteArray(data, static_cast<qsizetype>(size)));
    return 0;
}
