#pragma once

// What every import of a delimited file shares: loading it, mapping its columns to fields, and
// rows with a status and a tick. The window over it is ui/import_dialog.h.

#include "foundation/common/csv.h"
#include "foundation/common/steps.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <numeric>
#include <vector>

namespace karvon {

struct CsvFile {
    CsvText records;
    QString encodingName = "UTF-8";
    /// Why the file could not be read; empty on success.
    QString error;

    explicit operator bool() const { return error.isEmpty(); }
};

/// The user cancelled. Cancelled while it reads a file, the importer is then empty; while it stores the rows, none of
/// them is stored and the rows stay as they were.
class ImportCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

/// Refuses a file whose quote is still open at its end, or whose quote from the middle of a field runs over a line
/// break: it is damaged, and its rest, or the rows up to the next such quote, would end up in one field.
CsvFile LoadCsvFile(const QString& path, TextEncoding encoding);

enum class ImportStatus { Ok, NonFuel, Unmatched, Locked, Duplicate, Error };

QString ImportStatusText(ImportStatus status);

/// The base of each importer's row type.
struct ImportRow {
    ImportStatus status = ImportStatus::Error;
    bool checked = false;

    /// Also ticks the row exactly when it is in order.
    void setStatus(ImportStatus value) {
        status = value;
        checked = value == ImportStatus::Ok;
    }
    /// The user may overrule a doubt, but not a fault.
    bool canBeChecked() const {
        return status == ImportStatus::Ok || status == ImportStatus::NonFuel || status == ImportStatus::Duplicate;
    }
};

/// False for an unreadable day, and for one so early that it can only be a misreading.
bool IsPlausibleImportDate(QDate date);

/// A VAT rate such as "21 %" in whole per cent; no value for an empty cell.
std::optional<int> ParseImportVatRate(const QString& text);

/// A cell as a whole number that is not negative; halves go to the even neighbour.
int ParseImportInteger(const QString& text);

struct ImportCounts {
    int imported = 0;
    int skipped = 0;
};

/// A value of the importer's own enum of fields.
struct ImportField {
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr ImportField(Enum field) : id(int(field)) {}
    auto operator<=>(const ImportField&) const = default;

    int id;
};

struct ColumnMapping {
    static constexpr int NoColumn = -1;

    std::map<ImportField, int> columns;
    bool hasHeader = true;

    int column(ImportField field) const;
};

/// A normalised text to look for keywords in.
struct HeaderKey {
    QString text;

    bool contains(std::initializer_list<const char*> keywords) const;
    bool equals(std::initializer_list<const char*> keywords) const;
    /// The keyword with no letter or digit on either side.
    bool hasWord(const char* keyword) const;
};

using HeaderTest = std::function<bool(const HeaderKey&)>;

HeaderTest AnyKeyword(std::vector<const char*> keywords);

struct HeaderRule {
    ImportField field;
    HeaderTest matches;
};

/// Gives each header, from the left, to the first rule that matches it and has no column yet.
ColumnMapping MatchHeaders(const QStringList& headers, const std::vector<HeaderRule>& rules);

/// One data line, read by field.
struct CsvRecord {
    QStringList fields;
    const ColumnMapping& mapping;

    /// Empty when the field has no column or the line is too short.
    QString operator[](ImportField field) const { return fields.value(mapping.column(field)); }
};

class CsvImporter {
public:
    virtual ~CsvImporter() = default;

    /// Reads a file, recognises its columns and parses it. Returns the reason when there is nothing
    /// to read; then, and after an exception, the importer is empty.
    [[nodiscard]] std::optional<QString> loadFile(const QString& path, TextEncoding encoding = TextEncoding::Automatic);
    /// Parses the loaded file anew, reading it again, which drops every change made to its rows. The rows go first, as
    /// a file of millions would otherwise be held twice: after an exception, or when the file has changed its header,
    /// the importer is empty.
    void parseRows(const ColumnMapping& mapping);

    bool isLoaded() const { return !path_.isEmpty(); }
    const QStringList& headerFields() const { return headerFields_; }
    const QString& encodingName() const { return encodingName_; }
    QChar delimiter() const { return delimiter_; }
    const ColumnMapping& mapping() const { return mapping_; }

    virtual int rowCount() const = 0;
    virtual const ImportRow& getRow(int index) const = 0;
    virtual void setChecked(int index, bool checked) = 0;
    int checkedCount() const;

    virtual ColumnMapping detectColumns(const QStringList& headers) const = 0;

