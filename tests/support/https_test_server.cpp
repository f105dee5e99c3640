/*
 * The constructor loads the certificate, binds a loopback port and starts the accept thread, which
 * gives each accepted connection its own thread in Serve. Serve does the handshake, reads one
 * request, records it with its reply chosen, waits if the reply asks for it, and answers. m_mutex
 * guards the replies, requests, open sockets and connection threads, and m_changed wakes both
 * waiting tests and held connections. Stop raises m_stopping first, then ends the accept thread,
 * and only then the connections.
 */
#include "tests/support/https_test_server.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <csignal>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can give,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Without a question mark find gives npos, and substr then returns the whole target.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

const char* ReasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses "METHOD TARGET HTTP/1.1" and the header lines; false when malformed.
bool ParseHead(const std::string& head, ReceivedRequest& out) {
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    std::size_t a = requestLine.find(' ');
    // When there is no first space, npos is passed on as it is; adding 1 would wrap it to 0.
    std::size_t b = requestLine.find(' ', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    out.method = requestLine.substr(0, a);
    // For "GET /a?x=1 HTTP/1.1" a is 3 and b is 10, so the target is the 6 characters from index
    // 4.
    out.target = requestLine.substr(a + 1, b - a - 1);
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        std::size_t colon = line.find(':');
        // A line without a colon is skipped and does not make the head malformed.
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // Only leading blanks go. For a value of nothing but blanks the search gives npos, and the
        // erase empties it.
        value.erase(0, value.find_first_not_of(" \t"));
        out.headers.emplace_back(line.substr(0, colon), value);
    }
    return true;
}

} // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return {};
}

HttpsTestServer::HttpsTestServer(const TestCertificates& certificates) {
    // A client that hangs up before the reply must not kill the test process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    m_context = SSL_CTX_new(TLS_server_method());
    if (!m_context) throw std::runtime_error("HttpsTestServer: SSL_CTX_new failed");
    if (SSL_CTX_use_certificate_chain_file(m_context, certificates.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_context, certificates.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        // The destructor does not run when a constructor throws, so each failure path frees what
        // was acquired so far.
        SSL_CTX_free(m_context);
        throw std::runtime_error("HttpsTestServer: cannot load " + certificates.certFile.string());
    }
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listenFd, 16) != 0 ||
        getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_listenFd >= 0) close(m_listenFd);
        SSL_CTX_free(m_context);
        throw std::runtime_error("HttpsTestServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_wakeFd = eventfd(0, EFD_CLOEXEC);
    // Started last, since the thread uses the context and both descriptors. The socket already
    // listens, so a client may connect as soon as the constructor returns.
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

HttpsTestServer::~HttpsTestServer() {
    // Serve uses m_context, so the threads must be joined before it is freed.
    Stop();
    if (m_wakeFd >= 0) close(m_wakeFd);
    SSL_CTX_free(m_context);
}

std::string HttpsTestServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port); }

void HttpsTestServer::SetReply(const std::string& path, CannedReply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void HttpsTestServer::SetDefaultReply(CannedReply reply) {
    std::lock_guard lock(m_mutex);
    m_defaultReply = std::move(reply);
}

void HttpsTestServer::SetNeverAnswer(bool never) {
    std::lock_guard lock(m_mutex);
    m_neverAnswer = never;
}

int HttpsTestServer::RequestCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

int HttpsTestServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                          [&](const ReceivedRequest& r) { return PathOf(r.target) == path; }));
}

std::vector<ReceivedRequest> HttpsTestServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool HttpsTestServer::WaitForRequests(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // Requests read before the call count as well, so this returns at once when there are enough.
    return m_changed.wait_for(lock, timeout, [&] { return static_cast<int>(m_requests.size()) >= count; });
}

