/*
 * Writes a rate set to the file of its country and first day, either directly or after an import.
 * The two imports differ in where the text comes from; they meet in Import, which hands a sound
 * set to SaveRatesFile. Failures come back as text in SavedRates, including a FileError from the
 * write, and a success empties the rates cache.
 */
#include "trips/rates/rate_saving.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"
#include "trips/rates/rate_folder.h"
#include "trips/rates/travel_rates.h"

#include <QDir>

#include <algorithm>

namespace karvon {
namespace {

/// The name of the file has four digits for the year.
bool IsUsableStart(QDate validFrom) {
    // An invalid date has the year 0 and fails here too.
    return validFrom.year() >= 1900 && validFrom.year() <= 9999;
}

bool IsSound(const TSazbyNahrad& rates) {
    return ParseJurisdiction(rates.country) && IsUsableStart(rates.validFrom) && !rates.hasNegativeRate() &&
           std::ranges::all_of(rates.bands, &TPasmoStravneho::isValid);
}

SavedRates Import(const QString& directory, const RatesReading& reading) {
    const std::optional<TSazbyNahrad>& rates = reading.rates;
    // A fault comes without rates, so it must be tested first or its exact text would give way to
    // the general one.
    if (!reading.fault.isEmpty())
        return {.error = reading.fault};
    if (!rates)
        return {.error = lng::Dialogs("dlgRatesImportInvalidJSON")};
    if (!IsSound(*rates))
        return {.error = lng::Dialogs("dlgRatesImportInvalidContent")};
    return SaveRatesFile(directory, *rates);
}

} // namespace

// Checks only what the file name is built from; the values must have passed CheckRates before, as
// ReadRates sees to for imports.
SavedRates SaveRatesFile(const QString& directory, const TSazbyNahrad& rates) {
    const std::optional<Jurisdiction> country = ParseJurisdiction(rates.country);
    if (!country)
        return {.error = "Neplatný kód země (očekáváno CZ nebo SK)."};
    if (!IsUsableStart(rates.validFrom))
        return {.error = "Neplatné datum platnosti sazeb."};
    const QString folder = RatesDirectory(directory);
    if (!QDir().mkpath(folder))
        return {.error = "Nepodařilo se vytvořit cílovou složku: " + folder};

    const QString file = folder + RatesFileName(*country, rates.validFrom);
    try {
        WriteFile(file, SerializeRates(rates));
    } catch (const FileError& error) {
        return {.error = FileFailureText(error)};
    }
    // Days already looked up would otherwise keep the old set.
    ClearRatesCache();
    return {.file = file, .country = *country, .validFrom = rates.validFrom};
}

SavedRates ImportRatesFile(const QString& directory, const QString& sourcePath) {
    if (!QFileInfo(sourcePath).isFile())
        return {.error = lng::Dialogs("dlgRatesImportFileNotFound")};
    return Import(directory, ReadRatesFile(sourcePath));
}

SavedRates ImportRates(const QString& directory, const QByteArray& json) {
    return Import(directory, ReadRates(json));
}

} // namespace karvon
