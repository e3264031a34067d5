// The entry points for libFuzzer. The environment variable KARVON_FUZZ_READER names the reader that gets the input.

#include "finances/finance_importer.h"
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/text_format.h"
#include "foundation/db/schema.h"
#include "maintenance/maintenance_template.h"
#include "refuelling/fuel_card_importer.h"
#include "shell/support/support_message.h"
#include "shell/support/update_check.h"
#include "support/web_server.h"
#include "trips/rates/compensation.h"
#include "trips/rates/rate_json.h"
#include "trips/rates/rate_update.h"
#include "trips/routing/route_lookup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

namespace karvon {
namespace {

/// A program with a new database that holds one vehicle.
struct Program {
    Program() {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder.filePath("locks")));
        SetDataDir(folder.path());
        db.create();
        db::VytvorTabulky(db);
        db::NaplnTabulky(db);
        db::Write(db, [](db::Transaction& tx) { tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}}); });
    }

    QString fileWith(const QByteArray& content) const {
        QFile file(folder.filePath("input"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw FileError(file.fileName(), file.errorString());
        return file.fileName();
    }

    QTemporaryDir folder;
    db::Connection db{folder.filePath(db::DatabaseFileName)};
};

void FuzzCsv(Program& program, const QByteArray& input) {
    const auto encoding = static_cast<TextEncoding>(input.size() % 11 < 6 ? 0 : input.size() % 11 - 5);
    const QString file = program.fileWith(input);
    std::ignore = TFuelCardImporter(program.db).LoadFile(file, encoding);
    std::ignore = TFinanceCsvImporter(program.db, FinanceKind::Expenses).LoadFile(file, encoding);
}

void FuzzIni(Program&, const QByteArray& input) {
    const QByteArray written = IniFile::parse(input).serialize();
    if (IniFile::parse(written).serialize() != written)
        throw Error("Saving the settings a second time changes them");
}

void FuzzRates(Program&, const QByteArray& input) {
    ParseRateScope(input);
    if (const std::optional<TSazbyNahrad> rates = ParseRates(input)) {
        SerializeRates(*rates);
        CalcTripCompensation(*rates, {.type = CompensationType::PerDiemPrivateVehicle,
                                      .departure = WallTime({2026, 3, 1}, {8, 0}),
                                      .arrival = WallTime({2026, 3, 3}, {14, 0}),
                                      .distance = 300,
                                      .freeMeals = 1});
    }
}

void FuzzWebReplies(Program& program, const QByteArray& input) {
    test::WebServer server;
    server.answer(input, input.size() % 8 == 0 ? 400 : 200);
    for (const auto& service : {settings::ProductSite, settings::RoutingService, settings::RatesService})
        service.set(server.url());
    settings::RoutingToken.set("token");

    CheckForUpdate();
    SendSupportMessage({"a@b.cz", "Subject", "Text"});
    RouteErrorText(LookupRoute(program.db, "Praha", "Brno").error);
    db::Write(program.db, [](db::Transaction& tx) { tx.execute("DELETE FROM trasy_cache"); });
    QEventLoop wait;
    CheckRatesManifest(Jurisdiction::CZ, {2026, 1, 1}, &wait, [&](const RatesUpdate&) { wait.quit(); });
    wait.exec();
}

void FuzzPatterns(Program&, const QByteArray& input) {
    FormatText(QString::fromUtf8(input), "text 🚗", -42, 1234.5, 1e300, std::numeric_limits<qint64>::min());
}

void FuzzTemplates(Program& program, const QByteArray& input) {
    const std::optional<std::vector<MaintenanceInterval>> intervals = ParseTemplate(input);
    if (!intervals)
        return;
    if (ParseTemplate(SerializeTemplate(*intervals)).value().size() != intervals->size())
        throw Error("A template loses intervals when it is written again");
    try {
        db::Transaction tx(program.db);
        ApplyTemplate(tx, tx.scalar<int>("SELECT id FROM auta").value(), *intervals, {{2019, 6, 10}, 20000});
    } catch (const Error&) {
        // A value that does not fit its column is reported to the user.
    }
}

using Reader = void (*)(Program&, const QByteArray&);

const std::map<QString, Reader> readers{
    {"csv", FuzzCsv},
    {"ini", FuzzIni},
    {"patterns", FuzzPatterns},
    {"rates", FuzzRates},
    {"templates", FuzzTemplates},
    {"web", FuzzWebReplies},
};

} // namespace
} // namespace karvon

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const karvon::Reader reader = karvon::readers.at(qEnvironmentVariable("KARVON_FUZZ_READER"));
    static karvon::Program program;
    reader(program, QByteArray(data, static_cast<qsizetype>(size)));
    return 0;
}
