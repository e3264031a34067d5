#pragma once

#include "statistics/vehicle_pass.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace karvon::stats {

/// Reads the records of a list of vehicles ahead of their counting, side by side over attachments of its own to the
/// same file. The counting stays on the caller's thread and in the list's order, so the figures are those of a reading
/// one vehicle after another. Only a few vehicles are read ahead, which bounds the memory a large fleet takes.
class RecordsAhead {
public:
    struct Vehicle {
        const TAutoZaklad* vehicle = nullptr;
        bool brokenDown = false;
    };

    /// At most `mostHelpers` helpers, and none when there is little to share out or no other attachment opens: then the
    /// caller's transaction reads everything.
    RecordsAhead(db::Transaction& tx, const QString& databasePath, int mostHelpers, std::vector<Vehicle> vehicles,
                 const TStatParams& params);
    ~RecordsAhead();
    Q_DISABLE_COPY_MOVE(RecordsAhead)

    /// Waits for the records of the vehicle at `index`, which must be taken in order. A vehicle that a helper could
    /// not read is read again on the caller's transaction, so a failure is reported as it would be without help.
    VehicleRecords take(qsizetype index);

    qsizetype helpers() const { return std::ssize(threads_); }

private:
    struct Slot {
        std::optional<VehicleRecords> records;
        bool done = false;
    };

    void work(db::Connection& connection);
    VehicleRecords read(db::Transaction& tx, qsizetype index) const;

    db::Transaction& tx_;
    const std::vector<Vehicle> vehicles_;
    const TStatParams& params_;
    const int defaultVatRate_;
    std::vector<std::unique_ptr<db::Connection>> connections_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    qsizetype next_ = 0;    ///< The next vehicle a helper reads.
    qsizetype taken_ = 0;   ///< The vehicles the caller has taken.
    qsizetype working_ = 0; ///< The helpers still reading.
    bool stopping_ = false;
};

} // namespace karvon::stats
