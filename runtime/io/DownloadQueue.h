#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/WorkerPool.h"

namespace rt {

class UrlLoader;

// A named queue of raw-byte downloads (pictures). load() fetches the items,
// at most PARALLEL at a time (fewer than the shared pool's threads, so slow
// pictures always leave a thread to the music's refills and the decoding), and sends "complete" once every item has
// finished, whether it succeeded or not: a failed item simply has no bytes,
// and an empty answer (a 204, an empty 200) is a failed item, as no picture
// is empty.
class DownloadQueue : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr size_t PARALLEL = 2;
    static_assert(PARALLEL < WorkerPool::THREADS, "downloads must leave pool threads free");
    // The answer's buffer itself, handed over from the loader without a copy.
    using Bytes = std::string;

    explicit DownloadQueue(std::string name);
    ~DownloadQueue() override;

    const std::string& name() const { return m_name; }
    // Items added after load() are not fetched.
    void append(const std::string& itemName, const std::string& url);
    void load();
    bool finished() const { return m_finished; }
    size_t size() const { return m_items.size(); }

    // The bytes of an item that downloaded; null for a failed or unknown one.
    const Bytes* content(const std::string& itemName) const;

private:
    struct Item {
        std::string name;
        std::string url;
        std::unique_ptr<UrlLoader> loader;
        std::optional<Bytes> bytes;
        bool done = false;
    };
    void startNext();
    void handler_onItemDone(size_t index, bool ok);

    std::string m_name;
    std::vector<Item> m_items;
    size_t m_next = 0;
    size_t m_doneCount = 0;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace rt
