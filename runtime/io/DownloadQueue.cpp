/*
 * Fetches a fixed list of items with a limited number in flight, and reports once when the last
 * one ends. load() opens the first slots, and each finished item then starts the next waiting one.
 * Once load() has run, append() adds nothing, so the indexes the listeners carry and the
 * references into m_items stay valid.
 */
#include "runtime/io/DownloadQueue.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/io/UrlLoader.h"

namespace rt {

DownloadQueue::DownloadQueue(std::string name) : m_name(std::move(name)) {}

DownloadQueue::~DownloadQueue() = default;

void DownloadQueue::append(const std::string& itemName, const std::string& url) {
    if (m_started) return;
    m_items.push_back(Item{itemName, url, nullptr, std::nullopt, false});
}

void DownloadQueue::load() {
    if (m_started) return;
    m_started = true;
    if (m_items.empty()) {
        // Still asynchronous, like a queue with items.
        EventLoop::current().callLater(Duration(0), [this] {
            m_finished = true;
            Event done(COMPLETE);
            dispatchEvent(done);
        }, this);
        return;
    }
    for (size_t i = 0; i < PARALLEL; ++i) startNext();
}

void DownloadQueue::startNext() {
    if (m_next >= m_items.size()) return;
    const size_t index = m_next++;
    Item& item = m_items[index];
    item.loader = std::make_unique<UrlLoader>();
    item.loader->addEventListener(UrlLoader::COMPLETE, [this, index](Event&) { handler_onItemDone(index, true); }, this);
    item.loader->addEventListener(IOErrorEvent::IO_ERROR, [this, index](Event&) { handler_onItemDone(index, false); }, this);
    item.loader->load(item.url);
}

void DownloadQueue::handler_onItemDone(size_t index, bool ok) {
    Item& item = m_items[index];
    // An item counts once even if both events arrive; a second count would send "complete" too
    // early.
    if (item.done) return;
    item.done = true;
    if (ok) {
        Bytes data = item.loader->takeData();
        if (!data.empty()) item.bytes = std::move(data);
    }
    ++m_doneCount;
    // Refills the freed slot. With 6 items, 4 start at once, the first two endings start the other
    // two, and the sixth ending goes on to send "complete".
    startNext();
    if (m_doneCount < m_items.size()) return;
    // Set before dispatching, so that a listener already finds finished() true.
    m_finished = true;
    Event done(COMPLETE);
    dispatchEvent(done);
}

const DownloadQueue::Bytes* DownloadQueue::content(const std::string& itemName) const {
    // If a name was appended twice, the first item answers, even when it failed and the second has
    // bytes.
    for (const auto& item : m_items)
        if (item.name == itemName) return item.bytes ? &*item.bytes : nullptr;
    return nullptr;
}

} // namespace rt
