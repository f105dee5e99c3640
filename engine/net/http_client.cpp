/*
 * Runs HTTPS requests on one worker thread with a curl multi handle and hands the results to the
 * main thread. Send checks a request, queues a Transfer and wakes the worker; Run starts transfers
 * up to the limit, drives curl and passes results to Deliver, which posts the callback. m_mutex
 * guards the queue, the cancelled ids, the id counter, the running count and the stop flag. The
 * pending and dropped sets in m_state have no lock, so Send, Cancel and the destructor belong on
 * the main thread.
 */
#include "engine/net/http_client.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/settings/settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>

namespace engine {
namespace {

void GlobalInitOnce() {
    // The flag is shared by all clients, so curl's global setup runs once even when several are
    // made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithHttps(const std::string& url) {
    static constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

bool HasLineBreakOrNul(std::string_view text) {
    // The length 3 is needed because the set contains a NUL, where a plain literal would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Empty when the request may be sent; otherwise the reason it may not.
std::string CheckRequest(const HttpRequest& request) {
    if (!StartsWithHttps(request.url)) return "only https addresses are allowed";
    if (HasLineBreakOrNul(request.url) || request.url.find(' ') != std::string::npos)
        return "the address holds spaces or control characters";
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header line early and start another, and a colon would move
        // the end of the name. A name with a break is shown as "?" to keep the message on one
        // line.
        if (name.empty() || name.find(':') != std::string::npos || HasLineBreakOrNul(name) || HasLineBreakOrNul(value))
            return "invalid header \"" + (HasLineBreakOrNul(name) ? std::string("?") : name) + "\"";
    }
    // curl takes a timeout of 0 as no limit at all.
    if (request.timeout.count() <= 0) return "the timeout must be positive";
    return {};
}

} // namespace

HttpClientOptions HttpClientOptionsFromSettings(const Settings& settings) {
    HttpClientOptions options;
    options.caFile = settings.GetString("network.trustedCaFile");
    return options;
}

// One request with all that curl needs for it, owned first by the queue and then by the worker's
// active list. curl holds pointers to the body, the error buffer and the object itself, so it must
// keep its address while the handle lives; that is why it is passed around in a unique_ptr.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // A started handle must have been taken off the multi handle before this runs. The header list
    // goes last because the easy handle refers to it. For a transfer that never started, both are
    // null.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        // Called once per chunk. With a limit of 10 and 8 bytes held, a chunk of 2 still fits and
        // one of 3 stops the transfer. The flag lets finish give the real reason instead of curl's
        // general write error.
        if (transfer->body.size() + bytes > transfer->maxBody) {
            transfer->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient(HttpClientOptions options, MainThreadPost post)
    : m_options(std::move(options)), m_post(std::move(post)), m_state(std::make_shared<MainThreadState>()) {
    assert(m_post && "HttpClient needs a poster to the main thread");
    // With a limit of 0 the worker would never start anything.
    m_options.maxInFlight = std::max(1, m_options.maxInFlight);
    GlobalInitOnce();
    m_multi = curl_multi_init();
    // Started last, because Run uses m_multi, m_options and m_state from its first round.
    m_worker = std::thread([this] { Run(); });
}

// The poster keeps a reference to the queue, which must therefore outlive the client.
HttpClient::HttpClient(HttpClientOptions options, MainThreadQueue& queue)
    : HttpClient(std::move(options), [&queue](std::function<void()> task) { queue.Post(std::move(task)); }) {}

// The order matters: the flag stops the worker, clearing alive silences results already posted,
// the wakeup ends a wait in poll, and only after the join may the multi handle be freed. Requests
// still open get no callback.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_state->alive = false;
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_worker.join();
    m_queue.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

HttpClient::RequestId HttpClient::Get(std::string url, HttpHeaders headers, std::chrono::milliseconds timeout,
                                      Callback callback) {
    return Send(HttpRequest{HttpMethod::Get, std::move(url), std::move(headers), {}, timeout}, std::move(callback));
}

HttpClient::RequestId HttpClient::Post(std::string url, std::string body, HttpHeaders headers,
                                       std::chrono::milliseconds timeout, Callback callback) {
    return Send(HttpRequest{HttpMethod::Post, std::move(url), std::move(headers), std::move(body), timeout},
                std::move(callback));
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
    RequestId id;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
    }
    // Entered before a result can be posted, since the delivery task is what removes the id.
    m_state->pending.insert(id);
    if (std::string problem = CheckRequest(request); !problem.empty()) {
        Log::Warning("http: request refused: " + problem);
        HttpResponse response;
        response.error = problem;
        // A refused request reports through the same route as a finished one, so callers handle
        // errors in one place, the callback.
        Deliver(id, std::move(callback), std::move(response));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->maxBody = m_options.maxBodyBytes;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(transfer));
    }
    // Without this the worker could sleep in poll for up to a second before seeing the request.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    return id;
}

void HttpClient::Cancel(RequestId id) {
    // Unknown ids and those already delivered are ignored, so cancelling twice or late does no
    // harm.
    if (m_state->pending.count(id) == 0) return;
    {
        std::lock_guard lock(m_mutex);
        // The search and the mark below share one lock. The worker moves transfers from the queue
        // to its active list under the same lock, so an id cannot slip between the two.
        auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& t) { return t->id == id; });
        if (it != m_queue.end()) {
            m_queue.erase(it); // never started: no result will come
            m_state->pending.erase(id);
            return;
        }
        m_cancelled.insert(id);
    }
    // Running or finished: exactly one result is still to come unless its callback already ran;
    // the posted result sees the id and drops itself.
    m_state->dropped.insert(id);
    // Lets the worker stop the transfer and free its slot now, not when its wait runs out.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// Counts queued and active transfers, but not results that are posted and still wait for the main
