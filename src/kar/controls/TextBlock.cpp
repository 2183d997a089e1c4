/*
 * Follows the narration for one text unit: each position written is compared with the record's
 * start time, and the outcome lands in the read flag, from which showRead picks the colour. An
 * event unit's first write past its start goes out through the shared TextController instead.
 */
#include "kar/controls/TextBlock.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"

TextBlock::TextBlock(std::shared_ptr<TextBlockVO> record)
    : rt::Label(record ? record->text : std::string()), m_record(std::move(record)) {
    setName("textBlock");
    setStyleName(STYLE_NAME);
    setColor(rt::Color::rgb(PLAIN_COLOR));
}

void TextBlock::setPosition(double seconds) {
    if (!m_record) return;
    if (seconds > m_record->textBlockStartTime) {
        // Moving back before the start clears only the read flag, so the event is not announced
        // again until reset() or setBlockEventProcessed(false).
        if (m_record->placeForEvent && !m_blockEventProcessed) {
            m_blockEventProcessed = true;
            TextControllerEvent reached(TextControllerEvent::EVENT_BLOCK_REACHED, m_record);
            TextController::instance().dispatchEvent(reached);
            return;
        }
        m_readed = true;
    } else {
        m_readed = false;
    }
    showRead();
}

void TextBlock::showRead() {
    const bool lit = (m_readed || m_sounding) && TextController::instance().isHighlightEnabled();
    setColor(rt::Color::rgb(lit ? HIGHLIGHT_COLOR : PLAIN_COLOR));
}

void TextBlock::reset() {
    m_readed = false;
    m_blockEventProcessed = false;
    showRead();
}

void TextBlock::setSounding(bool sounding) {
    m_sounding = sounding;
    showRead();
}

bool TextBlock::hitTestContent(rt::Point local, double tolerance) const {
    if (!m_record || m_record->placeForEvent) return false;
    // The box grows on every side: width 40 with tolerance 5 accepts x from -5 to about 45.
    return rt::Bounds{-tolerance, -tolerance, width() + 2 * tolerance, height() + 2 * tolerance}.contains(local);
}
