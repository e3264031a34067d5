#pragma once

#include "foundation/lang/texts.h"
#include "report/html.h"
#include "statistics/tax/claims.h"

#include <functional>

namespace karvon::tax {

using report::Html;

enum class Align { Left, Centre, Right };

/// What a column of a report's table is besides its cells.
struct PageHeading {
    QString text;
    int widthPercent = 0;
    Align align = Align::Left;
    /// The total row's label spans the columns before the first total; a later column without one shows a dash.
    QString total = {};
    int totalSpan = 1;
};

template <typename Row>
struct PageColumn {
    PageHeading heading;
    std::function<Html(const Row&)> cell;
};

template <typename Row>
using PageColumns = std::vector<PageColumn<Row>>;

/// A labelled figure of a recapitulation.
struct Figure {
    QString label;
    Html value;
};

/// A line of a table of amounts.
struct AmountLine {
    QString label;
    VatAmounts amounts;
};

Html Bold(const Html& content);

/// A line of small print below a cell's text; nothing for an empty one.
Html SmallPrint(const Html& content);

/// One PDF report of the pack as HTML: the taxpayer and the vehicle above, the report's own blocks, the footer.
class ReportPage {
public:
    enum class Paper { Portrait, Landscape };
    enum class Signatures { None, DriverAndTaxpayer };

    ReportPage(const QString& title, Paper paper, const TTaxVehicleInfo& vehicle, const TTaxExportOptions& options);

    /// The records with their total row, or a line saying that there are none.
    template <typename Row>
    void addTable(const PageColumns<Row>& columns, const std::vector<Row>& rows,
                  const QString& totalLabel = lng::Other("Total")) {
        std::vector<PageHeading> headings;
        for (const PageColumn<Row>& column : columns)
            headings.push_back(column.heading);
        addTable(headings, rows.size(), totalLabel,
                 [&](size_t row, size_t column) { return columns[column].cell(rows[row]); });
    }

    /// A framed block that is never split between pages; `fill` adds its content.
    void addBox(const QString& title, const std::function<void()>& fill);
    void addFigures(const std::vector<std::vector<Figure>>& rows);

    /// Net amount, VAT and total for a VAT payer, else the total alone.
    void addAmounts(const QString& heading, const std::vector<AmountLine>& lines,
                    const std::optional<VatAmounts>& sum = {});
    void addNote(const Html& note);

    // Each adds nothing when it has nothing to show.
    void addVatSummary(const VatRecap& recap, const QString& note = {});
    void addClaim(const std::optional<Claim>& claim);

    QString finish(Signatures signatures);

private:
    void addTable(const std::vector<PageHeading>& headings, size_t rowCount, const QString& totalLabel,
                  const std::function<Html(size_t row, size_t column)>& cell);

    report::HtmlPage page_;
    bool vatPayer_;
};

/// "21 %"
QString RateText(int vatRate);

} // namespace karvon::tax
