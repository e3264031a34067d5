/*
 * Runs HTTP requests against a local test server and checks how each one ends. SendHttp blocks its
 * caller while events go on running, so whatever must happen during the wait, such as a timer or a
 * click, is set up before the call. SendHttpInBackground returns at once and hands its reply to a
 * callback tied to an owner object. Either way an HttpReply comes back whose failure is empty once
 * the server has answered, even with an error status, and otherwise holds a kind and a reason.
 */
#include "foundation/common/http.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "support/app_test.h"
#include "support/web_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace karvon {
namespace {

using namespace std::chrono_literals;

struct Http : test::AppTest {
    test::WebServer server;
};

TEST_F(Http, PostsAFormAndTakesAnErrorStatusForAnAnswer) {
    server.answer("no such page", 404);
    const HttpReply reply = SendHttp({.url = server.url("/form"), .form = "a=1", .headers = {{"X-Key", "k"}}});

    EXPECT_FALSE(reply.failure);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, "no such page");
    const auto& request = server.requests().at(0);
    // The request names no method: giving it a form is what makes it a POST.
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "a=1");
    EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.headers["accept"], "application/json");
    EXPECT_EQ(request.headers["user-agent"], "Karvon");
    EXPECT_EQ(request.headers["x-key"], "k");
}

TEST_F(Http, SilenceAndRefusalFailWithAReasonWhileEventsKeepRunning) {
    bool eventRan = false;
    // Nothing else in this test runs the event loop, so the timer can fire only inside one of the
    // two SendHttp calls.
    QTimer::singleShot(10ms, [&] { eventRan = true; });
    server.staySilent();
    const HttpReply silence = SendHttp({.url = server.url(), .timeout = 200ms});
    server.stop();
    const HttpReply refusal = SendHttp({.url = server.url()});

    EXPECT_TRUE(eventRan);
    ASSERT_TRUE(silence.failure && refusal.failure);
    EXPECT_FALSE(silence.failure->reason.isEmpty());
    EXPECT_NE(silence.failure->reason, refusal.failure->reason);
}

// A server that never stops sending, slowly or in bulk, is cut off by the deadline or the size cap, and soon.
TEST_F(Http, EndlessAnswersAreCutOff) {
    struct Case {
        const char* name;
        std::function<void(test::WebServer&)> serve;
        HttpFailure::Kind failure;
    };
    // The trickle would need 100 * 100 ms = 10 s, so the 700 ms deadline ends it first. The other
    // two exceed the cap of 1 << 20 = 1,048,576 bytes. 3LL is needed because 3 << 30 does not fit
    // a 32-bit int.
    const Case cases[]{
        {"a byte every 100 ms", [](auto& server) { server.trickle(QByteArray(100, '{'), 100ms); },
         HttpFailure::Kind::TimedOut},
        {"3 GB, announced", [](auto& server) { server.answerHuge(3LL << 30, true); }, HttpFailure::Kind::TooLarge},
        {"40 MB, unannounced", [](auto& server) { server.answerHuge(40 << 20, false); }, HttpFailure::Kind::TooLarge},
    };
    for (const Case& c : cases) {
        test::WebServer endless;
        c.serve(endless);
        QElapsedTimer clock;
        clock.start();
        // A small cap is reached long before the deadline, however slowly a loaded machine moves the bytes.
        const HttpReply reply = SendHttp({.url = endless.url(), .deadline = 700ms, .maxReplySize = 1 << 20});

        ASSERT_TRUE(reply.failure) << c.name;
        EXPECT_EQ(reply.failure->kind, c.failure) << c.name;
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
        // What had arrived before the cut is not handed on as if it were an answer.
        EXPECT_TRUE(reply.body.isEmpty()) << c.name;
    }
}

