/*
 * Runs an HTTP request through libcurl on a worker thread and brings the outcome back to the event
 * loop that was current when it started. load() and post() both go through start(), which cancels
 * the previous request, gives the new one its own cancel flag and submits perform() to the pool.
 * perform() works on a copied Request and that flag, not on the loader. finish() then runs on the
 * loop, checks that the loader lives and the request is still the current one, stores the result
 * and dispatches the event.
 */
#include "runtime/io/UrlLoader.h"
#include <curl/curl.h>
#include <algorithm>
#include <chrono>
#include <mutex>
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/WorkerPool.h"

namespace rt {

namespace {

// Several workers may get here together; call_once lets one initialise libcurl and holds the
// others until it is done.
void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What curl's two callbacks share during one request. Both run inside curl_easy_perform() on the
// worker's thread, so only cancel, which is set from outside, has to be atomic.
struct Transfer {
    CURL* curl;
    std::string data;
    size_t cap;
    bool overflow = false;
    bool sized = false;
    const std::atomic<bool>* cancel;
    std::chrono::milliseconds idleLimit;
    // The idle clock starts before the connection is made, so looking up the name and connecting
    // count as time without a byte.
    std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
    curl_off_t lastDown = 0, lastUp = 0;
    bool idle = false;
};

// reserve() on a string may round a growth up to twice its capacity; a
// fresh buffer takes the exact size.
void growTo(std::string& data, size_t capacity) {
    if (capacity <= data.capacity()) return;
    std::string bigger;
    bigger.reserve(capacity);
    bigger.append(data);
    data.swap(bigger);
}

size_t receive(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Counts the bytes really delivered, so the cap holds when no length was announced. With a cap
    // of 100 and 90 bytes held, a piece of 10 is taken and one of 11 ends the transfer.
    if (t->data.size() + n > t->cap) {
        t->overflow = true;
        return 0; // makes curl stop with a write error
    }
    if (!t->sized) {
        // An announced length within the cap is the buffer's size from the start.
        t->sized = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            static_cast<curl_off_t>(t->cap) >= length)
            growTo(t->data, static_cast<size_t>(length));
    }
    // Grows by doubling, but never past the cap.
    if (t->data.size() + n > t->data.capacity())
        growTo(t->data, std::min(t->cap, std::max(t->data.size() + n, 2 * t->data.capacity())));
    // The room is there by now. With capacity 1000 and a cap of 1500, a piece that brings the data
    // to 1200 asks for 2000 and gets 1500.
    t->data.append(ptr, n);
    return n;
}

// Curl calls this while nothing moves too, so a stalled transfer can still be cancelled or found
// idle. A result other than zero aborts the transfer.
int progress(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto* t = static_cast<Transfer*>(user);
    if (t->cancel->load()) return 1;
    const auto now = std::chrono::steady_clock::now();
    if (downNow != t->lastDown || upNow != t->lastUp) {
        t->lastDown = downNow;
        t->lastUp = upNow;
        t->lastByte = now;
    } else if (now - t->lastByte >= t->idleLimit) {
        t->idle = true;
        return 1;
    }
    return 0;
}

bool startsWith(const std::string& url, const char* scheme) {
    auto lower = url.substr(0, 8);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind(scheme, 0) == 0;
}

bool isHttp(const std::string& url) { return startsWith(url, "http://") || startsWith(url, "https://"); }

struct Outcome {
    std::string data;
    long status = 0;
    std::string error; // empty on success
};

struct Request {
    std::string url;
    bool isPost;
    std::string body;
    long connectMs, totalMs, idleMs;
    size_t cap;
    std::string caFile;
};

Outcome perform(const Request& r, const std::atomic<bool>* cancel) {
    Outcome out;
    initCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start HTTP";
        return out;
    }
    // Filled by position, so the order of Transfer's fields must not change without this line;
    // those after idleLimit keep their defaults.
    Transfer transfer{curl, {}, r.cap, false, false, cancel, std::chrono::milliseconds(r.idleMs)};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which does not go well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // What began authenticated stays so: no redirect from https down to http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, startsWith(r.url, "https://") ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, r.caFile.c_str());
        // CAINFO replaces only the certificate file; a built-in certificate directory would still
        // be trusted beside it.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, r.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, r.totalMs);
    // Refuses an announced length over the cap before the body is read; receive() covers the
    // answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.cap));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (r.isPost) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Must come before COPYPOSTFIELDS, which copies this many bytes and would otherwise stop
        // at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    // After redirects this is the last answer's status; it stays 0 when no answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_easy_cleanup(curl);
    // The flags are looked at before code, because a stop by receive() or progress() comes back as
    // a general write or abort error that hides the reason.
    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "answer larger than " + std::to_string(r.cap) + " bytes";
    } else if (transfer.idle) {
        out.error = "no byte for " + std::to_string(r.idleMs) + " ms";
    } else if (code != CURLE_OK) {
        out.error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
    } else if (out.status < 200 || out.status > 299) {
        out.error = "HTTP status " + std::to_string(out.status);
    } else {
        out.data = std::move(transfer.data);
    }
    return out;
}

