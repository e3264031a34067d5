#include "report/table.h"
#include "report/writers.h"

namespace karvon::report {
namespace {

/// Writes a file line by line: a report of a whole fleet's logbook has millions of cells, and they are encoded as
/// they come instead of being gathered first.
class CsvText {
public:
    explicit CsvText(qsizetype lineCount) {
        constexpr qsizetype TypicalLine = 160;
        content_.reserve(3 + lineCount * TypicalLine);
        content_ += "\xEF\xBB\xBF";
    }

    void add(QStringView field) {
        line_ += line_.isEmpty() ? u"\"" : u";\"";
        if (field.contains(u'"')) {
            for (const QChar c : field) {
                line_ += c;
                if (c == u'"')
                    line_ += c;
            }
        } else {
            line_ += field;
        }
        line_ += u'"';
    }

    void endLine() {
        line_ += u"\r\n";
        content_ += line_.toUtf8();
        line_.clear();
    }

    QByteArray take() { return std::move(content_); }

private:
    QByteArray content_;
    QString line_;
};

} // namespace

QByteArray CsvContent(const std::vector<QStringList>& lines) {
    CsvText text(std::ssize(lines));
    for (const QStringList& fields : lines) {
        for (const QString& field : fields)
            text.add(field);
        text.endLine();
    }
    return text.take();
}

QByteArray CsvContent(const Report& report) {
    CsvText text(std::ssize(report.rows) + 1);
    for (const Column& column : report.columns)
        text.add(column.caption);
    text.endLine();
    for (const Row& row : report.rows) {
        if (row.level != Row::Level::Record)
            continue;
        for (size_t i = 0; i < row.cells.size(); ++i)
            text.add(CellText(row.cells[i], report.columns[i]));
        text.endLine();
    }
    return text.take();
}

} // namespace karvon::report
