/*
 * Draws the pending share as a card and saves it as a PNG in the user's pictures folder. The card
 * is put together as SVG text, with the award's own SVG nested in it, then rasterised, encoded and
 * written under a name that carries the time. The result, good or bad, is shown in a notice, which
 * also gets a web share link when the picture was saved and a store page is set. Title,
 * description and award name all come from AchievementVO.
 */
#include "controller/KeepsakeController.h"
#include <cstdlib>
#include <filesystem>
#include "Config.h"
#include "DeploymentSettings.h"
#include "enum/EmbededResources.h"
#include "popup/KeepsakeNotice.h"
#include "runtime/core/Log.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/SvgPicture.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/XmlText.h"
#include "vo/AchievementVO.h"

namespace {

// An unset or empty HOME gives the current folder, so callers always have something to join a path
// to.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user's user-dirs.dirs, or empty.
std::string picturesFolderOfUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file = (config && *config ? std::string(config) : homeFolder() + "/.config") + "/user-dirs.dirs";
    const auto text = rt::FileSystem::exists(file) ? rt::FileSystem::readText(file) : std::nullopt;
    if (!text) return {};
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
        // The key counts only at the start of a line, so a commented-out entry such as
        // #XDG_PICTURES_DIR="..." is passed over and the search goes on.
        if (at != 0 && (*text)[at - 1] != '\n') continue;
        const size_t end = text->find('"', at + key.size());
        if (end == std::string::npos) return {};
        std::string value = text->substr(at + key.size(), end - at - key.size());
        // With HOME as /home/u, "$HOME/Pictures" loses its first five characters and becomes
        // /home/u/Pictures.
        if (value.rfind("$HOME", 0) == 0) value = homeFolder() + value.substr(5);
        // A path that is not absolute counts as no setting, and folder() then falls back to its
        // own default.
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

std::string dateText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%e %B %Y", &local);
    std::string out = text;
    // %e pads a one-digit day with a space, so the fifth comes out as " 5" and that space is cut
    // off.
    return out[0] == ' ' ? out.substr(1) : out;
}

// The picture's own root tag placed and sized in the frame: its width and
// height are replaced, its viewBox keeps the drawing's proportions.
std::string nested(std::string svg, double x, double y, double w, double h) {
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return {};
    // Anything before the root tag goes, such as an XML declaration, which may not stand in the
    // middle of another document.
    svg.erase(0, open);
    const size_t close = svg.find('>');
    if (close == std::string::npos) return {};
    std::string tag = svg.substr(0, close);
    // The leading space keeps " width" from matching inside a name such as stroke-width. The old
    // values must go because an attribute given twice is not well-formed XML.
    for (const char* attribute : {" width=\"", " height=\""}) {
        const size_t at = tag.find(attribute);
        if (at == std::string::npos) continue;
        const size_t end = tag.find('"', at + std::string(attribute).size());
        if (end != std::string::npos) tag.erase(at, end - at + 1);
    }
    // The tail starts at the tag's own ">", so the new attributes land inside the root tag and the
    // rest of the drawing follows unchanged.
    return tag + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"" + svg.substr(close);
}

} // namespace

// The first answer wins: the folder set on this object, the environment variable if absolute, the
// user-dirs file, then Pictures under the home folder.
std::string KeepsakeController::folder() const {
    if (!m_folder.empty()) return m_folder;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    if (std::string fromUserDirs = picturesFolderOfUserDirs(); !fromUserDirs.empty()) return fromUserDirs;
    return homeFolder() + "/Pictures";
}

// The returned name is a file name without its extension. An unknown or empty award gets the
// book's background, which fileNameFor also uses as the sign of an unknown award.
std::string KeepsakeController::pictureFor(const std::string& awardImage) {
    struct Award {
        const char* name;
        const char* picture;
    };
    static const Award awards[] = {
        {"puffBronze", "_AwardPuffBaby"},        {"puffSilver", "_AwardPuffTeen"},
        {"puffGold", "_AwardPuffAdult"},         {"puzzleGold", "_AwardPuzzlesGold"},
        {"puzzleSilver", "_awardPuzzlesSerebro"}, {"puzzleBronze", "_awardPuzzlesBronza"},
        {"smartGold", "_AwardSmartDetective"},
    };
    for (const auto& a : awards)
        if (awardImage == a.name) return a.picture;
    return "FIRST_SCREEN_BACKGROUND";
}

