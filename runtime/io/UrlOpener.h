#pragma once
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rt {

// Opens an address in the browser, the store app or another app: the
// desktop's opener (xdg-open, or TANDREL_URL_OPENER) is started directly with
// the address as its one argument, never through a shell. Only the schemes
// http, https, market, itms-apps, amzn, samsungapps and app schemes
// beginning "qv-" are opened; any other address is refused and logged.
// An opener that ends in failure (no handler for the address, say) is said
// on standard error: its end is looked for on the event loop every
// CHECK_EVERY_MS, and at the next open.
class UrlOpener {
public:
    static constexpr const char* DEFAULT_OPENER = "xdg-open";
    static constexpr long long CHECK_EVERY_MS = 250;

    static UrlOpener& instance();
    // http, https or a store's scheme, then "://" and an address: all that a
    // link from outside the app may open.
    static bool isWebOrStoreAddress(const std::string& url);
    // Those, and the app schemes beginning "qv-".
    static bool isAllowed(const std::string& url);

    // True when the opener was started.
    bool open(const std::string& url);
    // Says each opener that has ended in failure since the last look; true
    // while some are still running.
    bool reap();
    void setOpener(std::string program) { m_opener = std::move(program); }
    const std::string& opener() const { return m_opener; }
    // Blocks until every opener started so far has exited, and says those
    // that failed (tests).
    void waitForOpeners();

private:
    struct Child {
        pid_t pid;
        std::string url;
    };

    UrlOpener();
    void watch();
    void ended(const Child& child, int status) const;

    std::string m_opener;
    std::vector<Child> m_children;
    std::weak_ptr<void> m_watchingOn; // the loop of the pending look, while it lives
};

} // namespace rt
