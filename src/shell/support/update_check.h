#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QObject;

namespace karvon {

/// What the web site says about the latest release.
struct TAktualizaceInfo {
    /// Cancelled: the user gave up waiting, and needs no message about it.
    enum class State { UpToDate, Available, Failed, Cancelled };

    State state = State::Failed;
    QString version;
    QDate releaseDate;
    QString downloadUrl; ///< The home page unless the manifest names an http or https address.
    QString error;
};

/// Waits for the answer. Never throws.
TAktualizaceInfo CheckForUpdate();

/// Returns at once. Nothing is reported after `owner` is gone.
void CheckForUpdateInBackground(QObject* owner, const std::function<void(const TAktualizaceInfo&)>& done);

} // namespace karvon
