// The tag-bar buttons: one per HTML element, most of them putting a fixed pair of tags around
// the selection, a few working out their texts (paragraph, headings, colour, comment, fieldset).

#include "tags/TagButtons.h"

#include "editor/CommandBinding.h"
#include "editor/Documents.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "generators/TableCommands.h"
#include "platform/Buttons.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagBarGroups.h"
#include "tags/TagInsertion.h"
#include "tags/WindowLayout.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

namespace {

using enum TPressKind;

// One row for each tag button that BuildTagButtons makes. Member is a pointer to the TTagButtons
// field that receives the button, so a single loop can fill every field on `this`. Group refers to
// the group's own String rather than a copy, so the named group must live as long as the table
// does. Press chooses the mouse-down handler that SetPressKind attaches.
struct TTagButton {
    TQmToolbarButton* TTagButtons::*Member;
    const String& Group;
    const char* Name;
    const char* Caption;
    const char* Hint;
    TPressKind Press;
};

using F = TTagButtons;

// Joins a button field to its click method and help context for the loop in Bind. Bind reads the
// field through Member, so the field must already hold a button, which means Build must run before
// Bind.
struct TButtonHandler {
    TQmToolbarButton* TTagButtons::*Member;
    void (TTagButtons::*Click)(TObject*);
    THelpContext Help;
};

// The heading number's edit and up-down are made two pixels shorter than this, 23 pixels, so they
// fit beside the buttons.
const int ButtonHeight = 25;
const int MinButtonWidth = 25;
const int CaptionCharWidth = 7;
// The width of a page's left scroll button.
const int FirstButtonLeft = 12;

// The width grows by CaptionCharWidth for each caption character, plus 8, and never falls below
// MinButtonWidth. For example, "B" gives 1*7+8 = 15, which is raised to 25; "TABLE" gives 5*7+8 =
// 43; "..." gives 3*7+8 = 29.
int ButtonWidthFor(const String& caption) {
    return std::max(MinButtonWidth, static_cast<int>(caption.size()) * CaptionCharWidth + 8);
}

} // namespace

// Declared inside TTagButtons so that its tables can take the address of the class's private
// button fields and click methods.
struct TTagButtons::ButtonTables {
    static const TTagButton TagButtons[];
    static const TButtonHandler ButtonHandlers[];
};

