/*
 * Carries a vehicle's maintenance intervals over to another vehicle through INI text.
 * SerializeTemplate writes one section per interval, and ParseTemplate reads them back, refusing
 * the whole text when one section is bad. CheckTemplate looks for values that the database columns
 * cannot take, and ApplyTemplate saves the intervals with repeating deadlines counted from a
 * chosen start. ApplyTemplate does not check the values itself, so CheckTemplate has to come
 * before it.
 */
#include "maintenance/maintenance_template.h"

#include "foundation/common/clock.h"
#include "foundation/common/ini_file.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"
#include "foundation/vehicle_rules/vehicle_dates.h"

namespace karvon {
namespace {

// The keys are part of the file format: reading, writing and the messages of CheckTemplate share
// them, and a renamed key would be read from existing templates as missing, that is as zero or
// empty.
constexpr char ReadingKey[] = "tachometr";
constexpr char DateKey[] = "datum";
constexpr char WatchKey[] = "hlidat";
constexpr char RepeatKey[] = "opakovat";
constexpr char RepeatKmKey[] = "opakovat-km";
constexpr char RepeatMonthsKey[] = "opakovat-mesice";
constexpr char DescriptionKey[] = "popis";

// Spaces are dropped, so "1. 2. 2024" works, and a hyphen selects the order with the year first.
// Text that does not parse gives an invalid date, which stands for no date and does not mark the
// section as damaged.
QDate ParseTemplateDate(QString text) {
    text.remove(' ');
    return QDate::fromString(text, text.contains('-') ? "yyyy-M-d" : "d.M.yyyy");
}

std::optional<MaintenanceInterval> ReadSection(const IniFile& ini, const QString& section) {
    bool anyKey = false;
    bool damaged = false;
    const auto text = [&](const char* key) {
        const std::optional<QString> value = ini.value(section, key);
        anyKey |= value.has_value();
        return value.value_or(QString());
    };
    // A missing or empty number counts as 0, while "12x" or 3000000000, too large for an int,
    // marks the section as damaged.
    const auto number = [&](const char* key) {
        const QString digits = text(key);
        bool ok = false;
        const int value = digits.toInt(&ok);
        damaged |= !ok && !digits.isEmpty();
        return value;
    };
    // Members in braces are initialised in order, so every lookup has set its flags before they
    // are read below. The cast accepts numbers that Watch has no name for.
    const MaintenanceInterval interval{.reading = number(ReadingKey),
                                       .date = ParseTemplateDate(text(DateKey)),
                                       .watch = static_cast<Watch>(number(WatchKey)),
                                       .repeatFlag = number(RepeatKey),
                                       .repeatKm = number(RepeatKmKey),
                                       .repeatMonths = number(RepeatMonthsKey),
                                       .description = text(DescriptionKey)};
    return anyKey && !damaged ? std::optional(interval) : std::nullopt;
}

/// The bounds of a SMALLINT column; INTEGER columns hold whatever a template's number can be.
constexpr int MinSmallInt = -32768;
constexpr int MaxSmallInt = 32767;

/// The database keeps no day before the year 1, though a date may be written with a minus sign.
bool FitsDateColumn(QDate date) {
    return !date.isValid() || date.year() >= 1;
}

} // namespace

std::optional<QString> CheckTemplate(const std::vector<MaintenanceInterval>& intervals) {
    struct Bounded {
        const char* key;
        int value;
    };
    for (size_t i = 0; i < intervals.size(); ++i) {
        const MaintenanceInterval& interval = intervals[i];
        const Bounded values[] = {
            {WatchKey, static_cast<int>(interval.watch)},
            {RepeatKey, interval.repeatFlag},
            {RepeatMonthsKey, interval.repeatMonths},
        };
        const auto refusal = [&](const char* key, const QString& value) {
            // Counts from 1 for the reader, while the sections that SerializeTemplate writes are
            // named from 0.
            return lng::Dialogs("dlgMntTmplBadValue")
                .format(int(i) + 1, interval.description, QString("%1=%2").arg(key, value));
        };
        for (const Bounded& bounded : values) {
            if (bounded.value < MinSmallInt || bounded.value > MaxSmallInt)
                return refusal(bounded.key, QString::number(bounded.value));
        }
        if (!FitsDateColumn(interval.date))
            return refusal(DateKey, interval.date.toString("yyyy-MM-dd"));
    }
    return std::nullopt;
}

QByteArray SerializeTemplate(const std::vector<MaintenanceInterval>& intervals) {
    IniFile ini;
    int position = 0;
    for (const MaintenanceInterval& interval : intervals) {
        const QString section = QString::number(position++);
        const auto setNumber = [&](const char* key, int value) { ini.setValue(section, key, QString::number(value)); };
        // The due reading of a repeating interval means nothing to another vehicle.
        setNumber(ReadingKey, interval.repeatFlag != 0 ? interval.repeatKm : interval.reading);
        // An unset date is written as an empty value, which ParseTemplateDate turns back into an
        // unset one.
        ini.setValue(section, DateKey, interval.date.toString(Qt::ISODate));
        setNumber(WatchKey, static_cast<int>(interval.watch));
        setNumber(RepeatKey, interval.repeatFlag);
        setNumber(RepeatKmKey, interval.repeatKm);
        setNumber(RepeatMonthsKey, interval.repeatMonths);
        ini.setValue(section, DescriptionKey, interval.description);
    }
    return ini.serialize();
}

std::optional<std::vector<MaintenanceInterval>> ParseTemplate(const QByteArray& content) {
    const IniFile ini = IniFile::parse(content);
    std::vector<MaintenanceInterval> intervals;
    for (const QString& section : ini.sections()) {
        const std::optional<MaintenanceInterval> interval = ReadSection(ini, section);
        if (!interval)
            return std::nullopt;
        intervals.push_back(*interval);
    }
    // Some text but no sections means that this is no template; blank content is a valid one with
    // no intervals.
    if (intervals.empty() && !QString::fromUtf8(content).trimmed().isEmpty())
        return std::nullopt;
    return intervals;
}

std::optional<TemplateStarts> LoadTemplateStarts(db::Transaction& tx, int vehicleId) {
    return tx.first("SELECT koupeno, vyrobeno, tachometr FROM auta WHERE id = :aid", {{"aid", vehicleId}},
                    [](const db::Row& row) {
                        // Just a year is stored here, so 2019 becomes 1 January 2019 at reading 0,
                        // and a year of 0 gives an invalid date.
                        const int year = row.integer("vyrobeno");
                        return TemplateStarts{{VehicleDateOrUnset(row.date("koupeno")), row.integer("tachometr")},
                                              {year > 0 ? QDate(year, 1, 1) : QDate()}};
                    });
}

void ApplyTemplate(db::Transaction& tx, int vehicleId, const std::vector<MaintenanceInterval>& intervals,
                   const TemplateStart& start) {
    const qint64 odometer = LastKnownOdometer(tx, vehicleId);
    for (MaintenanceInterval interval : intervals) {
        interval.id = 0;
        interval.vehicleId = vehicleId;
        // With a start of 10000, a step of 15000 and a present reading of 52000, the deadlines run
        // 25000, 40000, 55000, and 55000 is the first to reach 52001. The added 1 means that a
        // deadline equal to the present reading no longer lies ahead.
        if (interval.repeatsByOdometer())
            interval.reading = RepeatUntil(qint64{start.reading} + interval.repeatKm, interval.repeatKm, odometer + 1);
        // Tomorrow is the earliest date accepted, for the same reason. An interval that does not
        // repeat keeps the template's date and reading.
        if (interval.repeatsByDate())
            interval.date = RepeatUntil(start.date, interval.repeatMonths, Today().addDays(1));
        SaveInterval(tx, interval);
    }
}

} // namespace karvon
