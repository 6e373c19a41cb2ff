/*
 * Reads the stored page layout into a TPageLayout and applies it to a rich edit: the margins
 * become paragraph indents, and word wrap is set together with the scroll bars.
 */
#include "editor/PageLayout.h"

#include "platform/RichEdit.h"
#include "services/Settings.h"

TPageLayout StoredPageLayout(const TSettingsKey& settings) {
    TPageLayout layout;
    settings.Read("Left Margin", layout.LeftMargin);
    settings.Read("Left Indent", layout.LeftIndent);
    settings.Read("Right Margin", layout.RightMargin);
    settings.Read("TabWidth", layout.TabWidth);
    return layout;
}

void SetParagraphIndents(TRichEdit* editor, const TPageLayout& layout) {
    // LeftMargin sets the first-line indent, not the left indent; LeftIndent sets the indent of
    // the lines after it.
    editor->Paragraph().SetFirstIndent(layout.LeftMargin);
    editor->Paragraph().SetLeftIndent(layout.LeftIndent);
    editor->Paragraph().SetRightIndent(layout.RightMargin);
}

void SetPageWordWrap(TRichEdit* editor, bool wrap) {
    editor->SetWordWrap(wrap);
    editor->SetScrollBars(wrap ? ssVertical : ssBoth);
}