std::atomic<size_t> g_requestsSent{0};

} // namespace

size_t UrlLoader::requestsSent() { return g_requestsSent.load(); }

UrlLoader::~UrlLoader() { close(); }

// The worker shares ownership of the flag, so it can still read it after the loader is gone.
// Before the first request there is no flag to set.
void UrlLoader::close() {
    if (m_cancel) *m_cancel = true;
    m_busy = false;
}

void UrlLoader::setTimeouts(long connectMs, long totalMs, long idleMs) {
    m_connectMs = connectMs;
    m_totalMs = totalMs;
    m_idleMs = idleMs;
}

void UrlLoader::load(const std::string& url) { start(url, false, {}); }

void UrlLoader::post(const std::string& url, const Fields& fields) { start(url, true, formEncode(fields)); }

// A field "a b" with the value "1&2" becomes a%20b=1%262. After the first field the body holds at
// least "=", so the test for "&" works even with empty names.
std::string UrlLoader::formEncode(const Fields& fields) {
    initCurl();
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        for (const std::string* part : {&name, &value}) {
            char* escaped = curl_easy_escape(nullptr, part->data(), static_cast<int>(part->size()));
            body += escaped ? escaped : "";
            curl_free(escaped);
            if (part == &name) body += '=';
        }
    }
    return body;
}

void UrlLoader::start(const std::string& url, bool isPost, std::string body) {
    close();
    m_url = url;
    m_data.clear();
    m_status = 0;
    m_busy = true;
    // A new flag for each request: clearing the old one would bring the abandoned request back to
    // life.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto loop = EventLoop::current().poster();
    std::weak_ptr<void> life = lifeToken();
    auto cancel = m_cancel;
    auto finish = [this, life, cancel](Outcome outcome) {
        // The life token is tested first, since m_cancel may be read only while the loader exists.
        // A flag other than the current one marks the late answer of a replaced request.
        if (life.expired() || cancel != m_cancel || *cancel) return;
        // Cleared before the event goes out, so a listener sees the loader idle and may start the
        // next request from its handler.
        m_busy = false;
        m_status = outcome.status;
        if (outcome.error.empty()) {
            m_data = std::move(outcome.data);
            Event done(COMPLETE);
            dispatchEvent(done);
        } else {
            Log::instance().debug("HTTP " + m_url + ": " + outcome.error);
            IOErrorEvent failure(outcome.error);
            dispatchEvent(failure);
        }
    };
    if (!isHttp(url)) {
        // An empty or foreign address fails at once, without a worker.
        loop->post([finish, url] { finish({{}, 0, "not an http(s) address: \"" + url + "\""}); });
        return;
    }
    ++g_requestsSent;
    // Takes the limits as they are now; a later setTimeouts() applies to the next request only.
    Request request{url, isPost, std::move(body), m_connectMs, m_totalMs, m_idleMs, m_maxBytes, m_caFile};
    const bool started = WorkerPool::instance().submit([loop, finish, cancel, request = std::move(request)] {
        if (*cancel) return; // abandoned while it waited for a worker
        Outcome outcome = perform(request, cancel.get());
        if (*cancel) return;
        loop->post([finish, outcome = std::move(outcome)]() mutable { finish(std::move(outcome)); });
    });
    if (!started) loop->post([finish] { finish({{}, 0, "no worker thread to run the request"}); });
}

} // namespace rt
