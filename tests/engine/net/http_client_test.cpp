/*
 * Runs HttpClient against a local HTTPS server with certificates made for the test. Requests are
 * worked on away from the main thread; a finished result is posted to the MainThreadQueue, and its
 * callback runs only when the test drains that queue. This lets a test hold a result undelivered
 * and then cancel the request or destroy the client. The tests cover replies, timeouts, trust,
 * refused input, the limit on running requests, cancelling, the body size limit and redirects.
 */
#include "engine/net/http_client.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/settings/settings.h"
#include "tests/support/https_test_server.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpClientOptions;
using engine::HttpResponse;
using test_support::CannedReply;
using test_support::HttpsTestServer;

namespace {

// Drains the main loop's queue until done() holds or the time limit passes; true when done.
template <class Done>
bool DrainUntil(engine::MainThreadQueue& queue, Done done, std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before each drain, so one that already holds returns true without
    // delivering anything. A request that gets no answer ends the loop with false after the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        queue.Drain();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The order of the members matters: the certificates are written into the temporary folder and the
// server is started with them, so each must be declared after what it uses. A test's client is a
// local variable and is destroyed before the queue and the server.
class HttpClientTest : public ::testing::Test {
protected:
    test_support::TempDir m_dir{"net-test"};
    test_support::TestCertificates m_certs = test_support::MakeTestCertificates(m_dir.Path(), "server");
    HttpsTestServer m_server{m_certs};
    engine::MainThreadQueue m_queue;

    // The test's authority, trusted through the setting the game reads.
    HttpClientOptions TrustingOptions() {
        // Starts from the default settings and changes only the trusted authority. EXPECT is used
        // because the fatal ASSERT forms work only in functions that return void.
        engine::Settings settings;
        EXPECT_TRUE(engine::Settings::Load(settings, DRESSUP_RESOURCE_DIR));
        EXPECT_TRUE(settings.Set("network.trustedCaFile", m_certs.caFile.string()));
        return engine::HttpClientOptionsFromSettings(settings);
    }
};

} // namespace

TEST_F(HttpClientTest, GetReplyArrivesOnTheMainThreadWithStatusBodyAndHeadersSent) {
    m_server.SetReply("/config", CannedReply::Text(200, R"({"code":200})"));
    HttpClient client(TrustingOptions(), m_queue);
    std::optional<HttpResponse> result;
    std::thread::id callbackThread;
    client.Get(m_server.BaseUrl() + "/config?v=3", {{"Content-Type", "application/json;charset=utf-8"}}, 5s,
               [&](const HttpResponse& r) {
                   result = r;
                   callbackThread = std::this_thread::get_id();
               });
    // Waits on the server side without draining, so the callback cannot have run yet when this
    // returns.
    ASSERT_TRUE(m_server.WaitForRequests(1, 5s));
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return result.has_value(); }));
    // The callback ran inside Drain, on the thread that called it.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(result->Succeeded()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"code":200})");
    auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/config?v=3");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json;charset=utf-8");
}

TEST_F(HttpClientTest, PostSendsBodyAndReportsNonSuccessStatusAsCompleted) {
    m_server.SetReply("/events", CannedReply::Text(503, "busy"));
    HttpClient client(TrustingOptions(), m_queue);
    std::optional<HttpResponse> result;
    client.Post(m_server.BaseUrl() + "/events", R"({"e":"open"})", {{"Content-Type", "application/json"}}, 5s,
                [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return result.has_value(); }));
    // Completed means that a whole HTTP reply arrived, whatever its status; Succeeded also looks
    // at the status. The 503 here is completed but not a success, and its body is still delivered.
    EXPECT_TRUE(result->Completed());
    EXPECT_FALSE(result->Succeeded());
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(result->body, "busy");
    ASSERT_EQ(m_server.RequestCount("/events"), 1);
    EXPECT_EQ(m_server.Requests()[0].method, "POST");
    EXPECT_EQ(m_server.Requests()[0].body, R"({"e":"open"})");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersGivesTimeoutAfterTheSetTime) {
    m_server.SetNeverAnswer(true);
    HttpClient client(TrustingOptions(), m_queue);
    std::optional<HttpResponse> result;
    auto started = std::chrono::steady_clock::now();
    client.Get(m_server.BaseUrl() + "/config", {}, 400ms, [&](const HttpResponse& r) { result = r; });
    // The drain limit of 5 seconds is far above the request's 400 ms, so the client's own timeout
    // must end the wait. The upper check of 3 seconds leaves room for a slow machine.
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return result.has_value(); }, 5s));
    auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(elapsed, 400ms);
    EXPECT_LT(elapsed, 3s);
    EXPECT_FALSE(result->Completed());
    // No reply came, so there is no status to report and it stays 0.
    EXPECT_EQ(result->status, 0);
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
    // The server did receive the request, so the timeout comes from the missing reply and not from
    // a failed connection.
    EXPECT_EQ(m_server.RequestCount(), 1);
}

