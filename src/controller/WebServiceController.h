#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/UrlLoader.h"

// The requests to the maker's web service. Each request calls exactly one of
// its two handlers, once, on the event loop, and is then let go: the
// handlers come off with it, so no answer reaches a caller twice. Handlers
// are bound to their owner and are not called once it is gone.
//
// Without a web-service address nothing is sent: every request fails at
// once (its error handler runs before getData returns) and no loader is made.
class WebServiceController : public rt::Receiver {
public:
    using OnComplete = std::function<void(rt::UrlLoader& loader)>;
    using OnError = std::function<void()>;

    static WebServiceController& instance() { return rt::SharedInstance<WebServiceController>::get(); }

    // GET of url as text.
    void getData(const std::string& url, OnComplete onComplete, OnError onError, const rt::Receiver* owner);
    // POST of the fields, form-encoded.
    void postData(const std::string& url, const rt::UrlLoader::Fields& fields, OnComplete onComplete,
                  OnError onError, const rt::Receiver* owner);
    // Requests under way.
    size_t pending() const { return m_loaders.size(); }

    static bool isEnabled();

private:
    friend class rt::SharedInstance<WebServiceController>;
    WebServiceController() = default;
    void start(const std::string& url, const rt::UrlLoader::Fields* fields, OnComplete onComplete, OnError onError,
               const rt::Receiver* owner);
    void release(rt::UrlLoader* loader);

    std::vector<std::unique_ptr<rt::UrlLoader>> m_loaders;
};
