/*
 * Starts GET and POST requests and keeps each loader alive in m_loaders until its answer or error
 * has been handled. getData and postData both go through start, where a null fields pointer
 * selects GET; the two listeners set there call the caller's handler and then release, which drops
 * the loader from the list.
 */
#include "controller/WebServiceController.h"
#include <algorithm>
#include "Config.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"

bool WebServiceController::isEnabled() { return !Config::WEB_SERVICE_URL().empty(); }

void WebServiceController::getData(const std::string& url, OnComplete onComplete, OnError onError,
                                   const rt::Receiver* owner) {
    start(url, nullptr, std::move(onComplete), std::move(onError), owner);
}

void WebServiceController::postData(const std::string& url, const rt::UrlLoader::Fields& fields,
                                    OnComplete onComplete, OnError onError, const rt::Receiver* owner) {
    start(url, &fields, std::move(onComplete), std::move(onError), owner);
}

void WebServiceController::start(const std::string& url, const rt::UrlLoader::Fields* fields, OnComplete onComplete,
                                 OnError onError, const rt::Receiver* owner) {
    if (!isEnabled()) {
        if (onError) onError();
        return;
    }
    std::weak_ptr<void> ownerLife = owner ? owner->lifeToken() : std::weak_ptr<void>();
    // An empty weak_ptr counts as expired, so a request without an owner needs this flag or its
    // handlers would never run.
    const bool bound = owner != nullptr;
    auto alive = [ownerLife, bound] { return !bound || !ownerLife.expired(); };
    auto loader = std::make_unique<rt::UrlLoader>();
    rt::UrlLoader* raw = loader.get();
    raw->addEventListener(rt::UrlLoader::COMPLETE, [this, raw, onComplete, alive](rt::Event&) {
        // With the owner gone the answer is discarded, yet the loader is still released.
        if (alive() && onComplete) onComplete(*raw);
        release(raw);
    }, this);
    raw->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, raw, onError, alive](rt::Event&) {
        if (alive() && onError) onError();
        release(raw);
    }, this);
    m_loaders.push_back(std::move(loader));
    if (fields)
        raw->post(url, *fields);
    else
        raw->load(url);
}

void WebServiceController::release(rt::UrlLoader* loader) {
    // Not during its own dispatch: the loader goes on the next turn.
    rt::EventLoop::current().callLater(rt::Duration(0), [this, loader] {
        // The pointer is only compared with those in the list, and nothing is erased when it is
        // not there.
        auto it = std::find_if(m_loaders.begin(), m_loaders.end(), [loader](const auto& p) { return p.get() == loader; });
        if (it != m_loaders.end()) m_loaders.erase(it);
    }, this);
}