TEST_F(HttpClientTest, CertificateFromAnotherAuthorityIsRefused) {
    m_server.SetReply("/config", CannedReply::Text(200, "secret"));
    // A second, unrelated authority. The client trusts only this one, while the server still shows
    // a certificate from the first.
    auto other = test_support::MakeTestCertificates(m_dir.Path(), "other");
    HttpClientOptions options;
    options.caFile = other.caFile.string();
    HttpClient client(options, m_queue);
    std::optional<HttpResponse> result;
    client.Get(m_server.BaseUrl() + "/config", {}, 5s, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->Completed());
    EXPECT_EQ(result->body, "");
    EXPECT_FALSE(result->error.empty());
    // The connection fails during the TLS handshake, so the server sees no HTTP request.
    EXPECT_EQ(m_server.RequestCount(), 0);

    // The system store does not know the test authority either.
    HttpClient systemClient(HttpClientOptions{}, m_queue);
    // Without this reset the next DrainUntil would return at once with the result of the first
    // client.
    result.reset();
    systemClient.Get(m_server.BaseUrl() + "/config", {}, 5s, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->Completed());
    EXPECT_EQ(m_server.RequestCount(), 0);
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedWithoutContactingTheServer) {
    engine::LogCapture capture;
    HttpClient client(TrustingOptions(), m_queue);
    const std::string base = m_server.BaseUrl();
    // The rows are plain http, a file URL, a line break in the URL, a line break in a header
    // value, and a colon in a header name. The line breaks would otherwise add a header of their
    // own to the request.
    struct Case {
        std::string url;
        engine::HttpHeaders headers;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(m_server.Port()) + "/config", {}},
        {"file:///etc/passwd", {}},
        {base + "/a\r\nX-Injected: 1", {}},
        {base + "/config", {{"X-Name", "v\r\nX-Injected: 1"}}},
        {base + "/config", {{"Bad:Name", "v"}}},
    };
    int answered = 0;
    for (const auto& c : cases) {
        client.Get(c.url, c.headers, 2s, [&](const HttpResponse& r) {
            EXPECT_FALSE(r.Completed());
            ++answered;
        });
    }
    // A refused request is still answered through its callback, so a caller waiting for a result
    // does not wait forever. Each of the five rows must give one answer.
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return answered == static_cast<int>(std::size(cases)); }));
    EXPECT_EQ(m_server.RequestCount(), 0);
    EXPECT_EQ(capture.Count("request refused"), static_cast<int>(std::size(cases)));
}