std::string KeepsakeController::keepsakeSvg(const std::string& pictureSvg, const std::string& title,
                                            const std::string& description, const std::string& date) {
    const std::string font = "font-family=\"Andika, sans-serif\" text-anchor=\"middle\" fill=\"#4A2C1D\"";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(WIDTH) + "\" height=\"" +
                      std::to_string(HEIGHT) + "\" viewBox=\"0 0 " + std::to_string(WIDTH) + " " +
                      std::to_string(HEIGHT) + "\">";
    // These coordinates are written for a card of 1200 by 900 and do not follow WIDTH and HEIGHT,
    // so they have to be changed together.
    svg += "<rect width=\"1200\" height=\"900\" fill=\"#E8C25A\"/>";
    svg += "<rect x=\"24\" y=\"24\" width=\"1152\" height=\"852\" rx=\"44\" fill=\"#FFF6DE\" stroke=\"#4A2C1D\" "
           "stroke-width=\"6\"/>";
    // The box is centred, with (1200 - 1020) / 2 = 90 on each side, and ends at y = 60 + 580 =
    // 640, above the first text line at 710. A picture without an svg tag adds nothing, and the
    // card keeps its words.
    svg += nested(pictureSvg, 90, 60, 1020, 580);
    // The texts go into XML, so a bare "&" or "<" in a title would otherwise make the whole card
    // unreadable.
    svg += "<text x=\"600\" y=\"710\" " + font + " font-weight=\"bold\" font-size=\"48\">" + rt::XmlText::escaped(title) + "</text>";
    svg += "<text x=\"600\" y=\"774\" " + font + " font-size=\"34\">" + rt::XmlText::escaped(description) + "</text>";
    svg += "<text x=\"600\" y=\"836\" " + font + " font-size=\"26\" fill-opacity=\"0.7\">" +
           rt::XmlText::escaped(Config::instance().APPLICATION_NAME() + ", " + date) + "</text>";
    return svg + "</svg>";
}

std::string KeepsakeController::fileNameFor(std::time_t when, const std::string& awardImage) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // The time is written with dots because some file systems do not allow a colon in a name.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = Config::instance().APPLICATION_NAME() + " " + stamp;
    // Award names are the app's own words; anything else stays out of a file name.
    if (!awardImage.empty() && pictureFor(awardImage) != "FIRST_SCREEN_BACKGROUND") name += " " + awardImage;
    return name + ".png";
}

std::string KeepsakeController::webSharePage(const std::string& address) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // Percent-encodes everything but letters, digits and four marks, so the address can stand as
    // one query value: ":" is 0x3A and becomes %3A. The byte must be unsigned, since a negative
    // one would index outside hex and is not valid for isalnum.
    for (unsigned char c : address) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return WEB_SHARE_PAGE + encoded;
}

// The notice appears in both cases. The returned path is empty on failure, and the share link is
// left out then, as it is when no store page is set.
std::string KeepsakeController::makeKeepsake() {
    std::string error;
    const std::string path = write(error);
    if (path.empty()) rt::Log::instance().warn("keepsake: " + error);
    const std::string page = DeploymentSettings::instance().get(DeploymentSettings::STORE_PAGE_URL);
    KeepsakeNotice::show(path.empty() ? "The keepsake picture could not be saved: " + error
                                      : "A keepsake picture is saved in " + path,
                         path.empty() || page.empty() ? std::string() : webSharePage(page));
    return path;
}

// Returns the saved path, or an empty one with the reason in error. The drawing is made before the
// folder, so a card that cannot be drawn leaves no new folder behind.
std::string KeepsakeController::write(std::string& error) {
    const auto& post = AchievementVO::instance();
    const std::string pictureFile = "app:/assets/images/registry/" + pictureFor(post.messageImageName) + ".svg";
    std::string picture = rt::FileSystem::readText(pictureFile).value_or("");
    if (picture.empty()) {
        // An award without its art yet still gets its words, over the book's picture.
        rt::Log::instance().warn("keepsake: no picture " + pictureFile + "; the book's is used");
        picture = rt::FileSystem::readText("app:/assets/images/registry/FIRST_SCREEN_BACKGROUND.svg").value_or("");
    }
    // One reading of the clock serves both the card and the file name, so the two cannot disagree
    // around midnight.
    const std::time_t now = std::time(nullptr);
    const std::string svg = keepsakeSvg(picture, post.messageTitle, post.messageDescription, dateText(now));
    auto drawing = rt::SvgPicture::fromBytes("keepsake", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    auto raster = drawing && drawing->valid() ? drawing->rasterFor(WIDTH, HEIGHT) : nullptr;
    if (!raster || raster->empty()) {
        error = "the picture could not be drawn";
        return {};
    }
    const std::string where = folder();
    std::error_code ec;
    std::filesystem::create_directories(where, ec);
    // create_directories returns false for a folder that already exists, so its result is not
    // used; the error code and the check of the path decide.
    if (ec || !std::filesystem::is_directory(where, ec)) {
        error = "cannot make the folder " + where;
        return {};
    }
    const std::string name = fileNameFor(now, post.messageImageName);
    std::string path = where + "/" + name;
    // The name is exact to the second, so a clash is rare. The last four characters, ".png", are
    // cut off and put back after the number: "A.png" is followed by "A (2).png", then "A (3).png".
    for (int n = 2; rt::FileSystem::exists(path) && n < 100; ++n)
        path = where + "/" + name.substr(0, name.size() - 4) + " (" + std::to_string(n) + ").png";
    if (!rt::FileSystem::writeBytes(path, rt::PngCodec::encode(*raster))) {
        error = "cannot write in " + where;
        return {};
    }
    return path;
}
