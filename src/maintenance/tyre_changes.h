#pragma once

#include "foundation/db/transaction.h"

#include <QDate>

namespace karvon {

inline constexpr int MaxTyreNote = 50;

enum class TyreKind { Universal, Summer, Winter };

/// The names of the kinds, in their order.
QStringList TyreKindNames();

/// The day and reading at which a kind of tyres was put on.
struct TyreChange {
    int id = 0; ///< 0 for a new one.
    QDate date;
    int odometer = 0;
    TyreKind kind = TyreKind::Universal;
    QString note;

    /// Empty for an unknown kind.
    QString kindName() const { return TyreKindNames().value(static_cast<int>(kind)); }
};

/// Newest first.
std::vector<TyreChange> LoadTyreChanges(db::Transaction& tx, int vehicleId);

/// Throws when it is gone.
TyreChange LoadTyreChange(db::Transaction& tx, int id);

void SaveTyreChange(db::Transaction& tx, int vehicleId, const TyreChange& change);
void DeleteTyreChange(db::Transaction& tx, int id);
void DeleteAllTyreChanges(db::Transaction& tx, int vehicleId);

} // namespace karvon