// thread.
std::size_t HttpClient::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() + m_running;
}

// Used by Send and by the worker. The task holds the shared state instead of the client, so it can
// still run after the client is gone and finds alive false. A cancelled id is cleared from both
// sets and its callback is not called.
void HttpClient::Deliver(RequestId id, Callback callback, HttpResponse response) {
    m_post([state = m_state, id, callback = std::move(callback), response = std::move(response)] {
        if (!state->alive) return;
        state->pending.erase(id);
        if (state->dropped.erase(id) > 0) return;
        if (callback) callback(response);
    });
}

// Each round checks the stop flag, drops cancelled transfers, fills free slots, lets curl work,
// collects finished transfers and waits. The active list is local to this thread and needs no
// lock; m_running makes its size visible to Pending.
void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> active;

    // False when curl cannot take the transfer (out of memory).
    auto start = [&](Transfer& t) -> bool {
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        if (!e) return false;
        const auto timeoutMs = static_cast<long>(t.request.timeout.count());
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are followed, at most five, and they too must stay on https.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The total limit covers the whole transfer, so connecting may use up all of the time but
        // cannot add to it.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to name the host; the check above only covers who
        // issued it.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, m_options.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "dressup");
        // curl copies each string, so the temporary is enough. The list itself is not copied and
        // stays until the Transfer is destroyed.
        for (const auto& [name, value] : t.request.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (t.request.method == HttpMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size is given so that a body with NUL bytes is sent whole. curl does not copy
            // the data set below, which is why the request stays in the Transfer.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        }
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    };

    auto finish = [&](CURL* easy, CURLcode code) {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        active.erase(it);
        // Must come before t goes out of scope, as its destructor frees the easy handle.
        curl_multi_remove_handle(multi, easy);
        HttpResponse response;
        // Stays 0 when no reply came.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // This means the transfer worked, not that the server agreed: a 404 also comes here, with
        // its body and no error text.
        if (code == CURLE_OK) {
            response.body = std::move(t->body);
        } else if (t->tooLarge) {
            response.error = "the reply is larger than " + std::to_string(t->maxBody) + " bytes";
        } else {
            // curl does not fill the buffer for every failure; the general text for the code is
            // the fallback.
            response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        }
        {
            std::lock_guard lock(m_mutex);
            m_running = active.size();
            // The client is being destroyed, so nothing more is posted.
            if (m_stopping) return;
        }
        Deliver(t->id, std::move(t->callback), std::move(response));
    };

    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            for (auto it = active.begin(); !m_cancelled.empty() && it != active.end();) {
                if (m_cancelled.erase((*it)->id) > 0) {
                    curl_multi_remove_handle(multi, (*it)->easy);
                    HttpResponse cancelled;
                    cancelled.error = "cancelled";
                    // The poster is called with m_mutex held, so it must only queue the task:
                    // running it at once could lead a callback into Send and lock the mutex again.
                    // The callback is skipped on the main thread; this task is what clears the id
                    // there.
                    Deliver((*it)->id, std::move((*it)->callback), std::move(cancelled));
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            m_cancelled.clear(); // ids that had already finished
            // Oldest first: with a limit of 2, one active and three queued, one starts now. A
            // transfer that fails to start takes no slot, and the next one is tried.
            while (static_cast<int>(active.size()) < m_options.maxInFlight && !m_queue.empty()) {
                std::unique_ptr<Transfer> next = std::move(m_queue.front());
                m_queue.pop_front();
                if (start(*next)) {
                    active.push_back(std::move(next));
                } else {
                    HttpResponse failed;
                    failed.error = "cannot start the transfer";
                    Deliver(next->id, std::move(next->callback), std::move(failed));
                }
            }
            m_running = active.size();
        }
        int running = 0;
        // Runs without the lock, so network work does not hold up Send, Cancel or Pending.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            // The message belongs to curl and is void once finish removes the handle, so its
            // values are passed on by copy.
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
        // Returns on network activity, on a wakeup or after a second. A wakeup sent just before
        // the call is remembered, so a request queued after the lock was released is not missed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Detaches what still runs, so that the transfers can be destroyed on return and the
    // destructor can then free the multi handle.
    for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
}

} // namespace engine
