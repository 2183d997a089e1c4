#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// One HTTP request, run by libcurl on a worker thread; the outcome comes
// back on the event loop as "complete" (data() holds the answer) or
// "ioError" for every failure: no connection, a time-out, a status that is
// not 2xx, an answer over the size cap, an address that is not http(s).
// TLS certificates and host names are verified.
class UrlLoader : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    static constexpr long TOTAL_TIMEOUT_MS = 30000;
    static constexpr size_t MAX_ANSWER_BYTES = 8u * 1024u * 1024u;

    using Fields = std::vector<std::pair<std::string, std::string>>;

    UrlLoader() = default;
    ~UrlLoader() override;

    // GET of url. A new request abandons the one before.
    void load(const std::string& url);
    // POST of the fields, form-encoded.
    void post(const std::string& url, const Fields& fields);
    // Abandons the running request; it sends nothing.
    void close();

    const std::string& url() const { return m_url; }
    // The answer's bytes (text for the callers that asked for text).
    const std::string& data() const { return m_data; }
    std::string takeData() { return std::move(m_data); }
    long status() const { return m_status; }
    bool busy() const { return m_busy; }

    // Shorter limits for tests; the defaults are the constants above.
    void setTimeouts(long connectMs, long totalMs);
    void setMaxAnswerBytes(size_t bytes) { m_maxBytes = bytes; }

    static std::string formEncode(const Fields& fields);

private:
    void start(const std::string& url, bool isPost, std::string body);

    std::string m_url;
    std::string m_data;
    long m_status = 0;
    bool m_busy = false;
    long m_connectMs = CONNECT_TIMEOUT_MS;
    long m_totalMs = TOTAL_TIMEOUT_MS;
    size_t m_maxBytes = MAX_ANSWER_BYTES;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace rt
