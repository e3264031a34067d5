/*
 * Turns two typed places into a distance and a time, or into an error string that callers later
 * translate. A look-up goes from the place keys to the cache, then to the routing service, and a
 * successful answer is written back to the cache. A route over a waypoint is two such look-ups
 * added together. Place errors and service failures share one string, and the table of place codes
 * tells them apart.
 */
#include "trips/routing/route_lookup.h"

#include "foundation/common/json.h"
#include "foundation/common/numbers.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/service_texts.h"
#include "foundation/lang/texts.h"

#include <algorithm>

namespace karvon {
namespace {

constexpr char EmptyLocation[] = "EMPTY_LOCATION";

struct PlaceError {
    const char* code;
    TextKey message;
};

// The codes must stay in upper case, because the search converts the incoming error to upper case
// first.
constexpr PlaceError PlaceErrors[]{
    {"ORIGIN_NOT_FOUND", lng::Dialogs("dlgRBERouteOriginNotFound")},
    {"DESTINATION_NOT_FOUND", lng::Dialogs("dlgRBERouteDestNotFound")},
    {"ROUTE_NOT_FOUND", lng::Dialogs("dlgRBERouteNotFound")},
    {EmptyLocation, lng::Dialogs("dlgRBERouteEnterFromTo")},
};

// Null means that the error is not about the places, which also holds for the empty error of a
// success.
const PlaceError* FindPlaceError(const QString& error) {
    const auto found = std::ranges::find(PlaceErrors, error.toUpper(), &PlaceError::code);
    return found == std::end(PlaceErrors) ? nullptr : found;
}

// The checks run from the transport inwards: failed request, empty body, unreadable JSON, refusal
// by the service, missing distance. The first that applies decides the error.
RouteResult ReadAnswer(const HttpReply& reply) {
    if (reply.failure)
        return {.error = HttpErrorText(*reply.failure), .cancelled = reply.cancelled()};
    if (reply.body.trimmed().isEmpty())
        return {.error = HttpStatusText(reply.status) + " (empty response)"};
    const ParsedJson json = ParseJsonObject(reply.body);
    if (!json.object)
        return {.error = json.syntaxError.isEmpty() ? "INVALID_JSON" : json.syntaxError};

    const QJsonObject& answer = *json.object;
    // A missing "ok", or one that is not a boolean, counts as a refusal too.
    if (!answer["ok"].toBool()) {
        const QString error = answer["error"].toString();
        return {.error = error.isEmpty() ? HttpStatusText(reply.status) : error};
    }
    // The distance must be a JSON number, so "12" in quotes is refused; missing minutes merely
    // become 0.
    if (!answer["km"].isDouble())
        return {.error = "INVALID_JSON_KM"};
    // Negative values become 0, and minutes are rounded half to even: 42.5 gives 42 and 43.5 gives
    // 44.
    return {
        .route = {std::max(answer["km"].toDouble(), 0.0), std::max(RoundHalfEven(answer["minutes"].toDouble()), 0)}};
}

RouteResult AskService(const QString& from, const QString& to) {
    const QString url =
        ServiceUrl(settings::RoutingService, "/api/route.php?from=" + UrlEncode(from) + "&to=" + UrlEncode(to));
    if (url.isEmpty())
        return {.error = MissingSettingText(settings::RoutingService)};
    const QByteArray token = settings::RoutingToken.get().trimmed().toUtf8();
    return ReadAnswer(SendHttp({.url = url, .headers = {{"X-App-Token", token}}, .confidential = true}));
}

// The cache only saves requests, so a look-up goes on without it.

std::optional<Route> Recall(db::Connection& database, const QString& fromKey, const QString& toKey) {
    // A closed database and a failed read both look like a route not yet stored, so the caller
    // goes on to the service.
    try {
        return database.isOpen() ? db::Read(database, ReadRouteCache, fromKey, toKey) : std::nullopt;
    } catch (const db::DatabaseError&) {
        return std::nullopt;
    }
}

void Remember(db::Connection& database, const QString& fromKey, const QString& toKey, const Route& route) {
    try {
        if (database.isOpen())
            db::Write(database, WriteRouteCache, fromKey, toKey, route);
    } catch (const db::DatabaseError&) {
        // The service is asked again next time.
    }
}

} // namespace

// The empty error is tested first, since a success is not in the table either and would otherwise
// count as a service failure.
bool RouteResult::serviceFailed() const {
    return !error.isEmpty() && !FindPlaceError(error);
}

RouteResult LookupRoute(db::Connection& database, const QString& from, const QString& to) {
    const QString fromKey = RoutePlaceKey(from);
    const QString toKey = RoutePlaceKey(to);
    // The keys are tested rather than the typed texts, so a place of nothing but spaces counts as
    // empty.
    if (fromKey.isEmpty() || toKey.isEmpty())
        return {.error = EmptyLocation};
    // "Brno" and " brno " have the same key and give a successful route of 0 km and 0 minutes,
    // without cache or service.
    if (fromKey == toKey)
        return {};
    if (const std::optional<Route> known = Recall(database, fromKey, toKey))
        return {.route = *known};

    // The service gets the user's spelling, only trimmed; the lower-cased, shortened keys serve
    // the cache alone.
    RouteResult result = AskService(from.trimmed(), to.trimmed());
    // Failures are not stored, so the same places are asked for again next time.
    if (result)
        Remember(database, fromKey, toKey, result.route);
    return result;
}

RouteResult RouteVia(const QString& from, const QString& via, const QString& to, const LegLookup& lookUpLeg) {
    if (via.trimmed().isEmpty())
        return lookUpLeg(from, to);
    // The second leg is looked up only after the first succeeds. A failed leg is returned whole,
    // so its cancelled flag reaches the caller.
    RouteResult first = lookUpLeg(from, via);
    if (!first)
        return first;
    RouteResult second = lookUpLeg(via, to);
    if (!second)
        return second;
    // The minutes are added in 64 bits, since two large legs could overflow an int before the
    // clamp.
    const int minutes = ClampToInt(qint64(first.route.minutes) + second.route.minutes);
    return {.route = {first.route.km + second.route.km, minutes}};
}

RouteResult LookupRouteVia(db::Connection& database, const QString& from, const QString& via, const QString& to) {
    return RouteVia(from, via, to, std::bind_front(LookupRoute, std::ref(database)));
}

std::optional<Problem> CheckRouteEnds(const QString& from, const QString& to) {
    if (!from.isEmpty() && !to.isEmpty())
        return std::nullopt;
    // When both ends are empty, the start is the one named.
    return Problem{lng::Dialogs("dlgRBERouteEnterFromTo"), from.isEmpty() ? "cboOdkud" : "cboKam"};
}

QString RouteFailureText(const QString& error) {
    // Without a service to ask, advice about the internet connection would mislead.
    return error == MissingSettingText(settings::RoutingService) ? error
                                                                 : lng::Dialogs("dlgRBERouteCalcFailed").format(error);
}

QString RouteErrorText(const QString& error) {
    const PlaceError* known = FindPlaceError(error);
    return known ? known->message.text() : RouteFailureText(error);
}

} // namespace karvon
