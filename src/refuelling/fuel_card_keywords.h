#pragma once

// What the words of a fuel-card statement mean.

#include "report/csv_import.h"

namespace karvon {

/// The time has a column only so that its header is not taken for something else.
enum class FuelCardField {
    Date,
    Time,
    Card,
    Plate,
    Quantity,
    Total,
    Net,
    VatRate,
    ForeignAmount,
    Currency,
    ExchangeRate,
    City,
    Station,
    Product,
    Odometer,
    Note
};

ColumnMapping DetectFuelCardColumns(const QStringList& headers);

/// Tells fuel from car washes, tolls and coffee. A line without a product is fuel when it has a volume.
bool IsFuelProduct(const QString& product, double litres);

} // namespace karvon
