#pragma once
// The table commands: Quick Table (the designer, on a new table or on the selected one), Table
// from text, and the column and cell dialogs. Their buttons stand on the tag-button bar; what
// they make goes into the page through tag insertion.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"

class TQmToolbarButton;

class TTableCommands : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;

    void MakeTableButtonClick(TObject* Sender);
    void TableFromTextButtonClick(TObject* Sender);
    void ColgroupButtonClick(TObject* Sender);
    // The cell dialog for "TH", "TR" or "TD": its tags go around the selection.
    void EditTableCellTag(const String& tagName);

private:
    // The table designer's content as TABLE HTML, its rows indented by the text given; the
    // designer must exist.
    String WriteTableHTML(bool compact, const String& indent);
    // Reads a TABLE element into the designer; false when the text is not a table.
    bool ParseTableHTML(const String& text);
    // Its buttons on the tag bar.
    TQmToolbarButton* MakeTableButton = nullptr;
    TQmToolbarButton* TableFromTextButton = nullptr;
    TQmToolbarButton* ColgroupButton = nullptr;
};
