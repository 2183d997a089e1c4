/*
 * Lays out a jigsaw page and hands the tiles' names, centres and parent groups to the shared
 * PuzzleController. The constructor builds the parts, but sizes wait for the creation event, which
 * loads the first size, sets up the puzzle and lays out the bar. A size button loads another size
 * and sets up again; loadSize() has to run before setUpPuzzle(), which reads the index, names and
 * centres it leaves. The controller's completion event becomes the award, and dispose() unhooks it
 * because the controller is not owned by the page.
 */
#include "controls/PuzzleActivity.h"
#include <cmath>
#include "Config.h"
#include "component/book/Book.h"
#include "controller/NarratorController.h"
#include "controller/PuzzleController.h"
#include "controller/SoundEffectController.h"
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"
#include "enum/EmbededResources.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/Rect.h"

namespace {

// Shares of the application's size: TILES_SHARE applies to both sides, BAR_TOP and SELECTED_DROP
// to the height, the others to the width. The negative BAR_TOP puts the bar slightly above the
// upper edge: -16 for a height of 800.
constexpr double TILES_SHARE = 0.97;
constexpr double BOARD_SHARE = 0.6;
constexpr double BAR_TOP = -0.02;
constexpr double BAR_GAP = 0.028;
constexpr double SPACER_WIDTH = 0.06;
constexpr double SELECTED_DROP = 0.015;
constexpr double BOARD_EDGE = 0.005; // of the width
constexpr unsigned BOARD_COLOUR = 0xFFF4DC;
constexpr unsigned BOARD_EDGE_COLOUR = 0x8C5C30;

// The index follows the order of SIZES() and of the size buttons.
rt::PictureSourcePtr sizePicture(size_t index, bool selected) {
    switch (index) {
    case 0: return selected ? EmbededResources::PuzzlesSixIconOn() : EmbededResources::PuzzlesSixIcon();
    case 1: return selected ? EmbededResources::PuzzlesNineIconOn() : EmbededResources::PuzzlesNineIcon();
    default: return selected ? EmbededResources::PuzzlesFifteenIconOn() : EmbededResources::PuzzlesFifteenIcon();
    }
}

} // namespace

// One index serves this table, the buttons and sizePicture(), so their orders must agree. The
// centres are in pixels of the standard board frame, one per column and one per row, since
// loadSize() reads them by column and row number.
const std::vector<PuzzleActivity::PuzzleSize>& PuzzleActivity::SIZES() {
    static const std::vector<PuzzleSize> sizes = {
        {PuzzleType::LITTLE, "6", 3, 2, "3x2", {174, 436, 655}, {135, 347}},
        {PuzzleType::MIDDLE, "9", 3, 3, "3x3", {170, 423, 644}, {91, 223, 391}},
        {PuzzleType::LARGE, "15", 5, 3, "3x5", {109, 259, 416, 571, 696}, {90, 228, 397}},
    };
    return sizes;
}

