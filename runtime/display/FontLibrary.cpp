/*
 * Opens the app's font through SDL_ttf and points fontconfig at a single folder for the pictures'
 * text. font() keeps a map by pixel size and weight, stamps each use from a rising counter and
 * drops the entry with the lowest stamp when the map is full. The fontconfig setup shares no state
 * with that map.
 */
#include "runtime/display/FontLibrary.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cstdlib>
#include "runtime/core/Log.h"
#include "runtime/io/XmlText.h"

namespace rt {

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // An SDL_ttf already running is used as it is; if starting it fails, font() returns null from
    // then on.
    m_ready = TTF_WasInit() || TTF_Init() == 0;
    if (!m_ready) Log::instance().warnOnce("ttf-init", std::string("text disabled: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts die with the process; closing them after SDL_ttf shut down would crash.
    m_fonts.clear();
}

// Read afresh on each call, but sizes already open keep the file they came from.
std::string FontLibrary::fontFolder() const {
    const char* dir = std::getenv("TANDREL_FONT_DIR");
    return dir ? dir : "/usr/share/fonts/truetype/andika";
}

std::string FontLibrary::fontPath(bool bold) const {
    return fontFolder() + (bold ? "/Andika-Bold.ttf" : "/Andika-Regular.ttf");
}

bool FontLibrary::usePictureFontsFrom(const std::string& fontFolder, const std::string& cacheFolder) {
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    // Escaped because a & or < in a path would break the XML.
    const std::string xml = "<?xml version=\"1.0\"?><fontconfig><dir>" + XmlText::escaped(fontFolder) + "</dir><cachedir>" +
                            XmlText::escaped(cacheFolder) + "</cachedir></fontconfig>";
    // The order matters: the configuration becomes current only after it has parsed and its fonts
    // are built.
    const bool ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) &&
                    FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // Since 2.13.1 the current configuration holds its own reference; ours goes
    // (a refused one is ours alone).
    if (!ok || FcGetVersion() >= 21301) FcConfigDestroy(config);
    if (!ok) Log::instance().warn("the pictures' text keeps the system's font configuration");
    return ok;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    if (!m_ready) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUse = ++m_uses;
        return it->second.font;
    }
    // Makes room before the insert, so the map never exceeds MAX_OPEN.
    if (m_fonts.size() >= MAX_OPEN) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont(fontPath(bold).c_str(), pixelSize);
    if (!f) Log::instance().warnOnce("font:" + fontPath(bold), "font not loaded: " + fontPath(bold));
    // A failed open is stored as null too, so the file is not tried again while the entry stays.
    m_fonts[key] = {f, ++m_uses};
    return f;
}

} // namespace rt
