#include "runtime/display/FontLibrary.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include "runtime/core/Log.h"

namespace rt {

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    m_ready = TTF_WasInit() || TTF_Init() == 0;
    if (!m_ready) Log::instance().warnOnce("ttf-init", std::string("text disabled: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts die with the process; closing them after SDL_ttf shut down would crash.
    m_fonts.clear();
}

std::string FontLibrary::fontPath(bool bold) const {
    const char* dir = std::getenv("TANDREL_FONT_DIR");
    std::string base = dir ? dir : "/usr/share/fonts/truetype/andika";
    return base + (bold ? "/Andika-Bold.ttf" : "/Andika-Regular.ttf");
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    if (!m_ready) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUse = ++m_uses;
        return it->second.font;
    }
    if (m_fonts.size() >= MAX_OPEN) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont(fontPath(bold).c_str(), pixelSize);
    if (!f) Log::instance().warnOnce("font:" + fontPath(bold), "font not loaded: " + fontPath(bold));
    m_fonts[key] = {f, ++m_uses};
    return f;
}

} // namespace rt
