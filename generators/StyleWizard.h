#pragma once
// The style sheet wizard's command: the page's first STYLE block goes to the wizard, and what
// the wizard gives back takes its place.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"

#include <cstddef>

// The first STYLE block of a page and the rules the wizard is given from it.
struct TStyleBlock {
    bool Found = false;
    size_t Start = 0;  // the "<" of "<STYLE", from 0
    size_t Length = 0; // through the ">" of "</STYLE>"
    // Where the rules stand: inside the comment marks when there are some, else between the
    // start tag and "</STYLE>"; from 0, the end excluded.
    size_t RulesStart = 0;
    size_t RulesEnd = 0;
    // Without the start tag and comment marks, trimmed, and ending in a line break when there
    // are any, so a rule added after them starts a line of its own.
    String Rules;
};

// Finds "<STYLE" and the first "</STYLE>" after it, in any letter case.
TStyleBlock FindStyleBlock(const String& page);
// Where a new STYLE block goes in a page without one: before "</HEAD>"; npos when the page has
// no HEAD to hold it.
size_t NewStyleBlockPlace(const String& page);

class TQmToolbarButton;

class TStyleWizard : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;

    void CSSButtonClick(TObject* Sender);

private:
    void PutStyleSheet(const TStyleBlock& block, const String& styleSheet);
    void PutRulesIntoBlock(const TStyleBlock& block, const String& rules);
    // Its button on the tag bar.
    TQmToolbarButton* StyleWizardButton = nullptr;
};
