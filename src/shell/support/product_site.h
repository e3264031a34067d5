#pragma once

#include "foundation/common/http.h"

#include <QJsonObject>

// How the program talks to the product's web site.
namespace karvon {

HttpRequest SiteRequest(const QString& url, const QByteArray& form = {});

struct SiteAnswer {
    QJsonObject members;
    QString error; ///< Ready to show; empty when the site answered with a JSON object.
};

/// The status is not examined: the site explains its refusals in the body.
SiteAnswer ReadSiteAnswer(const HttpReply& reply);

} // namespace karvon
