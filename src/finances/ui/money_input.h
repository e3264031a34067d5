#pragma once

class QWidget;

namespace karvon {

/// Tells the window's amount fields that they hold money, which has two decimals at most: a pasted "12.50" is twelve
/// and a half anywhere, but "12.500" is that only where the point is the decimal separator.
void ReadAmountsAsMoney(QWidget& window);

} // namespace karvon