// Takes no lock itself: the caller must hold m_mutex, which cannot be locked twice by one thread.
CannedReply HttpsTestServer::ReplyFor(const std::string& target) const {
    if (m_neverAnswer) {
        CannedReply silent;
        silent.neverAnswer = true;
        return silent;
    }
    if (auto it = m_replies.find(target); it != m_replies.end()) return it->second;
    if (auto it = m_replies.find(PathOf(target)); it != m_replies.end()) return it->second;
    return m_defaultReply;
}

void HttpsTestServer::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop.
    if (m_stopping.exchange(true)) return;
    // An eventfd takes writes of eight bytes, hence the 64-bit type.
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof one);
    // Once the accept thread has ended, no connection can be added behind the swap below.
    if (m_acceptThread.joinable()) m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        // Shutting down unblocks a thread waiting in a read but leaves closing to Serve. Serve
        // removes and closes its descriptor under the same lock, so none listed here is already
        // closed.
        for (int fd : m_openFds) shutdown(fd, SHUT_RDWR);
        connections.swap(m_connections);
    }
    m_changed.notify_all();
    // Joined without the lock, because each thread needs m_mutex to finish.
    for (auto& thread : connections) thread.join();
    close(m_listenFd);
    m_listenFd = -1;
}

void HttpsTestServer::AcceptLoop() {
    while (!m_stopping) {
        // The poll has no timeout; the write to m_wakeFd in Stop is what ends it.
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents || m_stopping) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A client that connects and then stays silent holds its thread for at most ten seconds
        // per read.
        timeval readTimeout{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &readTimeout, sizeof readTimeout);
        std::lock_guard lock(m_mutex);
        m_openFds.push_back(fd);
        m_connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void HttpsTestServer::Serve(int fd) {
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, fd);
    // Every way out of Serve runs this once. SSL_free does not close a descriptor given by
    // SSL_set_fd, so it is closed here.
    auto finish = [&] {
        SSL_free(ssl);
        std::lock_guard lock(m_mutex);
        m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
        close(fd);
    };
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        ++m_handshakeFailures;
        finish();
        return;
    }

    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    ReceivedRequest request;
    std::size_t contentLength = 0;
    while (!m_stopping) {
        if (headEnd == std::string::npos) {
            // The whole buffer is searched after each read, as the blank line may arrive split
            // over two of them.
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                if (!ParseHead(data.substr(0, headEnd), request)) break;
                std::string length = request.Header("Content-Length");
                contentLength = length.empty() ? 0 : std::stoul(length);
            }
        }
        // The 4 is the length of the blank-line marker: a head of 50 bytes with a body of 10 needs
        // 64. Checking before the read avoids waiting for bytes that will not come.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + contentLength) break;
        int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // A request cut short, or overtaken by Stop, is neither recorded nor answered.
    if (headEnd == std::string::npos || data.size() < headEnd + 4 + contentLength || m_stopping) {
        ERR_clear_error();
        finish();
        return;
    }
    request.body = data.substr(headEnd + 4, contentLength);

    CannedReply reply;
    {
        // Choosing the reply and recording the request under one lock means that a SetReply made
        // after the request was counted no longer affects it.
        std::lock_guard lock(m_mutex);
        reply = ReplyFor(request.target);
        m_requests.push_back(request);
    }
    m_changed.notify_all();

    {
        // Waiting releases the lock, so other connections go on meanwhile, and Stop ends either
        // wait early.
        std::unique_lock lock(m_mutex);
        if (reply.neverAnswer)
            m_changed.wait(lock, [&] { return m_stopping.load(); });
        else if (reply.delay.count() > 0)
            m_changed.wait_for(lock, reply.delay, [&] { return m_stopping.load(); });
    }
    if (!m_stopping) {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
        for (const auto& [key, value] : reply.headers) out += key + ": " + value + "\r\n";
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        out += reply.body;
        SSL_write(ssl, out.data(), static_cast<int>(out.size()));
        SSL_shutdown(ssl);
    }
    ERR_clear_error();
    finish();
}

} // namespace test_support
