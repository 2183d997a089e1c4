/*
 * Builds the start-up picture from SVG text held in the code, so no art file has to be read for
 * it. The text is made once; each call hands a byte copy to the picture library.
 */
#include "controls/SplashScreen.h"
#include <string>
#include <vector>
#include "runtime/display/PictureLibrary.h"

rt::PictureSourcePtr SplashScreen::picture() {
    static const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='640' viewBox='0 0 1024 640'>"
        "<rect width='1024' height='640' fill='#E8F7FF'/>"
        "<rect y='448' width='1024' height='192' fill='#7DBB4C'/>"
        "<text x='512' y='300' font-family='Andika, sans-serif' font-size='110' font-weight='bold' "
        "text-anchor='middle' fill='#F65A31'>Tandrel</text></svg>";
    return rt::PictureLibrary::instance().fromBytes("splashScreen", std::vector<std::uint8_t>(svg.begin(), svg.end()));
}
