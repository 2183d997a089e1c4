#pragma once
#include <memory>
#include <string>
#include <vector>
#include "controls/ActivityPage.h"
#include "enum/PuzzleType.h"
#include "event/PuzzleEvent.h"
#include "runtime/display/Point.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Rect.h"

// The jigsaw: a bar of three size buttons (6, 9, 15 pieces) and the help
// button at the top, and below it the tiles area with the board, on which
// the child puts together one of three pictures from pieces scattered round
// it (the shared PuzzleController does the pieces). The help button shows a
// faint copy of the whole picture on the board. A finished puzzle is always
// an excellent award, reported with its number of pieces.
//
// Laid out when its creation is complete, from the application's size W x H:
// the tiles area 0.97 W x 0.97 H, centred across, its bottom on the page's;
// the board 0.6 W wide and two thirds as high, centred in the tiles area;
// the bar from W / 4 across and -0.02 H down, its buttons 0.028 W apart, the
// selected size button 0.015 H lower than the others.
class PuzzleActivity : public ActivityPage {
public:
    struct PuzzleSize {
        const char* kind;   // PuzzleType
        const char* pieces; // "6", "9", "15"
        unsigned cols, rows;
        const char* prefix; // of the piece names: "3x2_part11"
        std::vector<double> columnCentres, rowCentres; // in the 780 x 520 board frame
    };
    static const std::vector<PuzzleSize>& SIZES();

    static constexpr double BOARD_FRAME_WIDTH = 780;
    static constexpr double BOARD_FRAME_HEIGHT = 520;
    static constexpr double HELP_ALPHA = 0.2;
    static constexpr double FADE_SECONDS = 0.5;

    PuzzleActivity();
    ~PuzzleActivity() override;

    // The engine's refresh(): the same picture and size again, all loose.
    void refreshActivity() override;
    void dispose() override;

    const std::string& currentPuzzleType() const { return m_kind; }
    bool helpShown() const { return m_helpShown; }
    int pictureNumber() const { return m_pictureNumber; }
    double imageScale() const { return m_imageScale; }
    double boardFrameWidth() const { return m_boardFrameWidth; }

    const rt::ImagePtr& bg() const { return m_bg; }
    const rt::GroupPtr& puzzleTilesArea() const { return m_puzzleTilesArea; }
    const rt::GroupPtr& puzzleArea() const { return m_puzzleArea; }
    const rt::ImagePtr& previewImage() const { return m_previewImage; }
    const rt::GroupPtr& puzzleBar() const { return m_puzzleBar; }
    const rt::ImagePtr& btnPuzzleSmall() const { return m_sizeButtons[0]; }
    const rt::ImagePtr& btnPuzzleMiddle() const { return m_sizeButtons[1]; }
    const rt::ImagePtr& btnPuzzleBig() const { return m_sizeButtons[2]; }
    const rt::ImagePtr& btnPuzzleHelp() const { return m_btnPuzzleHelp; }

private:
    void handler_onCreationComplete(rt::Event& e);
    void handler_onSizeButton(rt::Event& e);
    void handler_onHelp(rt::Event& e);
    void handler_onPuzzleComplete(PuzzleEvent& e);

    // The tables of a size (0 to 2), fresh points each time: the engine scales them.
    void loadSize(size_t index);
    void setUpPuzzle();
    void showSizeButtons(size_t selected);
    void layOutBar();
    void fade(std::shared_ptr<rt::Fade>& slot, const rt::DisplayObjectPtr& target, double to);

    rt::ImagePtr m_bg, m_previewImage, m_btnPuzzleHelp;
    rt::GroupPtr m_puzzleTilesArea, m_puzzleArea, m_puzzleBar, m_helperSpacer;
    std::shared_ptr<rt::Rect> m_boardEdge, m_boardSurface;
    std::vector<rt::ImagePtr> m_sizeButtons;
    std::shared_ptr<rt::Fade> m_tilesFade, m_helpFade;

    std::string m_kind = PuzzleType::LITTLE;
    size_t m_sizeIndex = 0;
    std::vector<std::vector<std::string>> m_names;
    std::vector<std::vector<rt::Point>> m_centres;
    double m_boardFrameWidth = BOARD_FRAME_WIDTH, m_boardFrameHeight = BOARD_FRAME_HEIGHT;
    double m_imageScale = 1;
    bool m_helpShown = false;
    bool m_started = false;
    int m_pictureNumber = 0;
    std::vector<int> m_availablePictures{1, 2, 3};
};
