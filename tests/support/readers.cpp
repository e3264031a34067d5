/*
 * Reads finished PDF files and workbooks back so that tests can check their content. Each reader
 * runs an outside program through `OutputOf` and turns what it prints into plain values: text by
 * page for a PDF, and one structure per sheet for a workbook, passed over as JSON. The programs
 * have to be installed, or the calling test fails.
 */
#include "support/readers.h"

#include "foundation/common/process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace karvon::test {
namespace {

// Loads the workbook twice, because one load gives either formulas or their stored results. A
// formula loses its leading "=", and a colour its first two digits, so "FF112233" becomes
// "112233". Columns that share one width are listed one by one.
constexpr char DumpWorkbook[] = R"(
import json, sys
from openpyxl import load_workbook
from openpyxl.utils import get_column_letter

def rgb(color):
    return color.rgb[2:] if color is not None and color.type == "rgb" else ""

def describe(cell, value):
    return {"value": value.isoformat() if hasattr(value, "isoformat") else value,
            "formula": cell.value[1:] if cell.data_type == "f" else "",
            "format": cell.number_format, "bold": bool(cell.font.b), "size": cell.font.sz,
            "color": rgb(cell.font.color), "fill": rgb(cell.fill.fgColor) if cell.fill.fill_type else ""}

values = load_workbook(sys.argv[1], data_only=True)
print(json.dumps([
    {"name": sheet.title,
     "merged": [str(cells) for cells in sheet.merged_cells.ranges],
     "widths": {get_column_letter(column): int(span.width)
                for span in sheet.column_dimensions.values() for column in range(span.min, span.max + 1)},
     "cells": {cell.coordinate: describe(cell, values[sheet.title][cell.coordinate].value)
               for row in sheet.iter_rows() for cell in row if cell.value is not None or cell.has_style}}
    for sheet in load_workbook(sys.argv[1])]))
)";

// A failed run marks the test as failed but does not stop it; the caller still gets whatever was
// printed.
QString OutputOf(const QString& program, const QStringList& arguments) {
    const ProcessResult result = RunProcess(program, arguments);
    EXPECT_TRUE(result.succeeded()) << program.toStdString() << ": " << result.output.toStdString();
    return result.output;
}

SheetContent ToSheet(const QJsonObject& json) {
    SheetContent sheet{.name = json["name"].toString(), .mergedRanges = json["merged"].toVariant().toStringList()};
    const QJsonObject widths = json["widths"].toObject();
    for (auto width = widths.begin(); width != widths.end(); ++width)
        sheet.columnWidths[width.key()] = width->toDouble();
    const QJsonObject cells = json["cells"].toObject();
    for (auto entry = cells.begin(); entry != cells.end(); ++entry) {
        const QJsonValue cell = *entry;
        sheet.cells[entry.key()] = {cell["value"].toVariant(), cell["formula"].toString(), cell["format"].toString(),
                                    cell["bold"].toBool(),     cell["size"].toDouble(),    cell["color"].toString(),
                                    cell["fill"].toString()};
    }
    return sheet;
}

} // namespace

QStringList PdfPages(const QString& path) {
    static const QRegularExpression blanks("[ \u00a0\u202f]+");
    // The layout mode pads columns with blanks, so each run of them, no-break ones included,
    // shrinks to one space. Pages end with a form feed, and empty parts are dropped.
    return OutputOf("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"})
        .replace(blanks, " ")
        .split(u'\f', Qt::SkipEmptyParts);
}

QString PdfText(const QString& path) {
    return PdfPages(path).join(u'\n');
}

std::vector<SheetContent> ReadWorkbook(const QString& path) {
    // The system's interpreter is the one that the distribution installs openpyxl for.
    const QString json = OutputOf("/usr/bin/python3", {"-W", "ignore", "-c", DumpWorkbook, path});
    // Output that is not valid JSON gives an empty list.
    std::vector<SheetContent> sheets;
    for (const auto& sheet : QJsonDocument::fromJson(json.toUtf8()).array())
        sheets.push_back(ToSheet(sheet.toObject()));
    return sheets;
}

} // namespace karvon::test