PuzzleActivity::PuzzleActivity() {
    setName("puzzleActivity");
    m_bg = std::make_shared<rt::Image>(EmbededResources::PuzzlesBG());
    m_bg->setName("bg");
    m_bg->setScaleMode(rt::Image::ZOOM);
    m_bg->setMouseEnabled(false);

    m_puzzleTilesArea = std::make_shared<rt::Group>();
    m_puzzleTilesArea->setName("puzzleTilesArea");
    // Clear, but it takes the drops that land in the margins around the board.
    auto dropSurface = std::make_shared<rt::Rect>(rt::Color::rgb(0, 0));
    dropSurface->setName("dropSurface");
    dropSurface->setPercentWidth(100);
    dropSurface->setPercentHeight(100);
    m_puzzleTilesArea->addChild(dropSurface);
    // The board shows where the picture goes: a light surface in a wooden edge.
    m_boardEdge = std::make_shared<rt::Rect>(rt::Color::rgb(BOARD_EDGE_COLOUR));
    m_boardEdge->setName("boardEdge");
    m_puzzleTilesArea->addChild(m_boardEdge);
    m_boardSurface = std::make_shared<rt::Rect>(rt::Color::rgb(BOARD_COLOUR));
    m_boardSurface->setName("boardSurface");
    m_puzzleTilesArea->addChild(m_boardSurface);
    m_previewImage = std::make_shared<rt::Image>();
    m_previewImage->setName("previewImage");
    m_previewImage->setAlpha(0);
    m_puzzleTilesArea->addChild(m_previewImage);
    // Added after the board and the preview, so the tiles' group lies above both.
    m_puzzleArea = std::make_shared<rt::Group>();
    m_puzzleArea->setName("puzzleArea");
    m_puzzleTilesArea->addChild(m_puzzleArea);

    m_puzzleBar = std::make_shared<rt::Group>();
    m_puzzleBar->setName("puzzleBar");
    for (const char* name : {"btnPuzzleSmall", "btnPuzzleMiddle", "btnPuzzleBig"}) {
        // The list's size before the push is this button's own index: 0, 1, then 2.
        auto button = std::make_shared<rt::Image>(sizePicture(m_sizeButtons.size(), false));
        button->setName(name);
        m_puzzleBar->addChild(button);
        m_sizeButtons.push_back(button);
    }
    m_helperSpacer = std::make_shared<rt::Group>();
    m_helperSpacer->setName("helperSpacer");
    m_puzzleBar->addChild(m_helperSpacer);
    m_btnPuzzleHelp = std::make_shared<rt::Image>(EmbededResources::PuzzleHelpOff());
    m_btnPuzzleHelp->setName("btnPuzzleHelp");
    m_puzzleBar->addChild(m_btnPuzzleHelp);

    setContent({m_bg, m_puzzleTilesArea, m_puzzleBar});
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &PuzzleActivity::handler_onCreationComplete);
}

PuzzleActivity::~PuzzleActivity() = default;

void PuzzleActivity::handler_onCreationComplete(rt::Event& e) {
    // The flag keeps a second creation event from adding the listeners and setting the puzzle up
    // again.
    if (e.target() != this || m_started) return;
    m_started = true;
    const double W = Config::instance().applicationWidth(), H = Config::instance().applicationHeight();
    if (Book::instance().isHD()) {
        // Doubling the frame doubles the centres in loadSize() and halves m_imageScale in
        // setUpPuzzle(), so the board keeps its size on the screen.
        m_boardFrameWidth = 2 * BOARD_FRAME_WIDTH;
        m_boardFrameHeight = 2 * BOARD_FRAME_HEIGHT;
    }
    m_bg->setWidth(W);
    m_bg->setHeight(H);
    const double tilesW = TILES_SHARE * W, tilesH = TILES_SHARE * H;
    m_puzzleTilesArea->setWidth(tilesW);
    m_puzzleTilesArea->setHeight(tilesH);
    m_puzzleTilesArea->setPosition((W - tilesW) / 2, H - tilesH);
    // Only the width is fixed here; setUpPuzzle() derives the height from the frame's proportions.
    m_puzzleArea->setWidth(BOARD_SHARE * W);
    m_puzzleTilesArea->setAlpha(0);
    PuzzleController::instance().addEventListener(PuzzleEvent::PUZZLE_COMPLETE, this,
                                                  &PuzzleActivity::handler_onPuzzleComplete);
    // These steps come after the areas have their widths, because setUpPuzzle() computes the board
    // and the image scale from them.
    loadSize(0);
    setUpPuzzle();
    showSizeButtons(0);
    layOutBar();
    for (const auto& button : m_sizeButtons)
        button->addEventListener(Config::instance().touchEventType(), this, &PuzzleActivity::handler_onSizeButton);
    m_btnPuzzleHelp->addEventListener(Config::instance().touchEventType(), this, &PuzzleActivity::handler_onHelp);
    NarratorController::instance().playActivityPreview(ActivityEnum::PUZZLE);
}

