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

    // Null when the font cannot be opened (logged once).
    TTF_Font* font(int pixelSize, bool bold);
    std::string fontPath(bool bold) const;

private:
    FontLibrary();
    bool m_ready = false;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
};

} // namespace rt