TEST_F(Http, TheDeadlineHoldsInTheBackgroundToo) {
    const auto before = SetHttpDeadline(300ms);
    // The deadline is shared by all requests that set none of their own, so it is put back even
    // when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { SetHttpDeadline(before); });
    server.trickle(QByteArray(100, '{'), 50ms);
    std::optional<HttpReply> answer;
    // Declared after answer and so destroyed before it: the callback, which writes to answer,
    // cannot outlive its target.
    QObject owner;
    SendHttpInBackground({.url = server.url()}, &owner, [&](const HttpReply& reply) { answer = reply; });

    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    ASSERT_TRUE(answer && answer->failure);
    EXPECT_EQ(answer->failure->kind, HttpFailure::Kind::TimedOut);
}

// The notice appears only for a slow answer, takes the user's click and ends the request at once.
TEST_F(Http, TheUserCancelsAWaitFromItsNotice) {
    server.staySilent();
    QStringList seen;
    // Must be set before SendHttp blocks. If no notice is visible after this second, nothing is
    // clicked and the request runs on to its 20 s limits, which the check of the elapsed time then
    // shows.
    QTimer::singleShot(1000ms, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == "dlgHttpWait") {
                seen << window->windowTitle();
                QTest::mouseClick(window->findChild<QPushButton*>("btStorno"), Qt::LeftButton);
            }
    });
    QElapsedTimer clock;
    clock.start();
    const HttpReply reply = SendHttp({.url = server.url(), .timeout = 20s, .deadline = 20s});

    EXPECT_EQ(seen, QStringList{"Waiting for the server"});
    ASSERT_TRUE(reply.failure);
    EXPECT_EQ(reply.failure->kind, HttpFailure::Kind::Cancelled);
    EXPECT_LT(clock.elapsed(), 3000);

    // A cancelled request must leave nothing behind that spoils the next one.
    server.answer("{}");
    EXPECT_EQ(SendHttp({.url = server.url()}).body, "{}");
}

TEST_F(Http, SendsNothingToOtherSchemesAndNoSecretInTheClear) {
    for (const HttpRequest& request : {HttpRequest{.url = "file:///etc/passwd"}, HttpRequest{.url = "no address"},
                                       HttpRequest{.url = "http://example.invalid/", .confidential = true}}) {
        const HttpReply reply = SendHttp(request);
        ASSERT_TRUE(reply.failure) << request.url;
        // InvalidUrl, rather than a network failure, shows that the address itself was refused: a
        // file, a text without a scheme, and plain http for a confidential request.
        EXPECT_EQ(reply.failure->kind, HttpFailure::Kind::InvalidUrl) << request.url;
    }
}

TEST_F(Http, ARequestDiesWithItsOwner) {
    bool called = false;
    auto owner = std::make_unique<QObject>();
    server.staySilent();
    SendHttpInBackground({.url = server.url(), .timeout = 100ms}, owner.get(),
                         [&](const HttpReply&) { called = true; });
    QTest::qWait(20);
    owner.reset();
    // The timeout falls due about 100 ms after the start, but the owner is gone after 20 ms.
    // Waiting on to about 220 ms gives a late callback time to show itself.
    QTest::qWait(200);
    EXPECT_FALSE(called);
}

TEST_F(Http, ComposesAddresses) {
    EXPECT_EQ(ServiceUrl(settings::ProductSite, "/a"), "");
    settings::ProductSite.set(" example.org/ ");
    // Blanks and the closing slash are dropped and https is added; an unset site gave an empty
    // address above, not a bare "/a".
    EXPECT_EQ(ServiceUrl(settings::ProductSite, "/a"), "https://example.org/a");
    EXPECT_EQ(UrlEncode("Brno-Líšeň 1"), "Brno-L%C3%AD%C5%A1e%C5%88%201");
    // In a form a space becomes +, so a real + must become %2B, and the % of a text that looks
    // encoded becomes %25: "%20" turns into "%2520".
    EXPECT_EQ(UrlEncodeForm("a &č+%20"), "a+%26%C4%8D%2B%2520");
}

} // namespace
} // namespace karvon