void PuzzleActivity::layOutBar() {
    const double W = Config::instance().applicationWidth(), H = Config::instance().applicationHeight();
    m_puzzleBar->setPosition(W / 4, BAR_TOP * H);
    m_helperSpacer->setWidth(SPACER_WIDTH * W);
    m_helperSpacer->setHeight(1);
    // A row: each element after the one before, 0.028 W apart; each keeps
    // its own top, so the selected size can sit lower.
    double x = 0;
    for (const auto& child : m_puzzleBar->children()) {
        child->setX(x);
        const auto* image = dynamic_cast<const rt::Image*>(child.get());
        // An image advances the row by its picture's width, the spacer by its own. With W = 1000
        // and three buttons 100 wide, they stand at 0, 128 and 256, the spacer at 384 and the help
        // button at 384 + 60 + 28 = 472.
        x += (image ? image->sourceWidth() : m_helperSpacer->width()) + BAR_GAP * W;
    }
}

void PuzzleActivity::loadSize(size_t index) {
    m_sizeIndex = index;
    const PuzzleSize& size = SIZES()[index];
    m_kind = size.kind;
    // 1 for the standard frame, 2 in HD.
    const double k = m_boardFrameWidth / BOARD_FRAME_WIDTH;
    // Assigning empty rows also discards the names and centres of the previous size.
    m_names.assign(size.rows, {});
    m_centres.assign(size.rows, {});
    for (unsigned r = 0; r < size.rows; ++r)
        for (unsigned c = 0; c < size.cols; ++c) {
            // Rows and columns count from 1 in the names: the first tile of the small puzzle is
            // "3x2_part11".
            m_names[r].push_back(std::string(size.prefix) + "_part" + std::to_string(r + 1) + std::to_string(c + 1));
            m_centres[r].push_back({size.columnCentres[c] * k, size.rowCentres[r] * k});
        }
}

void PuzzleActivity::setUpPuzzle() {
    const PuzzleSize& size = SIZES()[m_sizeIndex];
    const double boardW = m_puzzleArea->width();
    // Displayed units per frame pixel. The controller gets it beside the centres, which stay in
    // frame pixels.
    m_imageScale = boardW / m_boardFrameWidth;
    const double boardH = boardW * m_boardFrameHeight / m_boardFrameWidth;
    m_puzzleArea->setHeight(boardH);
    const double x = (m_puzzleTilesArea->width() - boardW) / 2, y = (m_puzzleTilesArea->height() - boardH) / 2;
    m_puzzleArea->setPosition(x, y);
    // The preview and the board surface cover exactly the tiles' area, so the picture shown as
    // help lines up with the puzzle.
    for (const auto& cover : std::initializer_list<rt::UIComponentPtr>{m_previewImage, m_boardSurface}) {
        cover->setPosition(x, y);
        cover->setWidth(boardW);
        cover->setHeight(boardH);
    }
    const double edge = BOARD_EDGE * Config::instance().applicationWidth();
    // The edge is a larger rectangle behind the surface, showing by the same margin on each side.
    m_boardEdge->setPosition(x - edge, y - edge);
    m_boardEdge->setWidth(boardW + 2 * edge);
    m_boardEdge->setHeight(boardH + 2 * edge);

    // Picture 2 half of the time, 1 and 3 a quarter each: the nearest index to r x 2.
    auto& engine = PuzzleController::instance();
    // A random value of 0.2 gives floor(0.9) = 0, 0.3 gives floor(1.1) = 1 and 0.8 gives
    // floor(2.1) = 2. The minimum on the next line holds the index inside a shorter list; the list
    // must not be empty, or size() - 1 would wrap round.
    const auto index = static_cast<size_t>(std::floor(engine.random() * 2 + 0.5));
    m_pictureNumber = m_availablePictures[std::min(index, m_availablePictures.size() - 1)];
    // Called once the puzzle area has its size and position and m_imageScale is known, since all
    // of these are handed over.
    engine.init(size.rows, size.cols, m_names, m_centres, m_puzzleArea, m_puzzleTilesArea, m_pictureNumber,
                m_imageScale);

    m_previewImage->setSourcePath("assets/images/puzzle/" + std::to_string(m_pictureNumber) + "/" +
                                  std::to_string(size.rows) + "x" + std::to_string(size.cols) + "_full.png");
    // Both start from clear, so the new puzzle fades in. Help that was switched on stays on
    // through a change of size, and its new picture fades in too.
    m_previewImage->setAlpha(0);
    m_puzzleTilesArea->setAlpha(0);
    fade(m_tilesFade, m_puzzleTilesArea, 1);
    fade(m_helpFade, m_previewImage, m_helpShown ? HELP_ALPHA : 0);
}

