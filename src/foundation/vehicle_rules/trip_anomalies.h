#pragma once

#include "foundation/vehicle_rules/odometer_exchange.h"
#include "foundation/vehicle_rules/vehicle_dates.h"

#include <QFlags>
#include <QHash>

#include <memory>
#include <optional>

namespace karvon {

/// A trip to check. Its moments are in the form of `WallTime`.
struct TJizdaKontrolaVstup {
    int id = 0;
    QDateTime odjezd;
    QDateTime prijezd;
    int tachoStart = 0;
    int tachoCil = 0;
    QString odkud;
    QString kam;
};

/// A refuelling to check the trips against.
struct TTankoKontrolaVstup {
    int id = 0;
    QDate datum;
    int tachometr = 0;
};

enum class TripAnomaly {
    OdometerGap = 1,
    OdometerOverlap = 2,
    TimeOverlap = 4,
    RefuellingConflict = 8,
    InvalidTrip = 16, ///< Its own readings or times contradict each other.
    PlaceMismatch = 32,
    OutsideOwnership = 64,
};
using TripAnomalies = QFlags<TripAnomaly>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TripAnomalies)

/// What is wrong with one trip.
struct TJizdaKontrolaVysledek {
    int id = 0;
    bool problem = false;
    TripAnomalies priznaky;
    QString zprava; ///< One finding on each line.
};

/// One finding for each trip, at the trip's index.
using TJizdaKontrolaVysledekArray = std::vector<TJizdaKontrolaVysledek>;

/// The optional checks; the others always run.
struct AnomalyOptions {
    bool checkGaps = false;
    bool markBoth = false; ///< A finding between two trips also goes to the earlier one.
    bool checkPlaces = false;
    bool checkOwnership = false;

    static constexpr AnomalyOptions all() { return {true, true, true, true}; }
};

/// Checks a vehicle's trips, given in any order, against each other, its refuellings that have a reading and its time
/// of ownership.
TJizdaKontrolaVysledekArray CheckTripAnomalies(std::span<const TJizdaKontrolaVstup> trips,
                                               std::span<const TTankoKontrolaVstup> refuellings,
                                               std::span<const TVymenaTachoVstup> exchanges, AnomalyOptions options,
                                               const VehicleDates& dates = {});

/// A judgement of one vehicle's trips that is kept, so that a change of a few of them costs what changed rather than
/// the whole logbook. Its findings are always those of `CheckTripAnomalies` over the same trips given in the order of
/// their ids, which settles the order of trips that the rules cannot tell apart.
class KeptTripJudgement {
public:
    KeptTripJudgement();
    KeptTripJudgement(std::vector<TVymenaTachoVstup> exchanges, AnomalyOptions options, const VehicleDates& dates);
    ~KeptTripJudgement();
    KeptTripJudgement(KeptTripJudgement&&) noexcept;
    KeptTripJudgement& operator=(KeptTripJudgement&&) noexcept;

    /// Whether it judges by these exchanges and dates; under others every trip must be judged anew.
    bool judgesBy(std::span<const TVymenaTachoVstup> exchanges, const VehicleDates& dates) const;

    /// Judges the trips and refuellings anew. Returns the ids of the trips.
    std::vector<int> judge(std::span<const TJizdaKontrolaVstup> trips, std::vector<TTankoKontrolaVstup> refuellings);

    /// Takes up a change: the trips of the ids are replaced by those of `stored`, and the ids that `stored` lacks are
    /// gone. Given refuellings replace the old ones. Returns the ids of the trips that were added, replaced or removed
    /// and of those whose finding differs afterwards.
    std::vector<int> update(std::span<const int> ids, std::span<const TJizdaKontrolaVstup> stored,
                            std::optional<std::vector<TTankoKontrolaVstup>> refuellings = std::nullopt);

    /// The finding of a judged trip, or nullptr.
    const TJizdaKontrolaVysledek* finding(int id) const;

    /// The number of judged trips.
    std::size_t size() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// The vehicle's stored refuellings, by day and reading, as the trips are judged against them.
std::vector<TTankoKontrolaVstup> LoadRefuellingsToCheck(db::Transaction& transaction, int vehicleId);

/// As `CheckTripAnomalies`, with the refuellings, exchanges and dates that are stored for the vehicle.
TJizdaKontrolaVysledekArray CheckRefuelOdometers(db::Transaction& transaction, int vehicleId,
                                                 std::span<const TJizdaKontrolaVstup> trips, AnomalyOptions options);

/// As `CheckRefuelOdometers`, with refuellings that `LoadRefuellingsToCheck` gave.
TJizdaKontrolaVysledekArray CheckTripsWithRefuellings(db::Transaction& transaction, int vehicleId,
                                                      std::span<const TJizdaKontrolaVstup> trips,
                                                      std::span<const TTankoKontrolaVstup> refuellings,
                                                      AnomalyOptions options);

/// The number of trips with a finding.
int ProblemCount(const TJizdaKontrolaVysledekArray& findings);

/// The index of a trip's finding, or -1. It searches; whoever knows the trip's index needs no search.
int FindCheckResult(const TJizdaKontrolaVysledekArray& findings, int id);

/// Whether a trip can start where the last one ended: "Brno" goes with "brno" and "Brno-Sever", an empty place with
/// anything.
bool PlacesMatch(const QString& destination, const QString& origin);

} // namespace karvon