// In page order, each page's buttons in the order they stand on it.
const TTagButton TTagButtons::ButtonTables::TagButtons[] = {
    {&F::BoldButton, TagBarGroup::Formatting, "BoldButton", "B", "Bold <B>", KeepsShift},
    {&F::ItalicButton, TagBarGroup::Formatting, "ItalicButton", "I", "Italic <I>", KeepsShift},
    {&F::UnderlineButton, TagBarGroup::Formatting, "UnderlineButton", "U", "Underline <U>",
     KeepsShift},
    {&F::ParaButton, TagBarGroup::Formatting, "ParaButton", "P", "Paragraph <P>", ClearsShift},
    {&F::BreakButton, TagBarGroup::Formatting, "BreakButton", "BR", "Line break <BR>", ClearsShift},
    {&F::CentreAlignButton, TagBarGroup::Formatting, "CentreAlignButton", "Ctr", "Centre <CENTER>",
     KeepsShift},
    {&F::RightAlignButton, TagBarGroup::Formatting, "RightAlignButton", "Rt",
     "Align right <DIV ALIGN=RIGHT>", KeepsShift},
    {&F::CommentButton, TagBarGroup::Coding, "CommentButton", "!--", "Comment <!-- -->",
     KeepsShift},
    {&F::ColourButton, TagBarGroup::Coding, "ColourButton", "Col", "Colour value", ClearsShift},
    {&F::NOBRButton, TagBarGroup::Coding, "NOBRButton", "NOBR", "No line break <NOBR>", NoPress},
    {&F::ASPButton, TagBarGroup::Coding, "ASPButton", "<%", "Active Server Page script <% %>",
     KeepsShift},
    {&F::BasicButton, TagBarGroup::Document, "BasicButton", "New", "New framework document",
     KeepsShift},
    {&F::DoctypeButton, TagBarGroup::Document, "DoctypeButton", "DOC", "Document type <!DOCTYPE>",
     ClearsShift},
    {&F::HTMLButton, TagBarGroup::Document, "HTMLButton", "HTML", "<HTML>", KeepsShift},
    {&F::HeadButton, TagBarGroup::Document, "HeadButton", "HEAD", "<HEAD>", KeepsShift},
    {&F::TitleButton, TagBarGroup::Document, "TitleButton", "TITLE", "<TITLE>", KeepsShift},
    {&F::HeadingsButton, TagBarGroup::Headings, "HeadingsButton", "H", "Heading <H1> to <H6>",
     ClearsShift},
    {&F::IncFontButton, TagBarGroup::FontSizes, "IncFontButton", "+1", "Larger font <FONT SIZE=+1>",
     KeepsShift},
    {&F::DecFontButton, TagBarGroup::FontSizes, "DecFontButton", "-1",
     "Smaller font <FONT SIZE=-1>", KeepsShift},
    {&F::PreButton, TagBarGroup::TextStyles, "PreButton", "PRE", "Preformatted <PRE>", KeepsShift},
    {&F::SubButton, TagBarGroup::TextStyles, "SubButton", "SUB", "Subscript <SUB>", KeepsShift},
    {&F::SupButton, TagBarGroup::TextStyles, "SupButton", "SUP", "Superscript <SUP>", KeepsShift},
    {&F::StrongButton, TagBarGroup::TextStyles, "StrongButton", "STR", "Strong <STRONG>",
     KeepsShift},
    {&F::EmphButton, TagBarGroup::TextStyles, "EmphButton", "EM", "Emphasis <EM>", KeepsShift},
    {&F::OtherFontButton, TagBarGroup::TextStyles, "OtherFontButton", "...", "Other text styles",
     KeepsShift},

    {&F::ULButton, TagBarGroup::Lists, "ULButton", "UL", "Unordered list <UL>", KeepsShift},
    {&F::OLButton, TagBarGroup::Lists, "OLButton", "OL", "Ordered list <OL>", KeepsShift},
    {&F::DLButton, TagBarGroup::Lists, "DLButton", "DL", "Definition list <DL>", KeepsShift},
    {&F::MenuButton, TagBarGroup::Lists, "MenuButton", "MENU", "Menu list <MENU>", KeepsShift},
    {&F::DirButton, TagBarGroup::Lists, "DirButton", "DIR", "Directory list <DIR>", KeepsShift},
    {&F::LIButton, TagBarGroup::Lists, "LIButton", "LI", "List item <LI>", KeepsShift},
    {&F::DTButton, TagBarGroup::Lists, "DTButton", "DT", "Definition term <DT>", KeepsShift},
    {&F::DDButton, TagBarGroup::Lists, "DDButton", "DD", "Definition <DD>", KeepsShift},

    {&F::TableButton, TagBarGroup::TableTags, "TableButton", "TABLE", "Table <TABLE>", KeepsShift},
    {&F::THButton, TagBarGroup::TableTags, "THButton", "TH",
     "Table heading <TH> (Ctrl for full choice)", KeepsShift},
    {&F::TRButton, TagBarGroup::TableTags, "TRButton", "TR",
     "Table row <TR> (Ctrl for full choice)", KeepsShift},
    {&F::TDButton, TagBarGroup::TableTags, "TDButton", "TD",
     "Table cell <TD> (Ctrl for full choice)", KeepsShift},
    {&F::CaptionButton, TagBarGroup::TableTags, "CaptionButton", "CAP", "Table caption <CAPTION>",
     KeepsShift},
    {&F::THeadButton, TagBarGroup::TableTags, "THeadButton", "THEAD", "Table head <THEAD>",
     KeepsShift},
    {&F::TBodyButton, TagBarGroup::TableTags, "TBodyButton", "TBODY", "Table body <TBODY>",
     KeepsShift},
    {&F::TFootButton, TagBarGroup::TableTags, "TFootButton", "TFOOT", "Table foot <TFOOT>",
     KeepsShift},
    {&F::FieldsetButton, TagBarGroup::Fieldset, "FieldsetButton", "FSet", "Field set <FIELDSET>",
     KeepsShift},

    {&F::NoFramesButton, TagBarGroup::NoFrames, "NoFramesButton", "NOFR", "No frames <NOFRAMES>",
     KeepsShift},
    {&F::ScriptButton, TagBarGroup::ScriptTags, "ScriptButton", "SCR", "Script <SCRIPT>", NoPress},
    {&F::SSIButton, TagBarGroup::ScriptTags, "SSIButton", "SSI", "Server-side include", NoPress},
};

