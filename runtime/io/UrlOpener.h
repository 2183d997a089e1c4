#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace rt {

// Opens an address in the browser, the store app or another app: the
// desktop's opener (xdg-open, or TANDREL_URL_OPENER) is started directly with
// the address as its one argument, never through a shell. Only the schemes
// http, https, market, itms-apps, amzn, samsungapps and app schemes
// beginning "qv-" are opened; any other address is refused and logged.
class UrlOpener {
public:
    static constexpr const char* DEFAULT_OPENER = "xdg-open";

    static UrlOpener& instance();
    static bool isAllowed(const std::string& url);

    // True when the opener was started.
    bool open(const std::string& url);
    void setOpener(std::string program) { m_opener = std::move(program); }
    const std::string& opener() const { return m_opener; }
    // Blocks until every opener started so far has exited (tests).
    void waitForOpeners();

private:
    UrlOpener();
    void reap();

    std::string m_opener;
    std::vector<pid_t> m_children;
};

} // namespace rt
