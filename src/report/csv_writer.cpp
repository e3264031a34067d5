#include "foundation/common/numbers.h"
#include "report/table.h"
#include "report/writers.h"

#include <algorithm>

namespace karvon::report {
namespace {

/// A spreadsheet takes a cell that begins with one of these for a formula and may run what it calls. Texts from
/// outside, such as imported notes, must stay texts. A lone sign or a row of dashes, which stands for nothing, can
/// call nothing.
bool LooksLikeFormula(const QString& text) {
    constexpr QStringView Openers = u"=+-@\t\r";
    const bool onlyDashes = std::ranges::all_of(text, [](QChar c) { return c == u'-'; });
    return text.size() > 1 && Openers.contains(text.front()) && !onlyDashes && !TryParseAmount(text);
}

/// Text cells get a leading apostrophe where a spreadsheet would see a formula; numbers stay numbers.
QString GuardedText(const QString& text) {
    return LooksLikeFormula(text) ? u'\'' + text : text;
}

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
            text.add(GuardedText(field));
        text.endLine();
    }
    return text.take();
}

QByteArray CsvContent(const Report& report) {
    CsvText text(std::ssize(report.rows) + 1);
    for (const Column& column : report.columns)
        text.add(GuardedText(column.caption));
    text.endLine();
    for (const Row& row : report.rows) {
        if (row.level != Row::Level::Record)
            continue;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            const QString shown = CellText(cell, report.columns[i]);
            text.add(std::holds_alternative<std::monostate>(cell.value) ? GuardedText(shown) : shown);
        }
        text.endLine();
    }
    return text.take();
}

} // namespace karvon::report
