/*
 * Checks route lookups with a local web server as the routing service and a test database holding
 * the route cache. A lookup is answered from the cache if it can be; otherwise the service is
 * asked and a good reply is kept, so a test that expects a request needs a pair not looked up
 * successfully before. On failure, serviceFailed() separates a service that gave no usable answer
 * from one that knows no route. The other tests cover the lists of known places, which follow the
 * trips table, and the map links.
 */
#include "foundation/common/http.h"
#include "foundation/common/settings/services.h"
#include "support/database_test.h"
#include "support/web_server.h"
#include "trips/routing/known_places.h"
#include "trips/routing/map_links.h"
#include "trips/routing/route_lookup.h"

namespace karvon {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

struct Routing : test::DatabaseTest {
    // The server is a member and so already constructed when the body asks for its address.
    Routing() {
        settings::RoutingService.set(server.url());
        settings::RoutingToken.set("token");
    }

    void store(const QString& from, const QString& to, Route route) {
        db::Write(db_, WriteRouteCache, from, to, route);
    }

    test::WebServer server;
};

TEST_F(Routing, AsksOnceAndThenAnswersOfflineInBothDirections) {
    const QString longName(150, u'ž');
    // The body decides, not the status: a complete route is accepted even with 500. The 16.5
    // minutes become 16 here and 17.5 become 18 further down, so halves go to the even number.
    server.answer(R"({"ok": true, "km": 12.4, "minutes": 16.5})", 500);
    EXPECT_EQ(LookupRoute(db_, " Brno-Líšeň &+ ", longName).route, (Route{12.4, 16}));
    const auto& request = server.requests().at(0);
    EXPECT_EQ(request.target,
              "/api/route.php?from=Brno-L%C3%AD%C5%A1e%C5%88%20%26%2B&to=" + QByteArray("%C5%BE").repeated(150));
    EXPECT_EQ(request.headers["x-app-token"], "token");

    server.stop();
    // The way back comes from the cache, whatever the case and outer spaces. Only the first 100
    // characters of a name count there, although all 150 were sent.
    EXPECT_EQ(LookupRoute(db_, longName.left(100), "BRNO-LÍŠEŇ &+").route, (Route{12.4, 16}));
    // The same place at both ends needs neither the cache nor the service.
    EXPECT_TRUE(LookupRoute(db_, " Praha", "praha"));
    EXPECT_TRUE(LookupRoute(db_, "Praha", "Brno").serviceFailed());
}

TEST_F(Routing, BadRepliesFailAndAreNotKept) {
    // The pair stays the same throughout, so a bad reply that was kept would answer the next case.
    // ROUTE_NOT_FOUND is a proper answer, hence no failure of the service.
    const std::tuple<QByteArray, int, QString, bool> cases[]{
        {" \r\n", 502, "HTTP 502 (empty response)", true},
        {"[]", 200, "INVALID_JSON", true},
        {"<html>", 200, "illegal value", true},
        {R"({"ok": "true", "km": 3})", 404, "HTTP 404", true},
        {R"({"ok": true, "km": "3"})", 200, "INVALID_JSON_KM", true},
        {R"({"ok": false, "error": "ROUTE_NOT_FOUND"})", 200, "ROUTE_NOT_FOUND", false},
    };
    for (const auto& [body, status, error, serviceFailed] : cases) {
        server.answer(body, status);
        const RouteResult result = LookupRoute(db_, "Praha", "Brno");
        EXPECT_EQ(result.error, error);
        EXPECT_EQ(result.serviceFailed(), serviceFailed) << error;
    }
    server.staySilent();
    EXPECT_TRUE(LookupRoute(db_, "Praha", "Brno").serviceFailed());
    const auto before = SetHttpDeadline(300ms);
    // Data keeps arriving here, so only a limit on the whole exchange can end the wait.
    server.trickle(R"({"ok": true, "km": 3})", 100ms);
    EXPECT_TRUE(LookupRoute(db_, "Praha", "Brno").serviceFailed());
    SetHttpDeadline(before);
    EXPECT_EQ(LookupRoute(db_, "Praha", " ").error, "EMPTY_LOCATION");

    settings::RoutingService.remove();
    // The text must point to the missing setting and not blame the connection.
    EXPECT_THAT(RouteErrorText(LookupRoute(db_, "Praha", "Brno").error).toStdString(),
                AllOf(HasSubstr("\"Trasy\" in the section [sluzby]"), Not(HasSubstr("internet"))));
}

TEST_F(Routing, WorksWithoutTheDatabase) {
    db_.close();
    // A negative distance is raised to 0 and does not fail the lookup.
    server.answer(R"({"ok": true, "km": -1, "minutes": 17.5})");
    const RouteResult result = LookupRoute(db_, "Praha", "Brno");
    EXPECT_TRUE(result);
    EXPECT_EQ(result.route, (Route{0, 18}));
}

TEST_F(Routing, AWaypointSumsTheLegsAndStopsAtTheFirstFailure) {
    store("brno", "jihlava", {90, 60});
    store("jihlava", "brno", {95, 65});
    // Stored the other way round from how it is used below: 90 + 130 gives 220 km and 60 + 80
    // gives 140 minutes.
    store("praha", "jihlava", {130, 80});
    EXPECT_EQ(LookupRouteVia(db_, "Brno", "Jihlava", "Praha").route, (Route{220, 140}));
    // A blank waypoint is left out. Both directions are stored for this pair, and the one asked
    // for is used.
    EXPECT_EQ(LookupRouteVia(db_, "Jihlava", " ", "Brno").route, (Route{95, 65}));

    server.answer(R"({"error": "ORIGIN_NOT_FOUND"})");
    EXPECT_EQ(LookupRouteVia(db_, "Nikde", "Zlín", "Praha").error, "ORIGIN_NOT_FOUND");
    // The second leg is not asked for once the first has failed.
    EXPECT_EQ(server.requests().size(), 1u);
    // The first leg is known, but half a sum must not be returned.
    EXPECT_EQ(LookupRouteVia(db_, "Brno", "Jihlava", "Nikde").route, Route());
}

TEST_F(Routing, KnownPlacesFollowEveryChangeOfTheTrips) {
    const auto destinations = [this] { return db::Read(db_, LoadKnownPlaces).to.join(' '); };
    const int car = addVehicle();
    addTrip(car, Today(), 0, 10);
    EXPECT_EQ(destinations(), "Brno");
    addTrip(car, Today(), 10, 20, {{"kam", "Aš"}});
    EXPECT_EQ(destinations(), "Aš Brno");
    // The change is made in the table directly, so the list cannot depend on being told of it.
    execute("UPDATE jizdy SET kam = 'Cheb' WHERE kam = 'Aš'");
    EXPECT_EQ(destinations(), "Brno Cheb");
    execute("DELETE FROM auta");
    EXPECT_EQ(destinations(), "");
}

TEST_F(Routing, KnownPlacesReadAheadTakeUpTheTripsAddedAfterAGapOfIds) {
    const int car = addVehicle();
    addTrip(car, Today(), 0, 10);
    addTrip(car, Today(), 10, 20, {{"kam", "Aš"}, {"pres", "Jihlava "}});
    db::Read(db_, ReadKnownPlacesAhead);
    // The next trip gets an id far above those read ahead, and its places must be found all the
    // same.
    execute("SET GENERATOR gid_jizdy TO 25000");
    addTrip(car, Today(), 20, 30, {{"kam", "Cheb"}, {"odkud", "Brno"}});
    const KnownPlaces places = db::Read(db_, LoadKnownPlaces);
    EXPECT_EQ(places.from.join(' '), "Brno Praha");
    EXPECT_EQ(places.via.join(' '), "Jihlava");
    EXPECT_EQ(places.to.join(' '), "Aš Brno Cheb");
}

TEST_F(Routing, MapLinksEncodeThePlaces) {
    settings::MapService.set("https://map.example");
    // In the path form a space becomes a plus, and the slash is encoded so that it does not split
    // the place in two.
    EXPECT_EQ(MapRouteUrl("Ústí n/L", "", "Brno"), "https://map.example/maps/dir/%C3%9Ast%C3%AD+n%2FL/Brno/");
    EXPECT_EQ(MapDirectionsUrl("Praha 1", "A&B", "Brno"),
              "https://map.example/maps/dir/?api=1&origin=Praha%201&destination=Brno&waypoints=A%26B");
}

} // namespace
} // namespace karvon
