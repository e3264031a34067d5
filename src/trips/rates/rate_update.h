#pragma once

#include "foundation/common/vat.h"

#include <functional>

class QObject;

// Newer rates from the web service.
namespace karvon {

/// What the service's manifest says about one country.
struct RatesUpdate {
    enum class State { UpToDate, Available, Failed, NoService };

    State state = State::Failed;
    QDate validFrom;
    QString description;
    QString url; ///< Of a rate file or a web page; empty unless it is an http or https address.
    QString error;

    bool isRatesFile() const;
};

/// Asks in the background for rates that begin after `current`. Destroying `owner` abandons the question.
void CheckRatesManifest(Jurisdiction country, QDate current, QObject* owner,
                        const std::function<void(const RatesUpdate&)>& done);

struct RatesDownload {
    QByteArray content;
    QString error;          ///< Empty after a success.
    bool cancelled = false; ///< The user stopped the wait and is told nothing more.
};

RatesDownload DownloadRates(const QString& url);

} // namespace karvon