TEST_F(HttpClientTest, AtMostTheConfiguredNumberRunAtOnceAndTheRestAreQueued) {
    CannedReply slow = CannedReply::Text(200, "ok");
    slow.delay = 300ms;
    m_server.SetReply("/slow", slow);
    HttpClientOptions options = TrustingOptions();
    options.maxInFlight = 2;
    HttpClient client(options, m_queue);
    int done = 0;
    for (int i = 0; i < 5; ++i)
        client.Get(m_server.BaseUrl() + "/slow", {}, 5s, [&](const HttpResponse& r) {
            EXPECT_TRUE(r.Succeeded()) << r.error;
            ++done;
        });
    ASSERT_TRUE(m_server.WaitForRequests(2, 3s));
    // The wait of 150 ms is shorter than the server's delay of 300 ms, so both slots are normally
    // still taken. A third request seen now would mean that the limit is not kept.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(m_server.RequestCount(), 2); // the other three wait for a free slot
    // Counts running and waiting requests together: two on the wire and three queued.
    EXPECT_EQ(client.Pending(), 5u);
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return done == 5; }));
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsAtOnceAndNoCallbackRunsAfterwards) {
    m_server.SetReply("/fast", CannedReply::Text(200, "ok"));
    std::atomic<int> calls{0};
    // Held by pointer so that the test can destroy the client at a chosen moment while the queue
    // and server live on.
    auto client = std::make_unique<HttpClient>(TrustingOptions(), m_queue);
    client->Get(m_server.BaseUrl() + "/fast", {}, 5s, [&](const HttpResponse&) { ++calls; });
    // Wait until the finished result sits in the queue, undelivered.
    auto end = std::chrono::steady_clock::now() + 5s;
    while (m_queue.PendingCount() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
    // The first result is now posted but not delivered, which is the state that the final drain
    // must handle.
    ASSERT_EQ(m_queue.PendingCount(), 1u);
    m_server.SetNeverAnswer(true);
    for (int i = 0; i < 4; ++i)
        client->Get(m_server.BaseUrl() + "/hang", {}, 30s, [&](const HttpResponse&) { ++calls; });
    // The count includes the earlier /fast request, so reaching four means that three of the
    // hanging ones have arrived.
    ASSERT_TRUE(m_server.WaitForRequests(4, 5s)); // one done, three hanging, one queued
    auto before = std::chrono::steady_clock::now();
    client.reset();
    // The hanging requests have a timeout of 30 seconds, so the destructor must abort them and not
    // wait for them to end.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    // The result posted for /fast is still in the queue here. Its callback must be skipped
    // although the client that posted it no longer exists.
    m_queue.Drain();
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBackWhereverTheyWere) {
    CannedReply slow = CannedReply::Text(200, "slow");
    slow.delay = 200ms;
    m_server.SetReply("/slow", slow);
    m_server.SetReply("/fast", CannedReply::Text(200, "fast"));
    HttpClientOptions options = TrustingOptions();
    // With one slot the three requests stand in a known order: the first is on the wire and the
    // other two wait behind it.
    options.maxInFlight = 1;
    HttpClient client(options, m_queue);
    std::vector<std::string> heard;
    // Records the error text when the body is empty, so a cancelled request that wrongly reported
    // a failure would show up in the list as well.
    auto record = [&](const HttpResponse& r) { heard.push_back(r.body.empty() ? r.error : r.body); };

    auto running = client.Get(m_server.BaseUrl() + "/slow", {}, 5s, record);
    auto queued = client.Get(m_server.BaseUrl() + "/fast", {}, 5s, record);
    auto kept = client.Get(m_server.BaseUrl() + "/fast", {}, 5s, record);
    ASSERT_TRUE(m_server.WaitForRequests(1, 5s));
    client.Cancel(queued);  // still waiting for the one slot
    client.Cancel(running); // on the wire
    // Cancelling the running request frees the slot, and the kept request is the next to use it.
    // Its body is the only entry expected.
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"fast"});
    (void)kept;

    // A result already waiting on the main thread is dropped too.
    auto waiting = client.Get(m_server.BaseUrl() + "/fast", {}, 5s, record);
    auto end = std::chrono::steady_clock::now() + 5s;
    while (m_queue.PendingCount() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
    // The result has already been posted, so Cancel must stop the delivery and not the transfer.
    client.Cancel(waiting);
    m_queue.Drain();
    client.Cancel(waiting); // ignored: nothing to drop
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(client.Pending(), 0u);
    // The two are the kept request and the one cancelled after its result arrived.
    EXPECT_EQ(m_server.RequestCount("/fast"), 2); // the cancelled queued one was never sent
}

TEST_F(HttpClientTest, OversizedRepliesAndRedirectsToPlainHttpAreErrors) {
    m_server.SetReply("/big", CannedReply::Text(200, std::string(4096, 'x')));
    CannedReply redirect = CannedReply::Text(302, "");
    // The target has the same host and port but plain http, so only the change of scheme can be
    // the reason for the error.
    redirect.headers = {{"Location", "http://127.0.0.1:" + std::to_string(m_server.Port()) + "/plain"}};
    m_server.SetReply("/moved", redirect);
    CannedReply secureRedirect = CannedReply::Text(301, "");
    // A relative target keeps https, so this redirect is followed and ends at the reply of
    // /config.
    secureRedirect.headers = {{"Location", "/config"}};
    m_server.SetReply("/old", secureRedirect);
    m_server.SetReply("/config", CannedReply::Text(200, "here"));

    HttpClientOptions options = TrustingOptions();
    // The /big reply has 4096 bytes and passes this limit; the other replies stay well below it.
    options.maxBodyBytes = 1000;
    HttpClient client(options, m_queue);
    std::map<std::string, HttpResponse> results;
    // The path is captured by value because the loop variable has changed or gone by the time a
    // callback runs. It serves as the key, so the order in which the replies arrive does not
    // matter.
    for (const char* path : {"/big", "/moved", "/old"})
        client.Get(m_server.BaseUrl() + path, {}, 5s, [&, path](const HttpResponse& r) { results[path] = r; });
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return results.size() == 3; }));
    EXPECT_FALSE(results["/big"].Completed());
    EXPECT_NE(results["/big"].error.find("larger than 1000 bytes"), std::string::npos) << results["/big"].error;
    // The part received before the limit was passed is not handed to the caller.
    EXPECT_TRUE(results["/big"].body.empty());
    EXPECT_FALSE(results["/moved"].Completed()) << results["/moved"].status;
    EXPECT_TRUE(results["/old"].Succeeded()) << results["/old"].error;
    EXPECT_EQ(results["/old"].body, "here");
}
