#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "report/table.h"
#include "report/writers.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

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

/// Writes a file line by line: a report of a whole fleet's logbook has millions of cells, and they are encoded and
/// handed on in chunks as they come instead of being gathered first.
class CsvText {
public:
    using Sink = std::function<void(QByteArrayView)>;

    explicit CsvText(Sink sink) : sink_(std::move(sink)) {
        chunk_.reserve(ChunkLength + ChunkLength / 4);
        sink_("\xEF\xBB\xBF");
    }

    void add(QStringView field) {
        chunk_ += lineStarted_ ? u";\"" : u"\"";
        lineStarted_ = true;
        // Quotes are doubled, and what keeps a unit whole on screen stays out of the file.
        if (field.contains(u'"') || field.contains(WordJoiner)) {
            for (const QChar c : field) {
                if (c != WordJoiner)
                    chunk_ += c;
                if (c == u'"')
                    chunk_ += c;
            }
        } else {
            chunk_ += field;
        }
        chunk_ += u'"';
    }

    void endLine() {
        chunk_ += u"\r\n";
        lineStarted_ = false;
        if (chunk_.size() >= ChunkLength)
            flush();
    }

    void finish() { flush(); }

private:
    static constexpr qsizetype ChunkLength = 1 << 16;

    void flush() {
        if (chunk_.isEmpty())
            return;
        // Each piece ends with a line, so it is encoded on its own, and a stray half of a surrogate pair becomes "?" as
        // in every other text the program writes.
        sink_(chunk_.toUtf8());
        chunk_.resize(0);
    }

    Sink sink_;
    QString chunk_;
    bool lineStarted_ = false;
};

void AddRecords(CsvText& text, const Report& report) {
    for (const Column& column : report.columns)
        text.add(GuardedText(column.caption));
    text.endLine();
    for (const Row& row : report.rows) {
        if (row.level != Row::Level::Record)
            continue;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            if (!cell.text.isEmpty())
                text.add(std::holds_alternative<std::monostate>(cell.value) ? GuardedText(cell.text) : cell.text);
            else
                text.add(CellText(cell, report.columns[i]));
        }
        text.endLine();
    }
    text.finish();
}

QByteArray Collected(const std::function<void(CsvText&)>& write) {
    QByteArray content;
    CsvText text([&content](QByteArrayView data) { content += data; });
    write(text);
    return content;
}

} // namespace

QByteArray CsvContent(const std::vector<QStringList>& lines) {
    return Collected([&lines](CsvText& text) {
        for (const QStringList& fields : lines) {
            for (const QString& field : fields)
                text.add(GuardedText(field));
            text.endLine();
        }
        text.finish();
    });
}

QByteArray CsvContent(const Report& report) {
    return Collected([&report](CsvText& text) { AddRecords(text, report); });
}

void WriteCsv(const Report& report, const QString& path) {
    EnsureFolder(QFileInfo(path).absolutePath());
    FileWrittenAside file(path);
    CsvText text([&file](QByteArrayView data) { file.write(data); });
    AddRecords(text, report);
    file.commit();
}

} // namespace karvon::report
