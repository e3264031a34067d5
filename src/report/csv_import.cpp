#include "report/csv_import.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/numbers.h"
#include "foundation/lang/texts.h"

#include <QFile>
#include <QScopeGuard>

namespace karvon {
namespace {

bool IsBlank(const QString& line) {
    return QStringView(line).trimmed().isEmpty();
}

} // namespace

CsvFile LoadCsvFile(const QString& path, TextEncoding encoding) {
    if (!QFile::exists(path))
        return {.error = lng::Dialogs("FileNotFound").text() + ": " + path};
    try {
        const DecodedText decoded = DecodeText(ReadFile(path), encoding);
        CsvRecords records = SplitCsvLines(decoded.text);
        if (records.openQuoteLine > 0)
            return {.error = lng::Dialogs("dlgFCIOpenQuote").format(records.openQuoteLine)};
        if (records.strayQuoteLine > 0)
            return {.error = lng::Dialogs("dlgFCIStrayQuote").format(records.strayQuoteLine)};
        return {std::move(records.lines), decoded.encodingName};
    } catch (const std::exception& error) {
        return {.error = ErrorKind(error) + ": " + ErrorMessage(error)};
    }
}

QString ImportStatusText(ImportStatus status) {
    switch (status) {
    case ImportStatus::Ok:
        return lng::Dialogs("dlgFCIStatusOK");
    case ImportStatus::NonFuel:
        return lng::Dialogs("dlgFCIStatusNonFuel");
    case ImportStatus::Unmatched:
        return lng::Dialogs("dlgFCIStatusUnmatched");
    case ImportStatus::Locked:
        return lng::Dialogs("dlgFCIStatusLocked");
    case ImportStatus::Duplicate:
        return lng::Dialogs("dlgFCIStatusDuplicate");
    case ImportStatus::Error:
        break;
    }
    return lng::Dialogs("dlgFCIStatusError");
}

bool IsPlausibleImportDate(QDate date) {
    return date.isValid() && date > QDate(1950, 1, 1);
}

std::optional<int> ParseImportVatRate(const QString& text) {
    const QString rate = QString(text).remove(u'%').trimmed();
    return rate.isEmpty() ? std::nullopt : std::optional(ParseImportInteger(rate));
}

int ParseImportInteger(const QString& text) {
    return std::max(0, RoundHalfEven(ParseAmount(text)));
}

int ColumnMapping::column(ImportField field) const {
    const auto found = columns.find(field);
    return found != columns.end() ? found->second : NoColumn;
}

bool HeaderKey::contains(std::initializer_list<const char*> keywords) const {
    return std::ranges::any_of(keywords, [&](const char* word) { return text.contains(QLatin1String(word)); });
}

bool HeaderKey::equals(std::initializer_list<const char*> keywords) const {
    return std::ranges::any_of(keywords, [&](const char* word) { return text == QLatin1String(word); });
}

bool HeaderKey::hasWord(const char* keyword) const {
    QString words = text;
    std::ranges::replace_if(
        words, [](QChar c) { return !c.isLetterOrNumber(); }, QChar(u' '));
    return words.split(u' ').contains(QLatin1String(keyword));
}

HeaderTest AnyKeyword(std::vector<const char*> keywords) {
    return [keywords = std::move(keywords)](const HeaderKey& key) {
        return std::ranges::any_of(keywords, [&](const char* word) { return key.contains({word}); });
    };
}

ColumnMapping MatchHeaders(const QStringList& headers, const std::vector<HeaderRule>& rules) {
    ColumnMapping mapping;
    for (int column = 0; column < headers.size(); ++column) {
        const HeaderKey key{NormalizeHeader(headers[column])};
        const auto rule = std::ranges::find_if(rules, [&](const HeaderRule& candidate) {
            return !mapping.columns.contains(candidate.field) && candidate.matches(key);
        });
        if (rule != rules.end())
            mapping.columns.emplace(rule->field, column);
    }
    return mapping;
}

std::optional<QString> CsvImporter::loadFile(const QString& path, TextEncoding encoding) {
    auto resetOnFailure = qScopeGuard([this] { reset(); });
    CsvFile file = LoadCsvFile(path, encoding);
    if (!file)
        return file.error;
    headerLine_ = std::ranges::find_if_not(file.lines, IsBlank) - file.lines.begin();
    if (headerLine_ == file.lines.size())
        return lng::Dialogs("dlgFCIEmptyFile").text();

    lines_ = std::move(file.lines);
    encodingName_ = file.encodingName;
    delimiter_ = DetectDelimiter(lines_);
    headerFields_ = SplitCsvFields(lines_[headerLine_], delimiter_);
    beginFile();
    parseRows(detectColumns(headerFields_));
    resetOnFailure.dismiss();
    return std::nullopt;
}

void CsvImporter::parseRows(const ColumnMapping& mapping) {
    std::vector<CsvRecord> records;
    for (qsizetype i = headerLine_ + (mapping.hasHeader ? 1 : 0); i < lines_.size(); ++i) {
        if (!IsBlank(lines_[i]))
            records.push_back({SplitCsvFields(lines_[i], delimiter_), mapping});
    }
    replaceRows(records);
    mapping_ = mapping;
}

int CsvImporter::checkedCount() const {
    int count = 0;
    for (int i = 0; i < rowCount(); ++i)
        count += getRow(i).checked;
    return count;
}

void CsvImporter::reset() {
    lines_.clear();
    headerFields_.clear();
    mapping_ = {};
    replaceRows({});
}

} // namespace karvon
