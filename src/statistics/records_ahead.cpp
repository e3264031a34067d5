#include "statistics/records_ahead.h"

#include "foundation/common/vat.h"

#include <QScopeGuard>
#include <QThread>

namespace karvon::stats {
namespace {

/// How many vehicles each helper may read ahead of the counting.
constexpr qsizetype AheadPerHelper = 2;

} // namespace

RecordsAhead::RecordsAhead(db::Transaction& tx, const QString& databasePath, int mostHelpers,
                           std::vector<Vehicle> vehicles, const TStatParams& params)
    : tx_(tx), vehicles_(std::move(vehicles)), params_(params), defaultVatRate_(DefaultVatRate()),
      slots_(vehicles_.size()) {
    const qsizetype wanted = std::min<qsizetype>({QThread::idealThreadCount(), mostHelpers, std::ssize(vehicles_)});
    if (wanted < 2 || databasePath.isEmpty())
        return;
    // The attachments are opened here, on the caller's thread, which the engine's set-up expects; each is then used by
    // one helper alone.
    try {
        for (qsizetype count = 0; count < wanted; ++count) {
            auto connection = std::make_unique<db::Connection>(databasePath);
            connection->open();
            connections_.push_back(std::move(connection));
        }
    } catch (const db::DatabaseError&) {
        // Fewer helpers, or none, still give the same figures.
    }
    if (connections_.size() < 2) {
        connections_.clear();
        return;
    }
    working_ = std::ssize(connections_);
    for (const auto& connection : connections_)
        threads_.emplace_back([this, &connection = *connection] { work(connection); });
}

RecordsAhead::~RecordsAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    connections_.clear();
}

VehicleRecords RecordsAhead::read(db::Transaction& tx, qsizetype index) const {
    const Vehicle& vehicle = vehicles_[static_cast<size_t>(index)];
    return ReadVehicleRecords(tx, *vehicle.vehicle, params_, vehicle.brokenDown, defaultVatRate_);
}

void RecordsAhead::work(db::Connection& connection) {
    const auto leave = qScopeGuard([this] {
        {
            const std::lock_guard lock(mutex_);
            --working_;
        }
        changed_.notify_all();
    });
    try {
        db::Transaction tx(connection);
        for (;;) {
            qsizetype index = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] {
                    return stopping_ || next_ >= std::ssize(vehicles_) ||
                           next_ < taken_ + AheadPerHelper * std::ssize(connections_);
                });
                if (stopping_ || next_ >= std::ssize(vehicles_))
                    return;
                index = next_++;
            }
            std::optional<VehicleRecords> records;
            try {
                records = read(tx, index);
            } catch (...) {
                // Left to the caller, who reads it again and meets the failure itself.
            }
            {
                const std::lock_guard lock(mutex_);
                Slot& slot = slots_[static_cast<size_t>(index)];
                slot.records = std::move(records);
                slot.done = true;
            }
            changed_.notify_all();
        }
    } catch (...) {
        // The transaction did not start. What this helper would have read falls to the others.
    }
}

VehicleRecords RecordsAhead::take(qsizetype index) {
    if (threads_.empty())
        return read(tx_, index);
    std::optional<VehicleRecords> records;
    {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[static_cast<size_t>(index)];
        // Unclaimed when every helper has given up: then the caller reads it itself.
        changed_.wait(lock, [&] { return slot.done || (index >= next_ && working_ == 0); });
        records = std::move(slot.records);
        slot.records.reset();
        taken_ = index + 1;
    }
    changed_.notify_all();
    return records ? std::move(*records) : read(tx_, index);
}

} // namespace karvon::stats
