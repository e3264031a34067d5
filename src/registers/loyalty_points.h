#pragma once

#include "foundation/db/transaction.h"

#include <QStringList>

namespace karvon {

inline constexpr int MaxProgrammeName = 20;

/// Points earned, or spent when negative, in a loyalty programme.
struct LoyaltyEntry {
    int id = 0; ///< 0 for a new one.
    QDate date;
    QString programme;
    int points = 0;
};

/// Newest first.
std::vector<LoyaltyEntry> LoadLoyaltyEntries(db::Transaction& tx);
LoyaltyEntry LoadLoyaltyEntry(db::Transaction& tx, int id);
void SaveLoyaltyEntry(db::Transaction& tx, const LoyaltyEntry& entry);
void DeleteLoyaltyEntry(db::Transaction& tx, int id);

/// The names in use, sorted.
QStringList LoadProgrammeNames(db::Transaction& tx);

/// A blank name stands for all entries without one.
qint64 LoyaltyBalance(db::Transaction& tx, const QString& programme);

void NameUnnamedEntries(db::Transaction& tx, const QString& programme);

} // namespace karvon
