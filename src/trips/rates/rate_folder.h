#pragma once

#include "trips/rates/rate_json.h"

#include <QStringList>

#include <map>

namespace karvon {

/// The folder with a trailing "/"; the data folder for an empty text.
QString RatesDirectory(const QString& directory);

/// The name that every written rate file gets.
QString RatesFileName(Jurisdiction country, QDate validFrom);

/// Nothing when the file is missing, unreadable, no rate file or a damaged one.
std::optional<TSazbyNahrad> LoadRatesFile(const QString& path);
/// As `LoadRatesFile`, with what is wrong with a damaged file.
RatesReading ReadRatesFile(const QString& path);

/// The rate files of a folder as they were when it was listed. No file is read twice for the same question.
class RateFolder {
public:
    explicit RateFolder(const QString& directory);

    /// The path of the file that applies on the day; empty when the built-in set stands.
    QString chooseRatesFile(Jurisdiction country, QDate day);

    /// The set of that file, or the built-in one when there is none or it is damaged.
    TSazbyNahrad ratesOn(Jurisdiction country, QDate day);

    /// The days in the names of the country's files, newest first; a file that holds no sound set is left out.
    std::vector<QDate> listRateFileDates(Jurisdiction country);

private:
    struct DatedFile {
        QDate validFrom;
        QString name;
    };

    std::vector<DatedFile> datedFiles(Jurisdiction country) const;
    bool ratesFileMatches(const QString& name, Jurisdiction country, QDate day);
    const std::optional<TSazbyNahrad>& setOf(const QString& path);

    QString directory_;
    QString override_;
    QStringList names_;
    std::map<QString, std::optional<RateScope>> scopes_;
    std::map<QString, std::optional<TSazbyNahrad>> sets_;
};

} // namespace karvon
