// Writes the desktop's icons (controls/AppIcon):
// OUTDIR/hicolor/NxN/apps/ID.png for every size given.
// Usage: app_icons ID OUTDIR SIZE...
#include <cstdio>
#include <cstdlib>
#include <string>
#include "controls/AppIcon.h"
#include "runtime/display/PngCodec.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: app_icons ID OUTDIR SIZE...\n");
        return 2;
    }
    const std::string id = argv[1], out = argv[2];
    // Sizes start at the fourth argument; 48 gives OUTDIR/hicolor/48x48/apps/ID.png. The folder
    // name comes from the parsed number, so "048" lands there too.
    for (int i = 3; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        auto icon = AppIcon::render(side);
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::string path = out + "/hicolor/" + size + "/apps/" + id + ".png";
        // The null check comes first, so a missing icon is never dereferenced. The first failure
        // ends the run; icons already written stay.
        if (!icon || !rt::PngCodec::writeFile(*icon, path)) {
            std::fprintf(stderr, "app_icons: cannot make the %s icon %s\n", size.c_str(), path.c_str());
            return 1;
        }
    }
    return 0;
}
