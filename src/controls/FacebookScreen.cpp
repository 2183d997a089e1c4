/*
 * Builds the share overlay once in the constructor and places its parts anew in each layout pass.
 * Tap listeners are added when the screen reports its own creation complete, and at that point it
 * also hands itself to the AchievementVO singleton. show() picks the share button's picture and
 * then reveals the screen. Skipping hides it and empties the message fields of that same
 * singleton, while sharing goes through the parental gate to FaceBookController and changes
 * nothing here.
 */
#include "controls/FacebookScreen.h"
#include "Config.h"
#include "component/book/Book.h"
#include "controller/FaceBookController.h"
#include "controller/SoundEffectController.h"
#include "enum/ActivityEnum.h"
#include "enum/EmbededResources.h"
#include "popup/ParentalGate.h"
#include "runtime/native/FacebookExtension.h"
#include "runtime/ui/ComponentEvent.h"
#include "vo/AchievementVO.h"

FacebookScreen::FacebookScreen() {
    // The background is added first and so lies beneath the content. Bubble and bar are separate
    // groups inside facebookMain, so one scale on that group fits them both.
    setName("facebookScreen");
    // The background overhangs the window and the frame is scaled: neither holds the screen larger.
    setMinWidth(0);
    setMinHeight(0);
    m_bgImage = std::make_shared<rt::Image>(EmbededResources::lastPageBitmap());
    m_bgImage->setName("bgImage");
    // updateDisplayList works out the exact covering size, so the picture must fill the box it is
    // given and not fit itself into it again.
    m_bgImage->setScaleMode(rt::Image::STRETCH);
    addChild(m_bgImage);

    m_facebookMain = std::make_shared<rt::Group>();
    m_facebookMain->setName("facebookMain");
    addChild(m_facebookMain);
    m_congrBubbleContainer = std::make_shared<rt::Group>();
    m_congrBubbleContainer->setName("congrBubbleContainer");
    m_facebookMain->addChild(m_congrBubbleContainer);
    const auto image = [](const char* name, rt::PictureSourcePtr picture, const rt::GroupPtr& parent) {
        auto i = std::make_shared<rt::Image>(std::move(picture));
        i->setName(name);
        parent->addChild(i);
        return i;
    };
    m_congrlBuble = image("congrlBuble", EmbededResources::facebookCongr(), m_congrBubbleContainer);
    m_achivmentIcon = image("achivmentIcon", EmbededResources::facebookBookIcon(), m_congrBubbleContainer);
    m_textImg = image("textImg", EmbededResources::facebookBookText(), m_congrBubbleContainer);
    m_facebookBar = std::make_shared<rt::Group>();
    m_facebookBar->setName("facebookBar");
    m_facebookMain->addChild(m_facebookBar);
    m_shareFacebookBtn = image("shareFacebookBtn", EmbededResources::facebookShareActiveBtn(), m_facebookBar);
    m_skipFacebookBtn = image("skipFacebookBtn", EmbededResources::facebookSkipBtn(), m_facebookBar);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &FacebookScreen::handler_onCreationComplete);
}

// The HD pictures are twice the size, so the frame and the sizes in it double together, and the
// fitting scale makes up for it.
double FacebookScreen::frameScale() const { return Book::instance().isHD() ? 2 : 1; }

void FacebookScreen::handler_onCreationComplete(rt::Event& e) {
    // A creation event from another object must not register the screen or add its tap listeners.
    if (e.target() != this) return;
    // This needs the screen to be owned by a shared_ptr already, which is not yet so in the
    // constructor.
    AchievementVO::instance().faceBookPage = std::static_pointer_cast<FacebookScreen>(shared_from_this());
    const std::string tap = Config::instance().touchEventType();
    m_skipFacebookBtn->addEventListener(tap, this, &FacebookScreen::handler_onSkip);
    m_shareFacebookBtn->addEventListener(tap, this, &FacebookScreen::handler_onShare);
}

