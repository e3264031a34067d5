#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace karvon {

enum class CarEventKind { Refuelling, OdometerExchange };

/// A refuelling or an odometer exchange, as fed to the calculator.
struct TCarEvent {
    int Id = 0;
    QDate Date;
    CarEventKind Kind = CarEventKind::Refuelling;
    int Odometer = 0;
    double Litres = 0;
    bool FullTank = false;
    double TotalPrice = 0;
    double PricePerLitre = 0;
    double PriceWithoutVat = 0;
    int VatRate = 0;
    QString Note;
    QString Town;
    int DriverId = 0;
    int FuelId = 0;
    int StationId = 0;
    int PaymentMethod = 0;
    int OldReading = 0;
    int NewReading = 0;
};

/// A refuelling together with what the calculator found out about it.
struct TRefuelStat : TCarEvent {
    int Distance = 0;          ///< Since the previous refuelling; 0 for the first.
    double Consumption = 0;    ///< Litres per 100 km of the span that this full tank ends, or 0.
    bool Partial = false;      ///< Not a full tank.
    int FullTankDistance = 0;  ///< Since the previous full tank; may be 0 or negative.
    double FullTankLitres = 0; ///< Since the previous full tank, this one included.
};

using TRefuelStatArray = std::vector<TRefuelStat>;

/// Consumption from full tank to full tank, across odometer exchanges. Add the events in any
/// order, then call SortEvents and Calculate.
class TConsumptionCalculator {
public:
    void Clear();
    void AddRefuel(TCarEvent refuelling);
    void AddOdometerExchange(QDate date, int oldReading, int newReading);

    /// By day, side of that day's exchange and reading; full ties keep the order they came in.
    void SortEvents();
    void Calculate();

    std::vector<TCarEvent> Events;
    TRefuelStatArray Stats; ///< One row per refuelling, in the order of the events.
    double AverageConsumption = 0;
};

} // namespace karvon
