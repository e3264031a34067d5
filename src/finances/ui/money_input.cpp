/*
 * Cleans text put into amount fields down to digits and one decimal separator, the locale's own.
 */
#include "finances/ui/money_input.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "ui/fields/text_fields.h"

#include <QRegularExpression>

namespace karvon {
namespace {

// A point or comma marks the decimals if one or two digits, or nothing, follow it; otherwise the
// locale's separator does. With a decimal comma "1.234,50" becomes "1234,50" and "12.500" becomes
// "12500". A minus sign is dropped.
QString KeepMoney(const QString& text) {
    static const QRegularExpression beforeCents(R"([.,](?=\d{1,2}\D*$|$))");
    static const QRegularExpression notDigit(R"(\D)");
    const qsizetype cents = text.indexOf(beforeCents);
    const qsizetype mark = cents >= 0 ? cents : text.indexOf(DecimalSeparator());
    if (mark < 0)
        return QString(text).remove(notDigit);
    return text.left(mark).remove(notDigit) + DecimalSeparator() + text.mid(mark).remove(notDigit);
}

} // namespace

void ReadAmountsAsMoney(QWidget& window) {
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (auto* amount = dynamic_cast<AmountField*>(field))
            amount->setFilter(KeepMoney);
    }
}

} // namespace karvon
