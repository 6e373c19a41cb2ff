#pragma once
// The element dialogs of the tag bar: link, image, font and base font, mailto link, rule, META
// tags and list. Each fills its dialog, shows it, and puts the element it describes into the
// active page; their buttons stand on the tag bar.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"

#include <vector>

class TQmToolbarButton;
class TRichEdit;

class TElementDialogs : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;

    void LinkButtonClick(TObject* Sender);
    void ImageButtonClick(TObject* Sender);
    void FaceButtonClick(TObject* Sender);
    void BaseFontButtonClick(TObject* Sender);
    void MailToButtonClick(TObject* Sender);
    void RuleButtonClick(TObject* Sender);
    void MetaButtonClick(TObject* Sender);
    void ListButtonClick(TObject* Sender);

private:
    // The dialogs' buttons on the tag bar, in the order of their table.
    std::vector<TQmToolbarButton*> Buttons;
    // Inserts the start tag named so that the font dialog, closed with OK, describes, with the
    // end text after the selection; nothing when the dialog describes nothing.
    void BuildFontTag(const String& name, const String& end);
    // The font dialog for FONT and BASEFONT alike; the tag goes in only after OK.
    void RunFontDialog(const String& name, const String& end);
    // The active page's editor given a text whole, coloured again when colouring is on.
    void SetWholeText(TRichEdit* editor, const String& text);
};