    /// Is told of each row parsed, and of each ticked row offered for insertion.
    void setProgress(StepProgress progress) { progress_ = std::move(progress); }
    /// Asked while a file is read and while its rows are stored; once it says yes, these throw `ImportCancelled`.
    void setStop(StopAsked stop) { stop_ = std::move(stop); }

protected:
    const StepProgress& progress() const { return progress_; }
    void stopIfAsked() const {
        if (IsStopAsked(stop_))
            throw ImportCancelled();
    }

    /// The data lines of the file under a mapping, to parse one at a time.
    struct DataLines {
        qsizetype first;
        qsizetype end;
        const ColumnMapping& mapping;
    };
    /// The fields of a line, nothing for a blank one. A text that many rows repeat, such as a card number, a plate or
    /// a station, is held once for all of them. Throws `ImportCancelled` once the user wants it.
    std::optional<QStringList> fieldsOf(qsizetype line);

    /// Called when a file was read, before its first parse.
    virtual void beginFile() {}
    virtual void dropRows() = 0;
    virtual void replaceRows(const DataLines& lines) = 0;

private:
    void reset();
    void readAgain();

    QString path_;
    TextEncoding encoding_ = TextEncoding::Automatic;
    /// Only while its rows are parsed.
    CsvFile file_;
    QSet<QString> texts_;
    StopAsked stop_;
    qsizetype headerLine_ = 0;
    QStringList headerFields_;
    QString encodingName_;
    QChar delimiter_ = u';';
    ColumnMapping mapping_;
    StepProgress progress_;
};

/// An importer of `Row`s: derive, and supply the keywords and the row parser.
template <class Row>
class CsvImporterOf : public CsvImporter {
public:
    using RowType = Row;

    const std::vector<Row>& rows() const { return rows_; }
    int rowCount() const override { return int(rows_.size()); }
    const Row& getRow(int index) const override { return rows_.at(index); }
    void setChecked(int index, bool checked) override {
        Row& row = rows_.at(index);
        row.checked = checked && row.canBeChecked();
    }

    /// The sum of an amount over the ticked rows.
    double checkedSum(double Row::*amount) const {
        double sum = 0;
        for (const Row& row : rows_)
            sum += row.checked ? row.*amount : 0;
        return sum;
    }

protected:
    /// Called before the rows are parsed, to load what they are matched against.
    virtual void beginParse() {}
    virtual Row parseRow(const CsvRecord& record) = 0;

    Row& editRow(int index) { return rows_.at(index); }

    /// Offers each ticked row to `insert`, which returns false for a row it has to leave out. Call it inside one
    /// transaction, so that a file is imported whole or not at all; a cancel throws `ImportCancelled` between two rows.
    ///
    /// The rows are offered by vehicle and day, and in the file's order within a day. A statement mixes the cards of
    /// every day; in its order each row would go to another page of the indexes by vehicle and day, while in this
    /// order each vehicle's rows fill its pages one after another, and far fewer pages are written.
    template <class Insert>
    ImportCounts insertChecked(Insert insert) const {
        std::vector<qsizetype> order;
        order.reserve(rows_.size());
        for (qsizetype index = 0; index < std::ssize(rows_); ++index) {
            if (rows_[index].checked)
                order.push_back(index);
        }
        std::ranges::stable_sort(order, {}, [&](qsizetype index) {
            return std::pair(rows_[index].vehicleId, rows_[index].date.toJulianDay());
        });
        ImportCounts counts{.skipped = int(std::ssize(rows_) - std::ssize(order))};
        for (qsizetype done = 0; done < std::ssize(order); ++done) {
            stopIfAsked();
            ++(insert(rows_[order[done]]) ? counts.imported : counts.skipped);
            TellProgress(progress(), done + 1, std::ssize(order));
        }
        return counts;
    }

private:
    void dropRows() final { std::vector<Row>().swap(rows_); }

    void replaceRows(const DataLines& lines) final {
        dropRows();
        std::vector<Row> rows;
        // Grown step by step, the rows of a large file would stand twice in memory at the last step.
        rows.reserve(std::max<qsizetype>(0, lines.end - lines.first));
        for (qsizetype line = lines.first; line < lines.end; ++line) {
            const std::optional<QStringList> fields = fieldsOf(line);
            if (!fields)
                continue;
            if (rows.empty())
                beginParse();
            rows.push_back(parseRow({*fields, lines.mapping}));
            TellProgress(progress(), line - lines.first + 1, lines.end - lines.first);
        }
        rows_ = std::move(rows);
    }

    std::vector<Row> rows_;
};

} // namespace karvon
