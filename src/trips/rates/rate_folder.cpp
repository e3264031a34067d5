/*
 * Finds the rate file for a country and day in one folder and reads it. The constructor lists the
 * folder and settles the override once; the choice then goes from the override to files dated by
 * name, and last to files whose content says what they cover. Rate sets and scopes are remembered
 * for the life of the object, failed reads included, so files changed on disk are seen only by a
 * new object.
 */
#include "trips/rates/rate_folder.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/rates.h"

#include <QDir>

#include <algorithm>

namespace karvon {
namespace {

const QString NameStem = QStringLiteral("cestovni_nahrady");

QString DatedNamePrefix(Jurisdiction country) {
    return NameStem + '_' + JurisdictionCode(country) + '_';
}

// An unreadable file goes on to the parsers as empty content instead of stopping the search with
// an exception.
QByteArray ContentOrNothing(const QString& path) {
    try {
        return ReadFile(path);
    } catch (const FileError&) {
        return {};
    }
}

QString OverridingFile(const QString& directory) {
    const QString name = settings::RatesFileOverride.get().trimmed();
    // The setting is tried as a path of its own first, then as a name inside the folder.
    for (const QString& path : {name, directory + name}) {
        if (!name.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

// File names are appended to the result directly, hence the trailing slash.
QString RatesDirectory(const QString& directory) {
    return directory.trimmed().isEmpty() ? DataDir() : WithTrailingSlash(directory);
}

QString RatesFileName(Jurisdiction country, QDate validFrom) {
    return DatedNamePrefix(country) + validFrom.toString(Qt::ISODate) + ".json";
}

RatesReading ReadRatesFile(const QString& path) {
    RatesReading reading = ReadRates(ContentOrNothing(path));
    if (reading.rates)
        reading.rates->filePath = path;
    return reading;
}

std::optional<TSazbyNahrad> LoadRatesFile(const QString& path) {
    return ReadRatesFile(path).rates;
}

RateFolder::RateFolder(const QString& directory) : directory_(RatesDirectory(directory)) {
    // Without the folder both the override and the list stay empty, so `ratesOn` ends at the
    // default rates.
    if (const QDir folder(directory_); folder.exists()) {
        override_ = OverridingFile(directory_);
        names_ = folder.entryList({"*.json"}, QDir::Files, QDir::Name);
    }
}

QString RateFolder::chooseRatesFile(Jurisdiction country, QDate day) {
    // The override serves every country and day; its scope is not checked.
    if (!override_.isEmpty())
        return override_;
    // The list runs from the newest, so the first file not later than the day is the one in force:
    // with files from January and July, a day in May gets January's.
    for (const DatedFile& file : datedFiles(country)) {
        if (file.validFrom <= day)
            return directory_ + file.name;
    }
    // The file named after the year and the undated one are tried ahead of the rest, which follow
    // in name order. The first whose scope covers the country and day wins.
    const QStringList preferred{NameStem + '_' + QString::number(day.year()) + ".json", NameStem + ".json"};
    for (const QString& name : preferred + names_) {
        if (ratesFileMatches(name, country, day))
            return directory_ + name;
    }
    return {};
}

TSazbyNahrad RateFolder::ratesOn(Jurisdiction country, QDate day) {
    const std::optional<TSazbyNahrad>& rates = setOf(chooseRatesFile(country, day));
    return rates ? *rates : DefaultRates(country);
}

const std::optional<TSazbyNahrad>& RateFolder::setOf(const QString& path) {
    const auto [entry, isNew] = sets_.try_emplace(path);
    // An empty path keeps an empty entry, so "no file chosen" leads to the defaults without a
    // read.
    if (isNew && !path.isEmpty())
        entry->second = LoadRatesFile(path);
    return entry->second;
}

std::vector<QDate> RateFolder::listRateFileDates(Jurisdiction country) {
    std::vector<QDate> dates;
    for (const DatedFile& file : datedFiles(country)) {
        // Dates whose file yields no rates are left out.
        if (setOf(directory_ + file.name))
            dates.push_back(file.validFrom);
    }
    return dates;
}

/// Newest first. Among the files of one day the one that the editor writes comes before its copies.
std::vector<RateFolder::DatedFile> RateFolder::datedFiles(Jurisdiction country) const {
    const QString prefix = DatedNamePrefix(country);
    std::vector<DatedFile> files;
    for (const QString& name : names_) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // A name without a date after the prefix is skipped here, but `chooseRatesFile` can still
        // find the file by its scope.
        if (const std::optional<QDate> date = TryParseIsoDate(name.mid(prefix.size())))
            files.push_back({*date, name});
    }
    // `std::greater` puts true before false, which brings the exact name forward; the stable sort
    // keeps the copies in name order.
    std::ranges::stable_sort(files, std::greater(), [country](const DatedFile& file) {
        return std::pair(file.validFrom, file.name == RatesFileName(country, file.validFrom));
    });
    return files;
}

bool RateFolder::ratesFileMatches(const QString& name, Jurisdiction country, QDate day) {
    const auto [entry, isNew] = scopes_.try_emplace(name);
    // The preferred names are only guesses, so one that is not in the listing gets an empty scope
    // without touching the disk.
    if (isNew && names_.contains(name))
        entry->second = ParseRateScope(ContentOrNothing(directory_ + name));
    return entry->second && entry->second->covers(country, day);
}

} // namespace karvon
