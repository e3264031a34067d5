#pragma once

#include <QStringList>

namespace karvon {

/// A filter's condition on an amount, such as "> 500".
struct AmountCondition {
    QString comparison = "=";
    double amount = 0;

    /// The comparisons in the order that filters offer them.
    static QStringList comparisons() { return {"<", ">", "=", "<>", ">=", "<="}; }

    /// An unknown comparison counts as "=".
    bool matches(double value) const {
        if (value < amount)
            return comparison == u"<" || comparison == u"<=" || comparison == u"<>";
        if (value > amount)
            return comparison == u">" || comparison == u">=" || comparison == u"<>";
        return comparison != u"<" && comparison != u">" && comparison != u"<>";
    }
};

} // namespace karvon
