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
