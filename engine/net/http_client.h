#pragma once
// HTTPS client. Requests run on one worker thread (a curl multi handle, a few transfers at once,
// the rest queued); each result is handed to the main thread through the poster given at
// construction, and the callback runs there. Certificates are always verified.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <unordered_set>
#include <vector>

namespace engine {

class MainThreadQueue;
class Settings;

// Hands a task to the main thread (the main loop's queue of posted results). Must be thread-safe.
using MainThreadPost = std::function<void(std::function<void()>)>;

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url; // https only
    HttpHeaders headers;
    std::string body; // sent with Post
    std::chrono::milliseconds timeout{10000}; // whole transfer, connection included
};

struct HttpResponse {
    long status = 0;   // the HTTP status; 0 when no response came
    std::string body;  // the reply body (empty on a transport error)
    std::string error; // empty when a response came; otherwise what went wrong
    bool Completed() const { return error.empty(); }
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpClientOptions {
    // Certificates (PEM) trusted in addition to the system's store (which stays trusted through the
    // system's certificate folder); empty: the system's store only.
    std::string caFile;
    int maxInFlight = 3;    // transfers at the same time; later requests wait their turn
    std::size_t maxBodyBytes = 16 * 1024 * 1024; // a longer reply is an error
};

// The options the settings give: "network.trustedCaFile" as the extra trusted certificates.
HttpClientOptions HttpClientOptionsFromSettings(const Settings& settings);

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    HttpClient(HttpClientOptions options, MainThreadPost post);
    // Results go to the main loop's queue, which must outlive the client.
    HttpClient(HttpClientOptions options, MainThreadQueue& queue);
    // Cancels what is queued or running and joins the worker; no callback runs afterwards, even
    // one already posted to the main thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread only. Queues the request. The callback runs once on the main thread with the result; a request
    // that cannot be sent (not https, a header with a line break) reports its error the same way.
    RequestId Send(HttpRequest request, Callback callback);
    RequestId Get(std::string url, HttpHeaders headers, std::chrono::milliseconds timeout, Callback callback);
    RequestId Post(std::string url, std::string body, HttpHeaders headers, std::chrono::milliseconds timeout,
                   Callback callback);

    // Main thread only. Drops a request that is queued, running or whose result waits on the main
    // thread: its callback will not run. Ids whose callback already ran are ignored.
    void Cancel(RequestId id);

    // Requests queued or running (not counting results waiting on the main thread).
    std::size_t Pending() const;

private:
    struct Transfer;
    void Run();
    void Deliver(RequestId id, Callback callback, HttpResponse response);

    // Read and written on the main thread only (by Cancel, the destructor and posted results).
    struct MainThreadState {
        bool alive = true;
        std::unordered_set<RequestId> pending; // sent, callback not yet run
        std::unordered_set<RequestId> dropped; // cancelled ids whose result is still to come
    };

    HttpClientOptions m_options;
    MainThreadPost m_post;
    std::shared_ptr<MainThreadState> m_state;

    mutable std::mutex m_mutex;
    std::deque<std::unique_ptr<Transfer>> m_queue;
    std::size_t m_running = 0;
    std::unordered_set<RequestId> m_cancelled; // running requests the worker is to abort
    bool m_stopping = false;
    RequestId m_nextId = 1;
    void* m_multi = nullptr; // CURLM*, used by the worker; curl_multi_wakeup is thread-safe
    std::thread m_worker;
};

} // namespace engine