// Bind walks these rows to give each button its click and help context. Order does not matter
// here, but every Member named must have been filled by BuildTagButtons.
const TButtonHandler TTagButtons::ButtonTables::ButtonHandlers[] = {
    {&F::BoldButton, &F::BoldButtonClick, HelpContexts::BoldButtonClick},
    {&F::ItalicButton, &F::ItalicButtonClick, HelpContexts::ItalicButtonClick},
    {&F::UnderlineButton, &F::UnderlineButtonClick, HelpContexts::UnderlineButtonClick},
    {&F::ParaButton, &F::ParaButtonClick, HelpContexts::ParaButtonClick},
    {&F::BreakButton, &F::BreakButtonClick, HelpContexts::BreakButtonClick},
    {&F::CentreAlignButton, &F::CentreAlignButtonClick, HelpContexts::CentreAlignButtonClick},
    {&F::RightAlignButton, &F::RightAlignButtonClick, HelpContexts::RightAlignButtonClick},
    {&F::CommentButton, &F::CommentButtonClick, HelpContexts::CommentButtonClick},
    {&F::ColourButton, &F::ColourButtonClick, HelpContexts::ColourButtonClick},
    {&F::NOBRButton, &F::NOBRButtonClick, HelpContexts::NOBRButtonClick},
    {&F::ASPButton, &F::ASPButtonClick, HelpContexts::ASPButtonClick},
    {&F::BasicButton, &F::BasicButtonClick, HelpContexts::BasicButtonClick},
    {&F::DoctypeButton, &F::DoctypeButtonClick, HelpContexts::DoctypeButtonClick},
    {&F::HTMLButton, &F::HTMLButtonClick, HelpContexts::HTMLButtonClick},
    {&F::HeadButton, &F::HeadButtonClick, HelpContexts::HeadButtonClick},
    {&F::TitleButton, &F::TitleButtonClick, HelpContexts::TitleButtonClick},
    {&F::HeadingsButton, &F::HeadingsButtonClick, HelpContexts::HeadingsButtonClick},
    {&F::IncFontButton, &F::IncFontButtonClick, HelpContexts::IncFontButtonClick},
    {&F::DecFontButton, &F::DecFontButtonClick, HelpContexts::DecFontButtonClick},
    {&F::PreButton, &F::PreButtonClick, HelpContexts::PreButtonClick},
    {&F::SubButton, &F::SubButtonClick, HelpContexts::SubButtonClick},
    {&F::SupButton, &F::SupButtonClick, HelpContexts::SupButtonClick},
    {&F::StrongButton, &F::StrongButtonClick, HelpContexts::StrongButtonClick},
    {&F::EmphButton, &F::EmphButtonClick, HelpContexts::EmphButtonClick},
    {&F::OtherFontButton, &F::OtherFontButtonClick, HelpContexts::OtherFontButtonClick},
    {&F::ULButton, &F::ULButtonClick, HelpContexts::ULButtonClick},
    {&F::OLButton, &F::OLButtonClick, HelpContexts::OLButtonClick},
    {&F::DLButton, &F::DLButtonClick, HelpContexts::DLButtonClick},
    {&F::MenuButton, &F::MenuButtonClick, HelpContexts::MenuButtonClick},
    {&F::DirButton, &F::DirButtonClick, HelpContexts::DirButtonClick},
    {&F::LIButton, &F::LIButtonClick, HelpContexts::LIButtonClick},
    {&F::DTButton, &F::DTButtonClick, HelpContexts::DTButtonClick},
    {&F::DDButton, &F::DDButtonClick, HelpContexts::DDButtonClick},
    {&F::TableButton, &F::TableButtonClick, HelpContexts::TableButtonClick},
    {&F::THButton, &F::THButtonClick, HelpContexts::THButtonClick},
    {&F::TRButton, &F::TRButtonClick, HelpContexts::TRButtonClick},
    {&F::TDButton, &F::TDButtonClick, HelpContexts::TDButtonClick},
    {&F::CaptionButton, &F::CaptionButtonClick, HelpContexts::CaptionButtonClick},
    {&F::THeadButton, &F::THeadButtonClick, HelpContexts::THeadButtonClick},
    {&F::TBodyButton, &F::TBodyButtonClick, HelpContexts::TBodyButtonClick},
    {&F::TFootButton, &F::TFootButtonClick, HelpContexts::TFootButtonClick},
    {&F::FieldsetButton, &F::FieldsetButtonClick, HelpContexts::FieldsetButtonClick},
    {&F::NoFramesButton, &F::NoFramesButtonClick, HelpContexts::NoFramesButtonClick},
    {&F::ScriptButton, &F::ScriptButtonClick, HelpContexts::ScriptButtonClick},
    {&F::SSIButton, &F::SSIButtonClick, HelpContexts::SSIButtonClick},
};

