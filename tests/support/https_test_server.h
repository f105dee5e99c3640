#pragma once
// A small HTTPS/1.1 server on 127.0.0.1 for tests. It listens on a free port, answers each path with
// a canned reply (404 for unknown paths), can be told never to answer, and keeps every request it
// received. Each connection is served on its own thread and closed after one reply.
#include "tests/support/test_certificates.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace test_support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct CannedReply {
    int status = 200;
    std::string body;
    HeaderList headers; // extra reply headers; Content-Length and Connection are added
    std::chrono::milliseconds delay{0}; // wait before answering
    bool neverAnswer = false;           // read the request, then hold the connection silently

    static CannedReply Text(int status, std::string body) {
        CannedReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
};

struct ReceivedRequest {
    std::string method;
    std::string target; // path with query, as sent
    HeaderList headers;
    std::string body;
    // The value of a header by case-insensitive name; empty when absent.
    std::string Header(std::string_view name) const;
};

class HttpsTestServer {
public:
    // Starts listening at once. Throws std::runtime_error when the certificates or socket fail.
    explicit HttpsTestServer(const TestCertificates& certificates);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int Port() const { return m_port; }
    // "https://127.0.0.1:PORT"
    std::string BaseUrl() const;

    // The reply for a path; a target with a query matches its exact text first, then its path.
    void SetReply(const std::string& path, CannedReply reply);
    void SetDefaultReply(CannedReply reply);
    // Every request from now on is read and never answered (until Stop or destruction).
    void SetNeverAnswer(bool never);

    // Requests read completely (headers and body), all paths or one path (without the query).
    int RequestCount() const;
    int RequestCount(const std::string& path) const;
    std::vector<ReceivedRequest> Requests() const;
    // Connections whose TLS handshake failed (a client refusing the certificate ends up here).
    int HandshakeFailures() const { return m_handshakeFailures.load(); }
    // Waits (up to timeout) until count requests have been read; true when they were.
    bool WaitForRequests(int count, std::chrono::milliseconds timeout) const;

    // Closes every connection and joins all threads; called by the destructor.
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    CannedReply ReplyFor(const std::string& target) const;

    SSL_CTX* m_context = nullptr;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_handshakeFailures{0};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, CannedReply> m_replies;
    CannedReply m_defaultReply = CannedReply::Text(404, "not found");
    bool m_neverAnswer = false;
    std::vector<ReceivedRequest> m_requests;
    std::vector<int> m_openFds;
    std::vector<std::thread> m_connections;
    std::thread m_acceptThread;
};

} // namespace test_support
