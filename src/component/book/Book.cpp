/*
 * Keeps the story's pages and a cursor over them. The constructor builds light page records with
 * names, cloud pictures and scripts, and fixes the HD choice for the run. The navigation methods
 * move the cursor and hand out pages through at(), which loads a page's two clips on its first
 * use. A vector of flags, parallel to the page vector, records which pages have been through that
 * step, so the two must keep the same length.
 */
#include "component/book/Book.h"
#include <map>
#include <random>
#include "Config.h"
#include "component/book/PageScriptReader.h"
#include "enum/EmbededResources.h"
#include "runtime/core/Log.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/io/FileSystem.h"

namespace {

// The preset error text is what gets logged when the file cannot be read, because the reader is
// then not called. A failure is logged once and does not stop the book from being built.
std::map<std::string, PageVO> readScripts() {
    std::map<std::string, PageVO> scripts;
    auto text = rt::FileSystem::readText(PageScriptReader::DATA_PATH);
    std::string error = "cannot be read";
    if (!text || !PageScriptReader::read(*text, scripts, error))
        rt::Log::instance().warnOnce("page-scripts", std::string("book: ") + PageScriptReader::DATA_PATH + ": " + error +
                                                         "; the pages have no scripts");
    return scripts;
}

} // namespace

// Both limits are exclusive and one is enough: 1280 x 800 is not HD, 1281 x 600 is, and so is an
// upright 800 x 1280.
bool Book::isHDFor(unsigned w, unsigned h) { return w > HD_WIDTH || h > HD_HEIGHT; }

std::string Book::clipPath(int n, bool scene) {
    const std::string page = std::to_string(n);
    return "app:/assets/images/clips/page" + page + "/Page" + page + (scene ? "Scene" : "BG") + ".clip.json";
}

std::string Book::clipClassName(int n, bool scene, bool hd) {
    return "Page" + std::to_string(n) + (scene ? "Scene" : "BG") + (hd ? "" : "Small");
}

Book::Book() {
    const Config& config = Config::instance();
    m_isHD = isHDFor(config.applicationWidth(), config.applicationHeight());
    const auto scripts = readScripts();
    for (int n = 1; n <= PAGE_COUNT; ++n) {
        auto page = std::make_shared<PageVO>();
        page->setName("Page" + std::to_string(n));
        page->setTwoLineCloudImage(EmbededResources::picture(page->name() + "TwoTowsCloud"));
        // Scripts are matched by page name, "Page1" to "Page10". A page without an entry keeps its
        // empty script.
        if (auto it = scripts.find(page->name()); it != scripts.end()) PageScriptReader::copyScript(it->second, *page);
        m_dataProvider.push_back(page);
    }
    m_clipsMade.assign(m_dataProvider.size(), false);
}

void Book::makeClips(PageVO& page, int n) const {
    const double scale = m_isHD ? 2 : 1;
    // Loading must come before the naming below, which uses the clips at once and relies on the
    // loader giving an empty clip for a bad document.
    page.setBackground(rt::ClipLoader::load(clipPath(n, false), scale));
    page.setScene(rt::ClipLoader::load(clipPath(n, true), scale));
    page.background()->setName(clipClassName(n, false, m_isHD));
    page.scene()->setName(clipClassName(n, true, m_isHD));
    // Page 5's script (or the page, outside "Autoplay") shows the wolf.
    if (n == 5)
        if (auto wolf = page.scene()->part("wolf")) wolf->setVisible(false);
}

std::shared_ptr<PageVO> Book::at(int index) const {
    if (index < 0 || index >= static_cast<int>(m_dataProvider.size())) return nullptr;
    if (!m_clipsMade[static_cast<size_t>(index)]) {
        // Marked before loading, so a page whose documents are bad is not loaded again on each
        // visit.
        m_clipsMade[static_cast<size_t>(index)] = true;
        makeClips(*m_dataProvider[static_cast<size_t>(index)], index + 1);
    }
    return m_dataProvider[static_cast<size_t>(index)];
}

const std::vector<std::shared_ptr<PageVO>>& Book::dataProvider() const {
    // Makes the clips of all pages still without them, so the first call can be slow; at() is the
    // cheaper way to one page.
    for (int i = 0; i < static_cast<int>(m_dataProvider.size()); ++i) at(i);
    return m_dataProvider;
}

void Book::setDataProvider(std::vector<std::shared_ptr<PageVO>> pages) {
    m_dataProvider = std::move(pages);
    // Marking the pages as made keeps at() from replacing the clips they came with.
    m_clipsMade.assign(m_dataProvider.size(), true);
}

int Book::pagesWithClips() const {
    int made = 0;
    for (bool m : m_clipsMade) made += m;
    return made;
}

std::shared_ptr<PageVO> Book::firstPage() {
    m_currentPageIndex = 0;
    return at(0);
}

std::shared_ptr<PageVO> Book::goToPage(int index) {
    if (index < 0 || index >= PAGE_COUNT) return nullptr;
    m_currentPageIndex = index;
    return at(index);
}

std::shared_ptr<PageVO> Book::nextPage() {
    // From index 9 the cursor moves to 10 and at() returns null, which marks the end of the book;
    // a further call leaves it at 10. From -1 the first page comes next.
    if (m_currentPageIndex >= PAGE_COUNT) return nullptr;
    ++m_currentPageIndex;
    return at(m_currentPageIndex);
}

std::shared_ptr<PageVO> Book::previousPage() {
    // From index 10 this goes back to 9, the last page. At 0 and -1 the cursor stays where it is.
    if (m_currentPageIndex <= 0) return nullptr;
    --m_currentPageIndex;
    return at(m_currentPageIndex);
}

std::shared_ptr<PageVO> Book::currentPage() const { return at(m_currentPageIndex); }

std::shared_ptr<PageVO> Book::getRandom6or7Page() const {
    static std::mt19937 generator{std::random_device{}()};
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // r lies in [0, 1), so r * 2 truncates to 0 or 1. For r = 0.7 it is 1 and index 5, page 6, is
    // returned; for r = 0.3 it is 0 and index 6, page 7, is returned.
    return static_cast<unsigned>(r * 2) == 1 ? at(5) : at(6);
}