// The pages are built first, then the drop-down lists, then this file's buttons, which are sent to
// their page groups through Place.
void TTagButtons::Build() {
    BuildTagBar();
    BuildTagBarLists();
    BuildTagButtons();
    // Adds the framework document under Form.New1 in the Framework menu group. Bind gives it the
    // same click handler and help context as BasicButton.
    FrameworkDocument1 = Form.AddMenuItem(Form.New1, MenuGroup::Framework, "FrameworkDocument1",
                                          "&Framework Document");
    // The framework document's button makes a page, which the page's preview would hide.
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::Off, {}, {BasicButton});
}

// ArrangeTagBar runs first, so every control is on its page before any handler is attached.
void TTagButtons::Bind() {
    ArrangeTagBar();
    Form.Events.HidingPopupLists.Subscribe([this] { HidePopupLists(); });
    // Each table row's field is dereferenced to reach its OnClick. BindCommand attaches the click
    // method together with the row's help context.
    for (const auto& entry : ButtonTables::ButtonHandlers)
        BindCommand(Form, (this->*entry.Member)->OnClick, entry.Help, Handler(this, entry.Click));
    BindCommand(Form, FrameworkDocument1->OnClick, HelpContexts::BasicButtonClick,
                Handler(this, &TTagButtons::BasicButtonClick));
    // The Perl comment buttons run TextTransforms methods directly. They are assigned plainly,
    // without BindCommand, so they get no help context from this feature.
    PerlCommentButton->OnClick =
        Handler(Form.TextTransforms, &TTextTransforms::PerlCommentButtonClick);
    PerlNoCommentButton->OnClick =
        Handler(Form.TextTransforms, &TTextTransforms::PerlNoCommentButtonClick);
    ReplaceAnglesButton->OnClick = Handler(this, &TTagButtons::ReplaceAnglesButtonClick);
    HeadingsUpDown1->OnClick = Handler(this, &TTagButtons::HeadingsUpDown1Click);
    HeadingsEdit->OnClick = Handler(this, &TTagButtons::HeadingsEditClick);
    ButtonsPage->OnChange = Handler(this, &TTagButtons::ButtonsPageChange);
    BindTagBarLists();
}

// Buttons are created in table order, and each is passed to Place in that same order. The order of
// a page's buttons therefore follows the table.
void TTagButtons::BuildTagButtons() {
    for (const TTagButton& entry : ButtonTables::TagButtons) {
        this->*entry.Member =
            AddButton(entry.Group, entry.Name, entry.Caption, entry.Hint, entry.Press);
        if (entry.Member == &F::HeadingsButton) {
            // The heading number stands right after its button.
            HeadingsEdit = NewControl<TEdit>(&Form, nullptr, "HeadingsEdit");
            // Left and top are 0 for now; LineUpTagButtons sets the real left once the page is
            // arranged.
            HeadingsEdit->SetBounds(0, 0, 18, ButtonHeight - 2);
            // Read-only, so the number changes only through the up-down associated with it below.
            HeadingsEdit->SetReadOnly(true);
            HeadingsEdit->SetText("1");
            Place(TagBarGroup::Headings, HeadingsEdit);
            HeadingsUpDown1 = NewControl<TUpDown>(&Form, nullptr, "HeadingsUpDown1");
            HeadingsUpDown1->SetBounds(0, 0, 14, ButtonHeight - 2);
            // The range 1 to 6 matches <H1> to <H6>. With wrap off, pressing up at 6 leaves the
            // value at 6 instead of going back to 1.
            HeadingsUpDown1->SetMin(1);
            HeadingsUpDown1->SetMax(6);
            HeadingsUpDown1->SetWrap(false);
            // Associating the edit makes it show the up-down's position. HeadingsButtonClick reads
            // Position(), not the edit's text.
            HeadingsUpDown1->SetAssociate(HeadingsEdit);
            HeadingsUpDown1->SetPosition(1);
            Place(TagBarGroup::Headings, HeadingsUpDown1);
        }
    }
    // One colour dialog is made here and reused by every press of ColourButton. The cdFullOpen and
    // cdAnyColor options are set on it.
    ColorDialog1 = NewComponent<TColorDialog>(&Form, "ColorDialog1");
    ColorDialog1->SetOptions({cdFullOpen, cdAnyColor});
}