void PuzzleActivity::fade(std::shared_ptr<rt::Fade>& slot, const rt::DisplayObjectPtr& target, double to) {
    // The earlier fade in this slot is stopped first, or two would set the same target's alpha at
    // once. Tiles and help have separate slots, so one does not cut the other short.
    if (slot) slot->stop();
    slot = std::make_shared<rt::Fade>(); // from the target's alpha now
    slot->setAlphaTo(to);
    slot->setDuration(FADE_SECONDS);
    slot->setTarget(target);
    slot->play();
}

void PuzzleActivity::showSizeButtons(size_t selected) {
    const double H = Config::instance().applicationHeight();
    // All buttons go back to the plain picture and top before the selected one is changed, so the
    // previous choice needs no record.
    for (size_t i = 0; i < m_sizeButtons.size(); ++i) {
        m_sizeButtons[i]->setY(0);
        m_sizeButtons[i]->setSource(sizePicture(i, false));
    }
    m_sizeButtons[selected]->setY(SELECTED_DROP * H);
    m_sizeButtons[selected]->setSource(sizePicture(selected, true));
}

void PuzzleActivity::handler_onSizeButton(rt::Event& e) {
    SoundEffectController::instance().playClick();
    size_t index = 0;
    while (index < m_sizeButtons.size() && e.currentTarget() != m_sizeButtons[index].get()) ++index;
    // A tap on the size already in play makes its click but goes no further, so a puzzle in
    // progress is not started over.
    if (index >= m_sizeButtons.size() || SIZES()[index].kind == m_kind) return;
    loadSize(index);
    showSizeButtons(index);
    setUpPuzzle();
}

void PuzzleActivity::handler_onHelp(rt::Event&) {
    SoundEffectController::instance().playClick();
    m_helpShown = !m_helpShown;
    // Only the preview and the button change; the tiles are left as they are. The fade starts from
    // the present alpha, so a quick second tap turns it round without a jump.
    fade(m_helpFade, m_previewImage, m_helpShown ? HELP_ALPHA : 0);
    m_btnPuzzleHelp->setSource(m_helpShown ? EmbededResources::PuzzleHelpOn() : EmbededResources::PuzzleHelpOff());
}

void PuzzleActivity::handler_onPuzzleComplete(PuzzleEvent&) {
    // The piece count and the kind both come from the last loadSize(), so they describe the puzzle
    // on the board.
    sendActivityCompleted(AwardType::EXCELLENT_AWARD, SIZES()[m_sizeIndex].pieces, m_kind);
}

void PuzzleActivity::refreshActivity() {
    ActivityPage::refreshActivity();
    // The size, the picture number and the help setting kept here are not touched.
    PuzzleController::instance().refresh();
}

void PuzzleActivity::dispose() {
    ActivityPage::dispose();
    PuzzleController::instance().removeEventListener(PuzzleEvent::PUZZLE_COMPLETE, this,
                                                     &PuzzleActivity::handler_onPuzzleComplete);
    // The fades exist only once a puzzle has been set up, so a page disposed before that has none
    // to stop.
    if (m_tilesFade) m_tilesFade->stop();
    if (m_helpFade) m_helpFade->stop();
}