void FacebookScreen::updateDisplayList(double width, double height) {
    const double k = frameScale();
    const double bw = Config::instance().baseWidth() * k, bh = Config::instance().baseHeight() * k;
    // The larger ratio makes the background cover the window, the smaller one makes the content
    // fit inside it. In a 1024 x 768 window with normal pictures sx is 1 and sy is 1.2: the
    // background becomes 1228.8 x 768 at x -102.4, and the content keeps scale 1 and starts at y
    // 64.
    const double sx = width / bw, sy = height / bh;
    const double scale = std::min(sx, sy);
    const double bgWidth = sx >= sy ? width : sy * bw, bgHeight = sx >= sy ? sx * bh : height;
    m_bgImage->setWidth(bgWidth);
    m_bgImage->setHeight(bgHeight);
    m_bgImage->setPosition((width - bgWidth) / 2, (height - bgHeight) / 2);
    m_facebookMain->setWidth(bw);
    m_facebookMain->setHeight(bh);
    m_facebookMain->setScale(scale);
    m_facebookMain->setPosition((width - bw * scale) / 2, (height - bh * scale) / 2);

    // From here on the numbers are in frame units, since facebookMain carries the scale. Icon and
    // text are placed relative to the bubble's own corner.
    const double w = BUBBLE_WIDTH * k, h = BUBBLE_HEIGHT * k;
    m_congrBubbleContainer->setWidth(w);
    m_congrBubbleContainer->setHeight(h);
    m_congrBubbleContainer->setPosition((bw - w) / 2, BUBBLE_TOP * bh);
    m_congrlBuble->setWidth(w);
    m_congrlBuble->setHeight(h);
    m_achivmentIcon->setWidth(ICON_SIZE * k);
    m_achivmentIcon->setHeight(ICON_SIZE * k);
    m_achivmentIcon->setPosition(ICON_LEFT * w, ICON_TOP * h);
    m_textImg->setWidth(TEXT_WIDTH * k);
    m_textImg->setHeight(TEXT_HEIGHT * k);
    m_textImg->setPosition(TEXT_LEFT * w, TEXT_TOP * h);

    // Two buttons and the gap give 2 x 220 + 40 = 480 units. The bar is a child of the frame, not
    // of the bubble, so the bubble's left edge is added: 132 + (760 - 480) / 2 = 272, and its top
    // is 640 - 68 - 70 = 502.
    const double barWidth = (2 * BUTTON_WIDTH + BUTTON_GAP) * k, barHeight = BUTTON_HEIGHT * k;
    m_facebookBar->setWidth(barWidth);
    m_facebookBar->setHeight(barHeight);
    // The bar's bottom edge lies a sixth of the bubble's height above the frame's.
    m_facebookBar->setPosition((bw - w) / 2 + (w - barWidth) / 2, bh - BAR_BOTTOM * h - barHeight);
    for (const auto& button : {m_shareFacebookBtn, m_skipFacebookBtn}) {
        button->setWidth(BUTTON_WIDTH * k);
        button->setHeight(barHeight);
    }
    m_skipFacebookBtn->setPosition((BUTTON_WIDTH + BUTTON_GAP) * k, 0);
    rt::Group::updateDisplayList(width, height);
}

void FacebookScreen::setFacebookActivityType(const std::string& kind) {
    // The kind is stored even when no picture below matches it, so the getter can name a kind
    // other than the one the text picture shows.
    m_activityType = kind;
    if (kind == ActivityEnum::HIDDEN_OBJECTS)
        m_textImg->setSource(EmbededResources::facebookSmartDetectiveText());
    else if (kind == ActivityEnum::HUF_AND_PUF)
        m_textImg->setSource(EmbededResources::facebookPuffingText());
    else if (kind == ActivityEnum::PUZZLE)
        m_textImg->setSource(EmbededResources::facebookPuzzlesText());
}

void FacebookScreen::show() {
    // Chosen before the screen appears, and again at each showing, because the login state may
    // have changed since the last one.
    showShareButton();
    setVisible(true);
}

void FacebookScreen::showShareButton() {
    // Where Facebook is at hand and nobody is logged in, the button says a login comes first.
    auto& fb = rt::FacebookExtension::instance();
    // Without Facebook support the plain share picture is used too, so the login picture needs
    // both conditions.
    m_shareFacebookBtn->setSource(fb.isSupported() && !fb.isFacebookAuthenticated()
                                      ? EmbededResources::facebookLoginBtn()
                                      : EmbededResources::facebookShareActiveBtn());
}

void FacebookScreen::handler_onShare(rt::Event&) {
    SoundEffectController::instance().playClick();
    // Sharing runs from the gate's callback. It captures nothing, so it does not depend on this
    // screen.
    ParentalGate::ask([] { FaceBookController::instance().share(); });
}

void FacebookScreen::handler_onSkip(rt::Event&) {
    SoundEffectController::instance().playClick();
    setVisible(false);
    // The message lives in the shared record, not in the screen, and would otherwise outlast the
    // skipped share.
    auto& record = AchievementVO::instance();
    record.messageTitle.clear();
    record.messageDescription.clear();
    record.messageImageURL.clear();
    record.messageImageName.clear();
}
