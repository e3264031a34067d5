#include "report/csv_import.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/numbers.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"

#include <QFile>
#include <QScopeGuard>

#include <malloc.h>

namespace karvon {
namespace {

bool IsBlank(const QString& line) {
    return QStringView(line).trimmed().isEmpty();
}

/// Hands back to the system the pages that a file's text, or the rows of the file before and the window's view of
/// them, have freed. What comes next is laid out otherwise: the next file's text fits in none of the gaps that many
/// small rows leave, and the window's view of the rows takes other gaps than that of the text. Kept, the freed pages
/// would stand beside the new ones, and each read would take more than the one before.
void ReturnFreedPages() {
    malloc_trim(0);
}

} // namespace

CsvFile LoadCsvFile(const QString& path, TextEncoding encoding) {
    if (!QFile::exists(path))
        return {.error = lng::Dialogs("FileNotFound").text() + ": " + path};
    try {
        // The bytes go before the records are found.
        DecodedUtf8 decoded = DecodeToUtf8(ReadFile(path), encoding);
        const QString encodingName = decoded.encodingName;
        CsvText records = SplitCsvText(std::move(decoded.text));
        if (records.openQuoteLine > 0)
            return {.error = lng::Dialogs("dlgFCIOpenQuote").format(records.openQuoteLine)};
        if (records.strayQuoteLine > 0)
            return {.error = lng::Dialogs("dlgFCIStrayQuote").format(records.strayQuoteLine)};
        return {std::move(records), encodingName};
    } catch (const FileError& error) {
        return {.error = ErrorKind(error) + ": " + FileFailureText(error)};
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
    reset();
    ReturnFreedPages();
    auto resetOnFailure = qScopeGuard([this] { reset(); });
    CsvFile file = LoadCsvFile(path, encoding);
    // The file's bytes are gone, and the rows come next: they would not fit in the gap that the bytes leave.
    ReturnFreedPages();
    if (!file)
        return file.error;
    if (IsStopAsked(stop_))
        throw ImportCancelled();
    headerLine_ = 0;
    while (headerLine_ < file.records.size() && IsBlank(file.records.line(headerLine_)))
        ++headerLine_;
    if (headerLine_ == file.records.size())
        return lng::Dialogs("dlgFCIEmptyFile").text();

    file_ = std::move(file);
    path_ = path;
    encoding_ = encoding;
    encodingName_ = file_.encodingName;
    QStringList sample;
    constexpr qsizetype SampledLines = 10;
    for (qsizetype line = 0; line < std::min(file_.records.size(), SampledLines); ++line)
        sample << file_.records.line(line);
    delimiter_ = DetectDelimiter(sample);
    headerFields_ = SplitCsvFields(file_.records.line(headerLine_), delimiter_);
    beginFile();
    parseRows(detectColumns(headerFields_));
    resetOnFailure.dismiss();
    return std::nullopt;
}

void CsvImporter::parseRows(const ColumnMapping& mapping) {
    auto resetOnFailure = qScopeGuard([this] { reset(); });
    if (file_.records.size() == 0) {
        dropRows();
        ReturnFreedPages();
        readAgain();
    }
    mapping_ = mapping;
    replaceRows({headerLine_ + (mapping.hasHeader ? 1 : 0), file_.records.size(), mapping_});
    // The rows hold what they need of it, and a file of millions of rows would take as much again.
    file_ = {};
    texts_ = {};
    ReturnFreedPages();
    resetOnFailure.dismiss();
}

void CsvImporter::readAgain() {
    CsvFile file = LoadCsvFile(path_, encoding_);
    ReturnFreedPages();
    if (!file)
        throw Error(file.error);
    if (headerLine_ >= file.records.size() ||
        SplitCsvFields(file.records.line(headerLine_), delimiter_) != headerFields_)
        throw Error(lng::Dialogs("dlgFCIFileChanged").format(path_));
    file_ = std::move(file);
}

std::optional<QStringList> CsvImporter::fieldsOf(qsizetype line) {
    // Asking costs a round of events, so only now and then.
    constexpr qsizetype LinesBetweenQuestions = 4096;
    if (line % LinesBetweenQuestions == 0 && IsStopAsked(stop_))
        throw ImportCancelled();
    const QString text = file_.records.line(line);
    if (IsBlank(text))
        return std::nullopt;
    // Texts that differ from row to row, such as notes, are not kept here, or this would grow with every row.
    constexpr qsizetype MostTextsKept = 100'000;
    QStringList fields = SplitCsvFields(text, delimiter_);
    for (QString& field : fields) {
        if (const auto kept = texts_.constFind(field); kept != texts_.cend())
            field = *kept;
        else if (texts_.size() < MostTextsKept)
            texts_.insert(field);
    }
    return fields;
}

int CsvImporter::checkedCount() const {
    int count = 0;
    for (int i = 0; i < rowCount(); ++i)
        count += getRow(i).checked;
    return count;
}

void CsvImporter::reset() {
    file_ = {};
    path_.clear();
    texts_ = {};
    headerLine_ = 0;
    headerFields_.clear();
    mapping_ = {};
    dropRows();
}

} // namespace karvon
