#pragma once
#include <memory>
#include "kar/utility/FlowLayout.h"
#include "runtime/ui/Group.h"

// One display line of the page text: its blocks in a flow. In one-line mode
// the line is as wide as its blocks and never wraps; in full-text mode it
// takes its parent's width and wraps the page into rows. The mode and the
// gap between the blocks (0.005 x the application width, but never narrower
// than a space in the text's font) are taken when the line first reaches the
// stage.
class TextLine : public rt::Group {
public:
    TextLine();

    // The gap between blocks for the text's style as it stands now.
    static double wordGap();

    const std::shared_ptr<FlowLayout>& flowLayout() const { return m_flowLayout; }

protected:
    void createChildren() override;

private:
    std::shared_ptr<FlowLayout> m_flowLayout;
};

using TextLinePtr = std::shared_ptr<TextLine>;
