#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// One HTTP request, run by libcurl on the shared WorkerPool; the outcome
// comes back on the event loop as "complete" (data() holds the answer) or
// "ioError" for every failure: no connection, a time-out, a status that is
// not 2xx, an answer over the size cap, an address that is not http(s), no
// worker to run it. TLS certificates and host names are verified, and a
// request that starts on https follows only https redirects.
class UrlLoader : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    // Connecting may take this long.
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    // The whole request, however steadily the answer comes.
    static constexpr long TOTAL_TIMEOUT_MS = 30000;
    // No byte sent or received for this long ends the request.
    static constexpr long IDLE_TIMEOUT_MS = 10000;
    static constexpr size_t MAX_ANSWER_BYTES = 8u * 1024u * 1024u;

    using Fields = std::vector<std::pair<std::string, std::string>>;

    UrlLoader() = default;
    ~UrlLoader() override;

    // GET of url. A new request abandons the one before.
    void load(const std::string& url);
    // POST of the fields, form-encoded.
    void post(const std::string& url, const Fields& fields);
    // Abandons the running request at once; it sends nothing. The worker
    // notices at libcurl's next call back and its answer is dropped.
    void close();

    const std::string& url() const { return m_url; }
    // The answer's bytes (text for the callers that asked for text).
    const std::string& data() const { return m_data; }
    std::string takeData() { return std::move(m_data); }
    long status() const { return m_status; }
    bool busy() const { return m_busy; }

    // Shorter limits for tests; the defaults are the constants above.
    void setTimeouts(long connectMs, long totalMs, long idleMs = IDLE_TIMEOUT_MS);
    void setMaxAnswerBytes(size_t bytes) { m_maxBytes = bytes; }
    // Trusts only the certificates in this PEM file instead of the system's
    // (tests, a service with its own authority); empty for the system's.
    void setCertificateAuthority(std::string pemPath) { m_caFile = std::move(pemPath); }

    static std::string formEncode(const Fields& fields);
    // Requests handed to the network so far in this process (an address
    // that is not http(s) never is): a check that nothing leaves the app.
    static size_t requestsSent();

private:
    void start(const std::string& url, bool isPost, std::string body);

    std::string m_url;
    std::string m_data;
    long m_status = 0;
    bool m_busy = false;
    long m_connectMs = CONNECT_TIMEOUT_MS;
    long m_totalMs = TOTAL_TIMEOUT_MS;
    long m_idleMs = IDLE_TIMEOUT_MS;
    size_t m_maxBytes = MAX_ANSWER_BYTES;
    std::string m_caFile;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace rt
