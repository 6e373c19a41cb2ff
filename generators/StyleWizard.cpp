#include "generators/StyleWizard.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "generators/CSSMain.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <utility>

namespace {

const String StyleStart = "<STYLE";
const String StyleEnd = "</STYLE>";
const String HeadEnd = "</HEAD>";
const String CommentStart = "<!--";
const String CommentEnd = "-->";

// Where the rules stand in a block's text from "<STYLE" up to "</STYLE>": inside the comment
// when there is one, else after the start tag; the end excluded.
std::pair<size_t, size_t> RulesRegion(const String& inner) {
    if (size_t open = inner.find(CommentStart); open != String::npos) {
        const size_t begin = open + CommentStart.size();
        const size_t close = inner.find(CommentEnd, begin);
        return {begin, close == String::npos ? inner.size() : close};
    }
    const size_t tagEnd = inner.find('>');
    return {tagEnd == String::npos ? 0 : tagEnd + 1, inner.size()};
}

// Rules that end their last line, so that neither a rule added after them nor the block's
// closing marks join that line.
String EndedRules(const String& rules) {
    return rules.empty() || rules.back() == '\n' ? rules : rules + "\r\n";
}

} // namespace

TStyleBlock FindStyleBlock(const String& page) {
    const String upper = UpperCase(page);
    TStyleBlock block;
    size_t start = upper.find(StyleStart);
    if (start == String::npos)
        return block;
    size_t end = upper.find(StyleEnd, start + StyleStart.size());
    if (end == String::npos)
        return block;
    block.Found = true;
    block.Start = start;
    block.Length = end + StyleEnd.size() - start;
    const auto [begin, close] = RulesRegion(page.substr(start, end - start));
    block.RulesStart = start + begin;
    block.RulesEnd = start + close;
    block.Rules = EndedRules(Trim(page.substr(block.RulesStart, close - begin)));
    return block;
}

size_t NewStyleBlockPlace(const String& page) {
    return UpperCase(page).find(HeadEnd);
}

void TStyleWizard::Build() {
    StyleWizardButton =
        Form.TagButtons->AddButton(TagBarGroup::StyleWizard, "StyleWizardButton", "CSS",
                                   "Cascading Style Sheet Wizard", TPressKind::NoPress);
}

void TStyleWizard::Bind() {
    BindCommand(Form, StyleWizardButton->OnClick, HelpContexts::CSSButtonClick,
                Handler(this, &TStyleWizard::CSSButtonClick));
}

// The page stays as it is while the wizard is open, so Cancel, a closed window or a failure
// leaves it exactly as it was; only OK replaces the rules of the block the wizard was given.
// A page that has a block keeps it, its own start tag and comment marks included, and is given
// no second one, so the box that would wrap the rules in new STYLE tags stays unticked.
void TStyleWizard::CSSButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    TDialogGuard<TCSSMainForm> dialog(CSSMainForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    const TStyleBlock block = FindStyleBlock(editor->Text());
    if (block.Found) {
        dialog->OKButton->SetEnabled(true);
        dialog->AddStyleCheck->SetChecked(false);
        dialog->AddStyleCheck->SetEnabled(false);
        dialog->StyleMemo->SetText(block.Rules);
        dialog->StyleMemo->SetSelStart(static_cast<int>(block.Rules.size()));
    } else {
        // Rules without STYLE tags in a page are shown as its text; only a page without a head,
        // such as a style sheet file, may take them bare at the caret.
        dialog->AddStyleCheck->SetChecked(true);
        dialog->AddStyleCheck->SetEnabled(NewStyleBlockPlace(editor->Text()) == String::npos);
    }
    if (dialog.ShowModal() != mrOk)
        return;
    PutStyleSheet(block, GlobalForm->ResultText);
}

void TStyleWizard::PutStyleSheet(const TStyleBlock& block, const String& styleSheet) {
    TRichEdit* editor = Form.GetMemo(-1);
    if (block.Found) {
        PutRulesIntoBlock(block, styleSheet);
        return;
    }
    size_t place = NewStyleBlockPlace(editor->Text());
    if (place == String::npos) {
        Form.TagInsertion->InsertWhole(styleSheet, "", 0);
        ShowMessage("The page has no HEAD section, so the style sheet was put in at the caret.");
        return;
    }
    editor->SetSelStart(static_cast<int>(place));
    editor->SetSelLength(0);
    Form.TagInsertion->InsertWhole(styleSheet + "\r\n", "", 0);
}

void TStyleWizard::PutRulesIntoBlock(const TStyleBlock& block, const String& rules) {
    TRichEdit* editor = Form.GetMemo(-1);
    editor->SetSelStart(static_cast<int>(block.RulesStart));
    editor->SetSelLength(static_cast<int>(block.RulesEnd - block.RulesStart));
    editor->SetSelText("\r\n" + EndedRules(rules));
}
