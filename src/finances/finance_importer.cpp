/*
 * Turns CSV lines into finance rows, grades each one against what the database holds, and inserts
 * the ticked ones into the table of the importer's kind. Amounts and date are read first, then
 * matched to a category and a vehicle, and giving a row its vehicle is what grades it. Grading
 * reads from a cache per vehicle and year, which fills on demand and is emptied when a parse
 * begins. The import itself does not rely on that cache for dates: it loads them again inside its
 * write transaction.
 */
#include "finances/finance_importer.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/vat.h"

#include <QVarLengthArray>

#include <algorithm>

namespace karvon {
namespace {

/// Up to this an amount counts as missing,
constexpr double MinAmount = 0.0001;
/// and up to this a row is not worth storing.
constexpr double MinGross = 0.001;
/// A stored record of the same day and description this close in its amount is taken for the same one.
constexpr double SameAmount = 0.50;
/// How far a statement's own rounding may take the gross amount from the one that a rate gives.
constexpr double RateTolerance = 0.02;

/// Rounding keeps a difference of exactly the tolerance inside it.
bool Within(double left, double right, double tolerance) {
    return RoundTo(std::abs(left - right), 6) <= tolerance;
}

bool NamesVehicle(const HeaderKey& key) {
    // The short "rz" counts only as the whole header or next to a space, since as a bare substring
    // it would also be found inside longer words.
    return key.equals({"rz"}) || key.contains({"spz", " rz", "rz ", "registr", "plate", "vozid", "auto", "vehicle"});
}

/// The known rate that leads from the net to the gross amount, else the nearest whole one.
int RateBetween(double gross, double net) {
    // Rate 0 is skipped because the caller has already settled equal amounts. A gross of 121 over
    // a net of 100 gives 21. On very small amounts several rates can lie within the tolerance, and
    // then the first in the list wins.
    for (const int rate : FillVatRateList(CurrentJurisdiction(), {.withHistoric = true})) {
        if (rate > 0 && Within(GrossFromNet(net, rate), gross, RateTolerance))
            return rate;
    }
    // The caller passes a net amount above MinAmount, so the division is defined. If no listed
    // rate fits, 107 over 100 gives 7.
    return RoundHalfEven((gross / net - 1) * 100);
}

void ReadPlainAmount(const CsvRecord& record, TFinanceImportRow& row) {
    // The net column only stands in for an empty gross cell. Both amounts get the same value and
    // the rate stays 0, as there is no VAT to split.
    const QString gross = record[FinanceField::Gross];
    row.net = row.gross = ParseAmount(gross.isEmpty() ? record[FinanceField::Net] : gross);
}

/// Completes gross amount, net amount and rate from whichever of them the line has.
void ReadVatSplit(const CsvRecord& record, TFinanceImportRow& row) {
    const QString gross = record[FinanceField::Gross];
    const QString net = record[FinanceField::Net];
    const std::optional<int> rate = ParseImportVatRate(record[FinanceField::VatRate]);
    row.gross = ParseAmount(gross);
    row.net = ParseAmount(net);
    // Needs row.date, so the date has to be parsed before this runs. A statutory rate is
    // provisional: when the line has both amounts, the branch below may replace it.
    row.vatRate = rate ? *rate : StatutoryVatRate(CurrentJurisdiction(), row.date);

    // Only a line without a rate has one derived here. If it states both amounts and a rate, no
    // branch applies and evaluateRow judges whether the three agree. A net amount above the gross
    // keeps the statutory rate and is judged there as well.
    if (row.gross > MinAmount && row.net > MinAmount && !rate) {
        if (std::abs(row.gross - row.net) < 0.005)
            row.vatRate = 0;
        else if (row.gross > row.net)
            row.vatRate = RateBetween(row.gross, row.net);
    } else if (row.gross > MinAmount && net.isEmpty()) {
        // Tests the cell's text and not its value, so a net amount that the file states as 0 is
        // not overwritten. A gross of 121 at 21 % gives a net of 100, and the branch below goes
        // the other way.
        row.net = NetFromGross(row.gross, row.vatRate);
    } else if (gross.isEmpty() && row.net > MinAmount) {
        row.gross = GrossFromNet(row.net, row.vatRate);
    }
}

/// The id of the first entry whose name passes the test; 0 when there is none.
template <typename Entries, typename Test>
int IdByName(const Entries& entries, Test matches) {
    // Entries with an empty key are passed over, because every text contains the empty string and
    // such an entry would match any cell in a partial test.
    const auto found = std::ranges::find_if(
        entries, [&](const auto& entry) { return !entry.nameKey.isEmpty() && matches(entry.nameKey); });
    return found != entries.end() ? found->id : 0;
}

template <typename Entries>
QString NameById(const Entries& entries, int id) {
    // The projection on the base type's id serves vehicles too, as their type derives from the
    // category's.
    const auto found = std::ranges::find(entries, id, &TFinanceCategoryInfo::id);
    return found != entries.end() ? found->name : QString();
}

/// How far ahead of today a record may be dated.
constexpr int MaxYearsAhead = 1;

/// The net amount and the rate fit their columns, NUMERIC(12,2) and SMALLINT.
bool FitsStoredSplit(const TFinanceImportRow& row) {
    // Four digits allow a rate up to 9999, well inside a SMALLINT. The gross amount has its own
    // check in CheckFinanceAmount.
    return FitsNumericColumn(row.net, 12, 2) && FitsNumericColumn(row.vatRate, 4, 0);
}

QString StoredDescription(const TFinanceImportRow& row) {
    // Used both for storing and for the duplicate check, so a description too long for its column
    // is compared in the shortened form in which it was stored.
    return CutText(row.description.trimmed(), MaxFinanceDescription);
}

/// Equal for two descriptions that are equal apart from their case, as a comparison that ignores it sees them.
size_t DescriptionHash(QStringView description) {
    QVarLengthArray<char32_t, 256> folded;
    for (qsizetype i = 0; i < description.size(); ++i) {
        const char16_t unit = description[i].unicode();
        char32_t character = unit;
        // A surrogate pair is folded as one character, because its halves have no case of their
        // own. The increment steps over the low half; a half without its partner is folded as it
        // stands.
        if (QChar::isHighSurrogate(unit) && i + 1 < description.size() && description[i + 1].isLowSurrogate())
            character = QChar::surrogateToUcs4(unit, description[++i].unicode());
        folded.append(QChar::toCaseFolded(character));
    }
    return qHashBits(folded.constData(), size_t(folded.size()) * sizeof(char32_t));
}

} // namespace

// Whether VAT is split is settled once here, so a later change of the VAT setting does not reach
// an existing importer.
TFinanceCsvImporter::TFinanceCsvImporter(db::Connection& db, FinanceKind mode)
    : db_(db), mode_(mode), splitsVat_(mode == FinanceKind::Expenses && VatPayer()) {
    db::Transaction tx(db);
    for (const VehicleSummary& vehicle : LoadVehicleSummaries(tx)) {
        // Both keys are computed once, since every line of the file is compared with them.
        vehicles_.push_back(
            {{vehicle.id, vehicle.name, NormalizeHeader(vehicle.name)}, vehicle.plate, NormalizePlate(vehicle.plate)});
    }
    for (const LookupItem& category : LoadCategories(tx, mode))
        categories_.push_back({category.id, category.name.trimmed(), NormalizeHeader(category.name)});
}

ColumnMapping TFinanceCsvImporter::detectColumns(const QStringList& headers) const {
    using enum FinanceField;
    // The keywords overlap: "cena bez dph" holds both "bez dph" of Net and "cena" of Gross. The
    // narrower rules are listed ahead of the wider one; mind this when adding keywords.
    std::vector<HeaderRule> rules{
        {Date, AnyKeyword({"datum", "date"})},
        {Net, AnyKeyword({"bez dph", "netto", "zaklad", "excl"})},
        {VatRate, AnyKeyword({"sazba", "dph %", "dph%", "vat %", "vat rate"})},
        {Gross, AnyKeyword({"s dph", "vc. dph", "vc dph", "brutto", "celkem", "total", "castka", "cena", "suma",
                            "amount", "price"})},
        {Category, AnyKeyword({"kategor", "typ", "druh", "category", "type"})},
        {Vehicle, NamesVehicle},
        {Description, AnyKeyword({"popis", "poznamk", "description", "note", "text", "koment", "polozk", "nazev"})},
    };
    // An income is stored with its gross amount alone, so no header is matched to the other two
    // fields.
    if (mode_ == FinanceKind::Incomes)
        std::erase_if(rules, [](const HeaderRule& rule) { return rule.field == Net || rule.field == VatRate; });
    return MatchHeaders(headers, rules);
}

TFinanceImportRow TFinanceCsvImporter::parseRow(const CsvRecord& record) {
    TFinanceImportRow row;
    row.date = ParseImportDate(record[FinanceField::Date]).value_or(QDate());
    row.description = record[FinanceField::Description];
    (splitsVat_ ? ReadVatSplit : ReadPlainAmount)(record, row);
    setRowCategory(row, matchCategory(record[FinanceField::Category]));
    // Has to come last: it grades the row, which needs the date, the amounts and the description
    // that the category may just have supplied.
    setRowVehicle(row, matchVehicle(record[FinanceField::Vehicle]));
    return row;
}

int TFinanceCsvImporter::matchVehicle(const QString& text) const {
    const QString plate = NormalizePlate(text);
    // Returning here also keeps an empty plate from matching a vehicle that has none.
    if (plate.isEmpty())
        return defaultVehicleId;
    if (const auto found = std::ranges::find(vehicles_, plate, &TFinanceVehicleInfo::plateKey);
        found != vehicles_.end())
        return found->id;
    const QString key = NormalizeHeader(text);
    if (const int exact = IdByName(vehicles_, [&](const QString& name) { return name == key; }))
        return exact;
    // Works in one direction only: the cell may hold more than the name, as statement texts do,
    // but a fragment of a name is not enough. Of several names found in the cell, the first in the
    // list wins.
    const int partial = IdByName(vehicles_, [&](const QString& name) { return key.contains(name); });
    return partial > 0 ? partial : defaultVehicleId;
}

int TFinanceCsvImporter::matchCategory(const QString& text) const {
    const QString key = NormalizeHeader(text);
    // Without this return, the partial test below would accept the first named category, as each
    // name contains the empty key.
    if (key.isEmpty())
        return defaultCategoryId;
    if (const int exact = IdByName(categories_, [&](const QString& name) { return name == key; }))
        return exact;
    // Unlike for vehicles, either text may contain the other, so a cell shorter than the
    // category's name matches too.
    const int partial =
        IdByName(categories_, [&](const QString& name) { return key.contains(name) || name.contains(key); });
    return partial > 0 ? partial : defaultCategoryId;
}

QString TFinanceCsvImporter::vehicleNameOf(const TFinanceImportRow& row) const {
    return NameById(vehicles_, row.vehicleId);
}

QString TFinanceCsvImporter::categoryNameOf(const TFinanceImportRow& row) const {
    return NameById(categories_, row.categoryId);
}

void TFinanceCsvImporter::setRowVehicle(TFinanceImportRow& row, int vehicleId) {
    row.vehicleId = vehicleId;
    row.setStatus(evaluateRow(row));
}

void TFinanceCsvImporter::setRowCategory(TFinanceImportRow& row, int categoryId) const {
    row.categoryId = categoryId;
    // A description that is already there, from the file or from an earlier category, survives a
    // change of category.
    if (row.description.trimmed().isEmpty())
        row.description = categoryNameOf(row);
}

void TFinanceCsvImporter::assignRow(int index, int vehicleId, int categoryId) {
    if (vehicleId > 0)
        setRowVehicle(editRow(index), vehicleId);
    if (categoryId > 0)
        setRowCategory(editRow(index), categoryId);
}

void TFinanceCsvImporter::assignUnmatched(int vehicleId, int categoryId) {
    // An id of 0 tells assignRow to leave that side alone. For a row with a vehicle but no
    // category, a call with 3 and 7 becomes assignRow(i, 0, 7), so its vehicle and status stay.
    for (int i = 0; i < rowCount(); ++i)
        assignRow(i, getRow(i).vehicleId > 0 ? 0 : vehicleId, getRow(i).categoryId > 0 ? 0 : categoryId);
}

ImportStatus TFinanceCsvImporter::evaluateRow(const TFinanceImportRow& row) {
    // The editors allow planned records, but not ones so far ahead that the year was misread.
    const bool plannedAtMost = row.date <= Today().addYears(MaxYearsAhead);
    // Comes first because the later steps use the date's year and day. A gross of 0.004 passes
    // MinGross but rounds to 0.00, which CheckFinanceAmount refuses; its message is not needed
    // here, hence the empty text.
    if (!IsPlausibleImportDate(row.date) || !plannedAtMost || row.gross <= MinGross ||
        CheckFinanceAmount(row.gross, {}) || !FitsStoredSplit(row) ||
        (splitsVat_ && !VatConsistent(row.gross, row.net, row.vatRate)))
        return ImportStatus::Error;
    // Dates and stored records belong to a vehicle, so without one there is nothing more to
    // compare.
    if (row.vehicleId <= 0)
        return ImportStatus::Unmatched;
    // Tested before duplicates, so a row on a barred day is Locked even if the same record is
    // already stored.
    if (CheckVehicleDate(stored(row.vehicleId).dates, row.date))
        return ImportStatus::Locked;
    return isDuplicate(row) ? ImportStatus::Duplicate : ImportStatus::Ok;
}

bool TFinanceCsvImporter::isDuplicate(const TFinanceImportRow& row) {
    const std::vector<StoredRecords::Entry>& year = storedIn(row.vehicleId, row.date.year());
    const auto day = qint32(row.date.toJulianDay());
    const size_t description = DescriptionHash(StoredDescription(row));
    // Relies on the entries being sorted by day: the search jumps to the first one of the day and
    // the loop stops at the next day.
    for (auto entry = std::lower_bound(year.begin(), year.end(), day); entry != year.end() && entry->day == day;
         ++entry) {
        // Equal hashes stand for equal descriptions. A stored 1250.00 matches a row of 1250.50 but
        // not one of 1250.51.
        if (entry->description == description && Within(entry->cents / 100.0, row.gross, SameAmount))
            return true;
    }
    return false;
}

TFinanceCsvImporter::StoredRecords& TFinanceCsvImporter::stored(int vehicleId) {
    if (const auto known = stored_.find(vehicleId); known != stored_.end())
        return known->second;
    db::Transaction tx(db_);
    // Only the dates are loaded here; storedIn adds the years. References into a std::map stay
    // valid when more vehicles are added, so callers may hold on to the result.
    return stored_.emplace(vehicleId, StoredRecords{LoadVehicleDates(tx, vehicleId)}).first->second;
}

const std::vector<TFinanceCsvImporter::StoredRecords::Entry>& TFinanceCsvImporter::storedIn(int vehicleId, int year) {
    // Called before the transaction below is opened, as it may open one of its own.
    StoredRecords& records = stored(vehicleId);
    if (const auto known = records.years.find(year); known != records.years.end())
        return known->second;
    const QString where = " FROM " + FinanceTable(mode_) + " WHERE aid = :aid AND datum BETWEEN :od AND :po";
    const db::Parameters parameters{{"aid", vehicleId}, {"od", QDate(year, 1, 1)}, {"po", QDate(year, 12, 31)}};
    db::Transaction tx(db_);
    // Counted first, so that the records are held once and at their size while they are read.
    std::vector<StoredRecords::Entry> entries;
    entries.reserve(tx.scalar<int>("SELECT COUNT(*)" + where, parameters).value_or(0));
    tx.forEach("SELECT datum, cena, popis" + where, parameters, [&](const db::Row& row) {
        // The amount has two decimals in its column.
        entries.push_back({qint32(row.date(0).toJulianDay()), qint32(std::lround(row.real(1) * 100)),
                           DescriptionHash(row.text(2).trimmed())});
    });
    // The query sets no order, and isDuplicate's binary search needs this one.
    std::ranges::sort(entries, {}, &StoredRecords::Entry::day);
    // The year enters the cache only when complete, so a query that throws leaves no partial year
    // behind.
    return records.years.emplace(year, std::move(entries)).first->second;
}

db::Parameters TFinanceCsvImporter::columnsOf(const TFinanceImportRow& row) const {
    // A row that can be ticked has both its amounts by now.
    const TVatSplit split = FillVatSplit(splitsVat_, row.gross, row.net, row.vatRate, true);
    db::Parameters columns{{"aid", row.vehicleId},
                           {"datum", row.date},
                           {"popis", StoredDescription(row)},
                           {"typ", db::IdOrNull(row.categoryId)},
                           {"cena", split.gross}};
    // Only the expense table has these two columns.
    if (mode_ == FinanceKind::Expenses)
        columns.insert(columns.end(), {{"cena_bez_dph", split.net}, {"sazba_dph", split.rate}});
    return columns;
}

ImportCounts TFinanceCsvImporter::importChecked() {
    // Cleared up front, and filled only after the write has succeeded, so after a failed import
    // importedIds() is empty and does not show the ids of the previous one.
    imported_.clear();
    std::map<int, std::vector<int>> imported;
    const ImportCounts counts = db::Write(db_, [&](db::Transaction& tx) {
        // Loaded anew in the write transaction, once per vehicle, because the dates may have
        // changed since the rows were graded.
        std::map<int, VehicleDates> dates;
        return insertChecked([&](const TFinanceImportRow& row) {
            if (!dates.contains(row.vehicleId))
                dates.emplace(row.vehicleId, LoadVehicleDates(tx, row.vehicleId));
            // Such a row is left out without an exception, so the others are still stored.
            if (CheckVehicleDate(dates.at(row.vehicleId), row.date))
                return false;
            imported[row.vehicleId].push_back(tx.insert(FinanceTable(mode_), columnsOf(row)));
            return true;
        });
    });
    imported_ = std::move(imported);
    return counts;
}

} // namespace karvon