// Public so that other features can put their own buttons on the bar. The width is taken from the
// caption. Where the button stands is left to Place, which positions it once every feature has
// built.
TQmToolbarButton* TTagButtons::AddButton(const String& group, const String& name,
                                         const String& caption, const String& hint,
                                         TPressKind press) {
    auto* button = NewControl<TQmToolbarButton>(&Form, nullptr, name);
    button->SetCaption(caption);
    button->SetWidth(ButtonWidthFor(caption));
    button->SetHeight(ButtonHeight);
    button->SetHint(hint);
    button->SetShowHint(true);
    // A NoPress button gets no OnMouseDown here, so it reports nothing when pressed.
    SetPressKind(button, press);
    Place(group, button);
    return button;
}

// KeepsShift reports the press's own Alt and Ctrl state. ClearsShift reports an empty state.
// NoPress attaches no handler, so the previous press's state stays in force.
void TTagButtons::SetPressKind(TQmToolbarButton* button, TPressKind press) {
    if (press == KeepsShift)
        button->OnMouseDown = Handler(this, &TTagButtons::IntBrowserButtonMouseDown);
    else if (press == ClearsShift)
        button->OnMouseDown = Handler(this, &TTagButtons::HeadingsButtonMouseDown);
}

// Left to right in one row, starting right of the page's left scroll button; the window's layout
// scrolls the row sideways.
void TTagButtons::LineUpTagButtons(TTabSheet* page) const {
    // Each control's left edge follows the previous control's right edge, starting at 12. For
    // example, widths 25 and 43 place the controls at 12 and 37, and the next one at 80.
    int left = FirstButtonLeft;
    for (int i = 0; i < page->ControlCount(); ++i) {
        TControl* control = page->Controls(i);
        // Speed buttons are skipped so the page's scroll buttons keep their own places.
        if (dynamic_cast<TSpeedButton*>(control))
            continue;
        control->SetLeft(left);
        control->SetTop(0);
        left += control->Width();
    }
}

void TTagButtons::IntBrowserButtonMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                            TShiftState Shift, int /*X*/, int /*Y*/) {
    // Sends the press's shift state on Form.Events.Pressed, for the tag insertion that follows to
    // read.
    Form.Events.Pressed.Notify(Shift);
}

void TTagButtons::HeadingsButtonMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                          TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // Sends an empty shift state, so the Alt or Ctrl held on this press cannot trim what the
    // button inserts.
    Form.Events.Pressed.Notify({});
}

// ---- A new page ----

// The page is made only once the framework document has been read, and the Alt or Ctrl of the
// press leaves out the part after or before the caret, as for any tag button.
void TTagButtons::BasicButtonClick(TObject* /*Sender*/) {
    // The head and tail texts are fetched before the page is made. A negative result from
    // NewBlankPage skips the insertion.
    auto [head, tail] = Form.Templates->FrameworkDocumentParts();
    if (Form.Documents->NewBlankPage() >= 0)
        Form.TagInsertion->InsertTag(head, tail, 0);
}

// ---- Fixed pairs ----

void TTagButtons::BoldButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<B>", "</B>", 0);
}

void TTagButtons::ItalicButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<I>", "</I>", 0);
}

void TTagButtons::UnderlineButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<U>", "</U>", 0);
}

