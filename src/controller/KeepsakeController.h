#pragma once
#include <ctime>
#include <string>
#include "runtime/core/SharedInstance.h"

// The desktop's share: where Facebook is unavailable, sharing makes a
// keepsake instead, a PNG of the award's picture (the book's cover for
// reading alone) with the share's title, description and date, written
// atomically into the user's pictures folder, and says on screen where it
// went (KeepsakeNotice). With the app's web page set (STORE_PAGE_URL) the
// notice offers the browser's web share page for it too. A folder that
// cannot be written is said on screen and on standard error; nothing
// half-written is left.
//
// The picture is drawn by librsvg from one SVG document: the registry
// picture nested in a frame of our own with the texts.
class KeepsakeController {
public:
    static constexpr int WIDTH = 1200, HEIGHT = 900;
    static constexpr const char* WEB_SHARE_PAGE = "https://www.facebook.com/sharer/sharer.php?u=";

    static KeepsakeController& instance() { return rt::SharedInstance<KeepsakeController>::get(); }

    // The keepsake of the pending share (AchievementVO), said on screen; the
    // path written, or empty when it could not be.
    std::string makeKeepsake();

    // Where keepsakes go: the folder set here (tests, the monkey), else
    // XDG_PICTURES_DIR (the environment, then the user's user-dirs.dirs),
    // else ~/Pictures.
    void setFolder(const std::string& folder) { m_folder = folder; }
    std::string folder() const;

    // The registry picture of an award image name ("puzzleGold"); the
    // book's for any other name, empty included.
    static std::string pictureFor(const std::string& awardImage);
    // The whole keepsake as an SVG document; pictureSvg is nested in it.
    static std::string keepsakeSvg(const std::string& pictureSvg, const std::string& title,
                                   const std::string& description, const std::string& date);
    // "Tandrel 2027-01-03 17.05.09 puzzleGold.png" (the book's without a name).
    static std::string fileNameFor(std::time_t when, const std::string& awardImage);
    // The browser's web share page for an address.
    static std::string webSharePage(const std::string& address);

private:
    friend class rt::SharedInstance<KeepsakeController>;
    KeepsakeController() = default;
    std::string write(std::string& error);
    std::string m_folder;
};
