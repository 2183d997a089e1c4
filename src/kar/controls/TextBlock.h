#pragma once
#include <memory>
#include "kar/data/TextBlockVO.h"
#include "runtime/ui/Label.h"

// One unit of the page text as a label in the style "customStyle". Writing
// the narration position (seconds) past the unit's start highlights it; for
// an event unit the first such write announces "eventBlockReachedEvent"
// through the text controller instead, and only a later one highlights.
// A position at or before the start makes it plain again. With the
// highlight switched off a read unit stays plain (it still counts as read).
class TextBlock : public rt::Label {
public:
    static constexpr const char* STYLE_NAME = "customStyle";
    static constexpr unsigned HIGHLIGHT_COLOR = 0xF65A31;
    static constexpr unsigned PLAIN_COLOR = 0x000000;

    explicit TextBlock(std::shared_ptr<TextBlockVO> record);

    const std::shared_ptr<TextBlockVO>& record() const { return m_record; }
    using rt::Label::setPosition;
    void setPosition(double seconds);
    bool readed() const { return m_readed; }
    void setReaded(bool readed) { m_readed = readed; }
    bool blockEventProcessed() const { return m_blockEventProcessed; }
    void setBlockEventProcessed(bool processed) { m_blockEventProcessed = processed; }
    // Plain and not announced, as the block was made.
    void reset();
    // Lit when read or sounding on its own and the highlight is on, else plain.
    void showRead();
    // Its word is played on its own (a tap on it).
    bool sounding() const { return m_sounding; }
    void setSounding(bool sounding);
    // An ordinary unit takes taps over its whole box (its word is played);
    // an event unit takes none.
    bool hitTestContent(rt::Point local, double tolerance) const override;

private:
    std::shared_ptr<TextBlockVO> m_record;
    bool m_readed = false;
    bool m_blockEventProcessed = false;
    bool m_sounding = false;
};

using TextBlockPtr = std::shared_ptr<TextBlock>;