void TTagButtons::BreakButtonClick(TObject* /*Sender*/) {
    // A lone <BR>: the closing text is empty. The last argument here is 1, as in the single-<P>
    // case of ParaButtonClick.
    Form.TagInsertion->InsertTag("<BR>", "", 1);
}

void TTagButtons::CentreAlignButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<CENTER>", "</CENTER>", 0);
}

void TTagButtons::RightAlignButtonClick(TObject* /*Sender*/) {
    // "\r\n" puts </DIV> at the start of a new line after the selection.
    Form.TagInsertion->InsertTag("<DIV ALIGN=RIGHT>", "\r\n</DIV>", 0);
}

void TTagButtons::NOBRButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<NOBR>", "</NOBR>", 0);
}

void TTagButtons::ASPButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<% ", " %>", 0);
}

void TTagButtons::HTMLButtonClick(TObject* /*Sender*/) {
    // The closing tag starts a new line after the selection. HEAD, TITLE and NOFRAMES follow the
    // same pattern.
    Form.TagInsertion->InsertTag("<HTML>", "\r\n</HTML>", 0);
}

void TTagButtons::HeadButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<HEAD>", "\r\n</HEAD>", 0);
}

void TTagButtons::TitleButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<TITLE>", "\r\n</TITLE>", 0);
}

void TTagButtons::IncFontButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<FONT SIZE=+1>", "</FONT>", 0);
}

void TTagButtons::DecFontButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<FONT SIZE=-1>", "</FONT>", 0);
}

void TTagButtons::PreButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<PRE>", "</PRE>", 0);
}

void TTagButtons::SubButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<SUB>", "</SUB>", 0);
}

void TTagButtons::SupButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<SUP>", "</SUP>", 0);
}

void TTagButtons::StrongButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<STRONG>", "</STRONG>", 0);
}

void TTagButtons::EmphButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<EM>", "</EM>", 0);
}

void TTagButtons::ULButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<UL>", "</UL>", 0);
}

void TTagButtons::OLButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<OL>", "</OL>", 0);
}

void TTagButtons::DLButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<DL>", "</DL>", 0);
}

void TTagButtons::MenuButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<MENU>", "</MENU>", 0);
}

void TTagButtons::DirButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<DIR>", "</DIR>", 0);
}

void TTagButtons::LIButtonClick(TObject* /*Sender*/) {
    // The closing text is empty, so only the opening tag goes in. DT and DD behave the same way.
    Form.TagInsertion->InsertTag("<LI>", "", 0);
}

void TTagButtons::DTButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<DT>", "", 0);
}

void TTagButtons::DDButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<DD>", "", 0);
}

void TTagButtons::TableButtonClick(TObject* /*Sender*/) {
    // The tail ends with a line break too, so text after </TABLE> starts on a new line.
    Form.TagInsertion->InsertTag("<TABLE>", "\r\n</TABLE>\r\n", 0);
}

void TTagButtons::CaptionButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<CAPTION>", "</CAPTION>", 0);
}

void TTagButtons::THeadButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<THEAD>", "</THEAD>", 0);
}

void TTagButtons::TBodyButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<TBODY>", "</TBODY>", 0);
}

void TTagButtons::TFootButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<TFOOT>", "</TFOOT>", 0);
}

void TTagButtons::NoFramesButtonClick(TObject* /*Sender*/) {
    Form.TagInsertion->InsertTag("<NOFRAMES>", "\r\n</NOFRAMES>", 0);
}

// ---- Buttons that work out their texts ----

void TTagButtons::ParaButtonClick(TObject* Sender) {
    // There are three cases. With DoubleParaTags off, a lone <P> goes in. With it on and a sender
    // other than ParaButton, the <P></P> pair goes in at once. With it on and ParaButton as
    // sender, the alignment list drops down to complete "<P".
    if (!Form.DoubleParaTags())
        Form.TagInsertion->InsertTag("<P>", "", 1);
    else if (Sender != ParaButton)
        Form.TagInsertion->InsertTag("<P>", "</P>", 0);
    else
        DropAlignList(ParaButton, "<P");
}

