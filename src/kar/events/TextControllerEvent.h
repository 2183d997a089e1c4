#pragma once
#include <memory>
#include "kar/data/TextBlockVO.h"
#include "runtime/core/Event.h"

// What the text controller announces: the narration reached an event unit
// (blockData is its record), or the narration ended (blockData null).
class TextControllerEvent : public rt::Event {
public:
    static constexpr const char* READ_FINISHED = "readFinishedEvent";
    static constexpr const char* EVENT_BLOCK_REACHED = "eventBlockReachedEvent";

    explicit TextControllerEvent(const char* type, std::shared_ptr<TextBlockVO> blockData = nullptr)
        : rt::Event(type, false, true), m_blockData(std::move(blockData)) {}
    RT_EVENT_CLONE(TextControllerEvent)
    std::string describe() const override {
        if (!m_blockData) return {};
        return m_blockData->KeyframeWord.value_or("") + " \"" + m_blockData->text + "\"";
    }

    const std::shared_ptr<TextBlockVO>& blockData() const { return m_blockData; }

private:
    std::shared_ptr<TextBlockVO> m_blockData;
};
