#include "runtime/io/UrlLoader.h"
#include <curl/curl.h>
#include <mutex>
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"

namespace rt {

namespace {

void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string data;
    size_t cap;
    bool overflow = false;
    const std::atomic<bool>* cancel;
};

size_t receive(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->data.size() + n > t->cap) {
        t->overflow = true;
        return 0; // makes curl stop with a write error
    }
    t->data.append(ptr, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

bool isHttp(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

struct Outcome {
    std::string data;
    long status = 0;
    std::string error; // empty on success
};

Outcome perform(const std::string& url, bool isPost, const std::string& body, long connectMs, long totalMs,
                size_t cap, const std::atomic<bool>* cancel) {
    Outcome out;
    initCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start HTTP";
        return out;
    }
    Transfer transfer{{}, cap, false, cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (isPost) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_easy_cleanup(curl);
    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "answer larger than " + std::to_string(cap) + " bytes";
    } else if (code != CURLE_OK) {
        out.error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
    } else if (out.status < 200 || out.status > 299) {
        out.error = "HTTP status " + std::to_string(out.status);
    } else {
        out.data = std::move(transfer.data);
    }
    return out;
}

} // namespace

UrlLoader::~UrlLoader() { close(); }

void UrlLoader::close() {
    if (m_cancel) *m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
    m_busy = false;
}

void UrlLoader::setTimeouts(long connectMs, long totalMs) {
    m_connectMs = connectMs;
    m_totalMs = totalMs;
}

void UrlLoader::load(const std::string& url) { start(url, false, {}); }

void UrlLoader::post(const std::string& url, const Fields& fields) { start(url, true, formEncode(fields)); }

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
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto loop = EventLoop::current().poster();
    std::weak_ptr<void> life = lifeToken();
    auto cancel = m_cancel;
    auto finish = [this, life, cancel](Outcome outcome) {
        if (life.expired() || cancel != m_cancel || *cancel) return;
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
    m_worker = std::thread([=, body = std::move(body), connect = m_connectMs, total = m_totalMs, cap = m_maxBytes] {
        Outcome outcome = perform(url, isPost, body, connect, total, cap, cancel.get());
        if (*cancel) return;
        loop->post([finish, outcome = std::move(outcome)]() mutable { finish(std::move(outcome)); });
    });
}

} // namespace rt
