#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace rt {

// Opens the app's font (Andika) at the sizes asked for and keeps them open.
// TANDREL_FONT_DIR moves the font folder.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // Null when the font cannot be opened (logged once). Good until the next
    // call asks for another size: only the most recently used sizes stay open.
    TTF_Font* font(int pixelSize, bool bold);
    // Each open size holds its file open.
    static constexpr size_t MAX_OPEN = 24;
    std::string fontPath(bool bold) const;
    std::string fontFolder() const;

    // The pictures' text (laid out by librsvg through fontconfig) uses the
    // app's font only, so fontconfig is told of its folder alone instead of
    // loading the system's whole configuration and every font folder. Its
    // index of the folder is kept in cacheFolder. Call before the first
    // picture with text is drawn; false when refused.
    static bool usePictureFontsFrom(const std::string& fontFolder, const std::string& cacheFolder);

private:
    FontLibrary();
    bool m_ready = false;
    struct Open {
        TTF_Font* font;
        unsigned long long lastUse;
    };
    std::map<std::pair<int, bool>, Open> m_fonts;
    unsigned long long m_uses = 0;
};

} // namespace rt
