#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace karvon {

enum class CarEventKind { Refuelling, OdometerExchange };

/// A refuelling or an odometer exchange, as fed to the calculator.
struct TCarEvent {
    int id = 0;
    QDate date;
    CarEventKind kind = CarEventKind::Refuelling;
    int odometer = 0;
    double litres = 0;
    bool fullTank = false;
    double totalPrice = 0;
    double pricePerLitre = 0;
    double priceWithoutVat = 0;
    int vatRate = 0;
    QString note;
    QString town;
    int driverId = 0;
    int fuelId = 0;
    int stationId = 0;
    int paymentMethod = 0;
    int oldReading = 0;
    int newReading = 0;
};

/// A refuelling together with what the calculator found out about it.
struct TRefuelStat : TCarEvent {
    int distance = 0;          ///< Since the previous known reading; 0 for the first and for one without a reading.
    double consumption = 0;    ///< Litres per 100 km of the span that this full tank ends, or 0.
    bool partial = false;      ///< Not a full tank.
    int fullTankDistance = 0;  ///< Since the previous full tank; may be 0 or negative.
    double fullTankLitres = 0; ///< Since the previous full tank, this one included.
};

using TRefuelStatArray = std::vector<TRefuelStat>;

/// Consumption from full tank to full tank, across odometer exchanges. Add the events in any
/// order, then call SortEvents and Calculate.
class TConsumptionCalculator {
public:
    void clear();
    void addRefuel(TCarEvent refuelling);
    void addOdometerExchange(QDate date, int oldReading, int newReading);

    /// By day, side of that day's exchange and reading; full ties keep the order they came in.
    void sortEvents();
    void calculate();

    std::vector<TCarEvent> events;
    TRefuelStatArray stats; ///< One row per refuelling, in the order of the events.
    double averageConsumption = 0;
};

} // namespace karvon