// A Ctrl-click opens the cell dialog with every attribute; a plain click drops the alignments.
void TTagButtons::CellButtonClick(TQmToolbarButton* button, const String& tag) {
    // LastPress is the state reported at mouse-down; TH, TR and TD are KeepsShift, so a held Ctrl
    // reaches this check. substr(1) drops the "<", so "<TD" becomes "TD" for the cell dialog.
    if (Form.TagInsertion->LastPress().Contains(ssCtrl)) {
        Form.TableCommands->EditTableCellTag(tag.substr(1));
        return;
    }
    // The tag becomes the pending one that the alignment list completes, such as "<TR".
    DropAlignList(button, tag);
}

void TTagButtons::THButtonClick(TObject* /*Sender*/) {
    // THButton, TRButton and TDButton share CellButtonClick and differ only in their button and
    // tag.
    CellButtonClick(THButton, "<TH");
}

void TTagButtons::TRButtonClick(TObject* /*Sender*/) {
    CellButtonClick(TRButton, "<TR");
}

void TTagButtons::TDButtonClick(TObject* /*Sender*/) {
    CellButtonClick(TDButton, "<TD");
}

void TTagButtons::HeadingsButtonClick(TObject* /*Sender*/) {
    // The number comes from the up-down, not the edit. A position of 3 gives "<H3>" and "</H3>".
    String n = IntToStr(HeadingsUpDown1->Position());
    Form.TagInsertion->InsertTag("<H" + n + ">", "</H" + n + ">", 0);
}

void TTagButtons::HeadingsUpDown1Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
    // Using the heading controls closes the other-styles list, which could otherwise stay open
    // over the bar.
    OtherStyleDropList->Hide();
}

void TTagButtons::HeadingsEditClick(TObject* /*Sender*/) {
    OtherStyleDropList->Hide();
}

void TTagButtons::CommentButtonClick(TObject* /*Sender*/) {
    // The selection takes the comment's look before it is wrapped, so a coloured page shows it
    // as a comment at once.
    if (Form.TagColouring->ColouringOn())
        if (TRichEdit* editor = Form.GetMemo(-1); editor && Form.AnyDocumentOpen()) {
            // Window updates are locked while the colour and style change, so both changes show at
            // once. The lock is released only if it was taken.
            bool locked = LockWindowUpdate(Form.Handle());
            editor->SelAttributes().SetColor(Form.TagColouring->Looks().Comment.Colour);
            editor->SelAttributes().SetStyle(Form.TagColouring->Looks().Comment.Style);
            if (locked)
                LockWindowUpdate(nullptr);
        }
    // This runs whether or not colouring is on or an editor was found.
    Form.TagInsertion->InsertTag("<!-- ", " -->", 0);
}

void TTagButtons::ColourButtonClick(TObject* /*Sender*/) {
    // If the dialog is cancelled, nothing is inserted.
    if (!ColorDialog1->Execute())
        return;
    // Only the low 24 bits of the chosen colour go to HTMLColourText.
    const String colour = GlobalForm->HTMLColourText(ColorDialog1->Color() & 0xFFFFFF);
    // The colour text goes in between double quotes with an empty closing text, ready to serve as
    // an attribute value.
    Form.TagInsertion->InsertTag("\"" + colour + "\"", "", 0);
}

void TTagButtons::FieldsetButtonClick(TObject* /*Sender*/) {
    // The question comes before anything is inserted. Only a Yes answer adds the legend.
    bool legend = MessageBox(Form.Handle(), "Include <LEGEND>?", "Quiltmarker",
                             MB_YESNO | MB_ICONQUESTION) == IDYES;
    // The fieldset pair goes in first. The legend pair follows as a separate InsertTag call, so it
    // depends on where the first insertion leaves the caret or selection.
    Form.TagInsertion->InsertTag("<FIELDSET>", "</FIELDSET>", 0);
    if (legend)
        Form.TagInsertion->InsertTag("<LEGEND>", "</LEGEND>", 0);
}

// Switching pages updates the help pointer and closes any open drop-down list, since a list hangs
// under a button on the old page. The pages are then laid out again through the window's layout.
void TTagButtons::ButtonsPageChange(TObject* /*Sender*/) {
    Form.HandleHelpPointer(HelpContexts::ButtonsPageChange);
    Form.HidePopupLists();
    Form.WindowLayout->LayoutTagButtonPages();
}
