#include "report/table.h"
#include "report/writers.h"

namespace karvon::report {
namespace {

void AppendLine(QString& text, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        text += i == 0 ? u"\"" : u";\"";
        text += QString(fields[i]).replace(u'"', "\"\"");
        text += u'"';
    }
    text += u"\r\n";
}

} // namespace

QByteArray CsvContent(const std::vector<QStringList>& lines) {
    QString text;
    for (const QStringList& fields : lines)
        AppendLine(text, fields);
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray CsvContent(const Report& report) {
    std::vector<QStringList> lines(1);
    for (const Column& column : report.columns)
        lines.front() << column.caption;
    for (const Row& row : report.rows) {
        if (row.level != Row::Level::Record)
            continue;
        QStringList& fields = lines.emplace_back();
        for (size_t i = 0; i < row.cells.size(); ++i)
            fields << CellText(row.cells[i], report.columns[i]);
    }
    return CsvContent(lines);
}

} // namespace karvon::report
