// The tag bar's drop-down lists: a button shows its list under it and gives it the focus, a
// choice inserts and hides it, and leaving it, Escape, a press elsewhere or a dialog hides it.

#include "tags/TagButtons.h"

#include "editor/CommandBinding.h"
#include "editor/TextTransforms.h"
#include "platform/DropDown.h"
#include "platform/Events.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "tags/SpecialCharacters.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

// The lines of DoctypeList's items, in the list's order.
const char* const DoctypeLines[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">",
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//3.2\">",
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">",
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML Level 1//EN\">",
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
    "<!DOCTYPE HTML PUBLIC \"-//SPYGLASS//DTD HTML 2.X//EN\">",
    "<!DOCTYPE HTML PUBLIC \"-//Microsoft//DTD Internet Explorer 2.0 HTML//EN\">",
};

// The index of "echo" in SSIList's items ("break", "config", "echo"). It must follow that list's
// order.
const int EchoItem = 2;

// A list as it is made; shown, it grows to its longest item and shows up to MostRowsShown items.
const int ListWidth = 150;
// These are only the built sizes; FitListToItems replaces width and height each time a list drops.
const int ListHeight = 120;
const int MostRowsShown = 8;
// The list's sunken frame on each side, the room an item leaves around its text, and the
// vertical scroll bar of a list that has more items than it shows.
const int ListFrame = 2;
const int ItemPadding = 4;
const int ScrollBarRoom = 18;

// The lists, in the order they are made, with their items.
struct TDropList {
    // The member that receives the built list, set through this pointer-to-member.
    TListBox* TTagButtons::*Member;
    const char* Name;
    // These are the items the list is built with; CharListBox is built with none.
    std::initializer_list<const char*> Items;
};

// The chosen item's text, or false when no item is chosen.
bool ChosenItem(const TListBox& list, String& item) {
    // ItemIndex is -1 when nothing is chosen, and the range check also covers an index past the
    // items.
    int index = list.ItemIndex();
    if (index < 0 || index >= list.Items().Count())
        return false;
    item = list.Items()[index];
    return true;
}

} // namespace

// A nested type may name the class's members whatever their access, so the table can hold pointers
// to them.
struct TTagButtons::ListTables {
    static const TDropList DropLists[];
};

// DoctypeList's items correspond index by index to DoctypeLines, and SSIList's "echo" must stay at
// EchoItem.
const TDropList TTagButtons::ListTables::DropLists[] = {
    {&TTagButtons::CharListBox, "CharListBox", {}},
    {&TTagButtons::DoctypeList,
     "DoctypeList",
     {"HTML Version 4.0", "HTML Version 3.2", "HTML Version 2.0", "HTML Version 1.0",
      "HTML Version 3.2 (Spyglass spec.)", "Spyglass HTML Version 2", "Internet Explorer 2.0"}},
    {&TTagButtons::OtherStyleDropList,
     "OtherStyleDropList",
     {"TT", "CODE", "KBD", "ADDRESS", "BLOCKQUOTE", "CITE", "LISTING", "PLAINTEXT", "SAMP", "SMALL",
      "VAR", "STRIKE", "S"}},
    {&TTagButtons::ReplaceAnglesList,
     "ReplaceAnglesList",
     {"<> to code", "<> to code+BR", "Code to <>", "Code to <>-BR"}},
    {&TTagButtons::AlignListBox, "AlignListBox", {"LEFT", "CENTER", "RIGHT", "JUSTIFY"}},
    {&TTagButtons::ScriptTypeList,
     "ScriptTypeList",
     {"(none)", "JavaScript", "JavaScript 1.1", "JavaScript 1.2", "JScript", "VBScript"}},
    {&TTagButtons::SSIList,
     "SSIList",
     {"break", "config", "echo", "email", "exec", "flastmod", "fsize", "goto", "if", "include",
      "label", "odbc"}},
    {&TTagButtons::SSIEchoList,
     "SSIEchoList",
     {"ACCEPT_LANGUAGE",
      "AUTH_TYPE",
      "CONTENT_LENGTH",
      "CONTENT_TYPE",
      "DATE_GMT",
      "DATE_LOCAL",
      "DOCUMENT_NAME",
      "DOCUMENT_URI",
      "FORWARDED",
      "FROM",
      "GATEWAY_INTERFACE",
      "HTTP_ACCEPT",
      "HTTP_COOKIE",
      "HTTP_USER_AGENT",
      "LAST_MODIFIED",
      "PATH_INFO",
      "PATH_TRANSLATED",
      "QUERY_STRING",
      "QUERY_STRING_UNESCAPED",
      "REFERER",
      "REMOTE_ADDR",
      "REMOTE_HOST",
      "REMOTE_IDENT",
      "REMOTE_USER",
      "REQUEST_METHOD",
      "SCRIPT_NAME",
      "SERVER_NAME",
      "SERVER_PORT",
      "SERVER_PROTOCOL",
      "SERVER_SOFTWARE",
      ""}},
};

// Under the tag bar, hidden until their buttons show them.
void TTagButtons::BuildTagBarLists() {
    for (const TDropList& list : ListTables::DropLists) {
        // Each list starts just under the top panel at its default size, hidden until its button
        // drops it.
        auto* box = NewControl<TListBox>(&Form, &Form, list.Name);
        box->SetBounds(0, Form.TopPanel->Height(), ListWidth, ListHeight);
        box->SetVisible(false);
        for (const char* item : list.Items)
            box->Items().Add(item);
        this->*list.Member = box;
    }
    // The grid and its two panels are not list boxes, so they are made apart; both panels take the
    // grid's bounds.
    CharGrid = NewControl<TStringGrid>(&Form, &Form, "CharGrid");
    CharGrid->SetBounds(0, Form.TopPanel->Height(), 200, 120);
    CharGrid->SetVisible(false);
    GridPanel1 = NewControl<TPanel>(&Form, &Form, "GridPanel1");
    GridPanel2 = NewControl<TPanel>(&Form, &Form, "GridPanel2");
    for (TPanel* panel : {GridPanel1, GridPanel2}) {
        panel->SetBounds(0, Form.TopPanel->Height(), 200, 120);
        panel->SetCaption("");
        panel->SetVisible(false);
    }
}

void TTagButtons::BindTagBarLists() {
    // OtherStyleDropList's click goes through BindCommand with a help context, while the other
    // lists get plain handlers. Each list with a click handler also gets an exit handler that
    // hides it.
    AlignListBox->OnClick = Handler(this, &TTagButtons::AlignListBoxClick);
    DoctypeList->OnClick = Handler(this, &TTagButtons::DoctypeListClick);
    BindCommand(Form, OtherStyleDropList->OnClick, HelpContexts::OtherStyleDropListClick,
                Handler(this, &TTagButtons::OtherStyleDropListClick));
    ScriptTypeList->OnClick = Handler(this, &TTagButtons::ScriptTypeListClick);
    SSIList->OnClick = Handler(this, &TTagButtons::SSIListClick);
    SSIEchoList->OnClick = Handler(this, &TTagButtons::SSIEchoListClick);
    AlignListBox->OnExit = Handler(this, &TTagButtons::AlignListBoxExit);
    DoctypeList->OnExit = Handler(this, &TTagButtons::DoctypeListExit);
    OtherStyleDropList->OnExit = Handler(this, &TTagButtons::OtherStyleDropListExit);
    ScriptTypeList->OnExit = Handler(this, &TTagButtons::ScriptTypeListExit);
    SSIList->OnExit = Handler(this, &TTagButtons::SSIListExit);
    SSIEchoList->OnExit = Handler(this, &TTagButtons::SSIEchoListExit);
    ReplaceAnglesList->OnClick = Handler(this, &TTagButtons::ReplaceAnglesListClick);
    ReplaceAnglesList->OnExit = Handler(this, &TTagButtons::ReplaceAnglesListExit);
}

// Typing, a page change, another page of the bar or an insertion with no page open: the lists go.
void TTagButtons::HidePopupLists() {
    for (TControl* list : std::initializer_list<TControl*>{
             CharListBox, DoctypeList, CharGrid, GridPanel1, GridPanel2, OtherStyleDropList,
             ReplaceAnglesList, ScriptTypeList, SSIList, SSIEchoList})
        list->Hide();
    // AlignListBox goes only while a page is open; CloseDropLists hides it in every case.
    if (Form.GetMemo(-1))
        AlignListBox->Hide();
}

void TTagButtons::CloseDropLists() {
    HidePopupLists();
    AlignListBox->Hide();
    // Closing gives the focus back to the page when it can take it.
    TRichEdit* page = Form.GetMemo(-1);
    if (page && page->CanFocus())
        page->SetFocus();
}

// Seen from the window, so that a button deep in the bar and the list on the window line up.
void TTagButtons::PlaceListUnder(TControl* list, TControl* button) {
    // The corner is the button's bottom-right in window coordinates, and the list's right edge
    // lines up with it. For a corner of (300, 60) and a 150-wide list, left is 150 and top 60; a
    // corner x of 100 clamps left to 0. The max(0, …) keeps clamp's upper bound at or above 0 when
    // the list is wider or taller than the window.
    const TPoint corner =
        Form.ScreenToClient(button->ClientToScreen(TPoint{button->Width(), button->Height()}));
    const int left =
        std::clamp(corner.x - list->Width(), 0, std::max(0, Form.ClientWidth() - list->Width()));
    const int top = std::clamp(corner.y, 0, std::max(0, Form.ClientHeight() - list->Height()));
    list->SetBounds(left, top, list->Width(), list->Height());
}

void TTagButtons::PlaceDropLists() {
    const std::pair<TControl*, TControl*> lists[] = {
        {SSIList, SSIButton},
        {ScriptTypeList, ScriptButton},
        {DoctypeList, DoctypeButton},
        {CharListBox, &Form.SpecialCharacters->OtherCharactersButton()},
        {OtherStyleDropList, OtherFontButton},
        {ReplaceAnglesList, ReplaceAnglesButton},
        {CharGrid, &Form.SpecialCharacters->CharacterMapButton()},
        {AlignListBox, TDButton},
    };
    for (const auto& [list, button] : lists)
        PlaceListUnder(list, button);
    // The echo list stands right of the directive list, at its top.
    SSIEchoList->SetBounds(SSIList->Left() + SSIList->Width(), SSIList->Top(), SSIEchoList->Width(),
                           SSIEchoList->Height());
}

TListBox& TTagButtons::CharacterList() const {
    return *CharListBox;
}

TStringGrid& TTagButtons::CharacterMap() const {
    return *CharGrid;
}

// GridPanel1 is handed out as the shadow on the right, and GridPanel2 as the one below.
TPanel& TTagButtons::MapShadowRight() const {
    return *GridPanel1;
}

TPanel& TTagButtons::MapShadowBelow() const {
    return *GridPanel2;
}

void TTagButtons::FitListToItems(TListBox* list) {
    // A bitmap canvas in the list's font measures each item's text width.
    TBitmap measure;
    measure.Canvas().Font().Assign(list->Font());
    int widest = 0;
    for (int i = 0; i < list->Items().Count(); ++i)
        widest = std::max(widest, measure.Canvas().TextWidth(list->Items()[i]));
    // For example, ScriptTypeList's 6 items give 6 rows and no scroll bar. SSIEchoList's 31 give 8
    // rows plus 18 pixels of scroll bar. With the widest item at 140 pixels, the width is max(150,
    // 140+8+4+18) = 170.
    const int rows = std::min(list->Items().Count(), MostRowsShown);
    const int frame = 2 * ListFrame;
    const int scrollBar = list->Items().Count() > rows ? ScrollBarRoom : 0;
    list->SetWidth(std::max(ListWidth, widest + 2 * ItemPadding + frame + scrollBar));
    // Height is the rows times one item's height plus both frame edges: 8 rows of 16 pixels give
    // 132.
    list->SetHeight(rows * list->ItemRect(0).Height() + frame);
}

void TTagButtons::DropListUnder(TListBox* list, TControl* button) {
    // The size is fitted first, because placing uses the width to line up right edges and the size
    // to clamp.
    FitListToItems(list);
    PlaceListUnder(list, button);
    ShowDropList(list, button);
}

bool TTagButtons::ToggleDropList(TListBox* list, TControl* button) {
    // A second click on the button closes every list and gives the page the focus; true only when
    // the list opened.
    if (list->Visible()) {
        CloseDropLists();
        return false;
    }
    DropListUnder(list, button);
    return true;
}

// Over the pages and the panes, whichever came to the front last.
void TTagButtons::ShowDropList(TWinControl* list, TControl* button) {
    // CloseDropLists is handed to OpenDropDown as the callback for closing.
    OpenDropDown(*list, *button, [this] { CloseDropLists(); });
    list->Show();
    list->BringToFront();
    // The focus lets the list's exit handler hide it once the focus leaves.
    if (list->CanFocus())
        list->SetFocus();
}

void TTagButtons::DropAlignList(TControl* button, const String& tag) {
    // The tag is kept only when the list opens, for AlignListBoxClick to build the tags from.
    if (ToggleDropList(AlignListBox, button))
        PendingAlignTag = tag;
}

// ---- The buttons ----

void TTagButtons::DoctypeButtonClick(TObject* /*Sender*/) {
    ToggleDropList(DoctypeList, DoctypeButton);
}

void TTagButtons::OtherFontButtonClick(TObject* /*Sender*/) {
    ToggleDropList(OtherStyleDropList, OtherFontButton);
}

void TTagButtons::ScriptButtonClick(TObject* /*Sender*/) {
    ToggleDropList(ScriptTypeList, ScriptButton);
}

void TTagButtons::ReplaceAnglesButtonClick(TObject* /*Sender*/) {
    ToggleDropList(ReplaceAnglesList, ReplaceAnglesButton);
}

void TTagButtons::SSIButtonClick(TObject* /*Sender*/) {
    // The echo list from an earlier choice goes, so the directive list never toggles with it
    // beside it.
    SSIEchoList->Hide();
    ToggleDropList(SSIList, SSIButton);
}

// ---- Choices ----

void TTagButtons::AlignListBoxClick(TObject* /*Sender*/) {
    AlignListBox->Hide();
    String item;
    if (!ChosenItem(*AlignListBox, item))
        return;
    // LEFT adds no attribute. With a pending tag of "<DIV" and CENTER chosen, the start is "<DIV
    // ALIGN=CENTER>" and the end is "</DIV>", made by dropping the tag's first character.
    String start = PendingAlignTag;
    if (item != "LEFT")
        start += " ALIGN=" + item;
    Form.TagInsertion->InsertTag(start + ">", "</" + PendingAlignTag.substr(1) + ">", 0);
}

void TTagButtons::DoctypeListClick(TObject* /*Sender*/) {
    int index = DoctypeList->ItemIndex();
    // The index is checked against DoctypeLines, whose order matches the list's items.
    if (index >= 0 && index < static_cast<int>(std::size(DoctypeLines)))
        Form.TagInsertion->InsertTag(DoctypeLines[index], "\r\n", 0);
    DoctypeList->Hide();
}

void TTagButtons::OtherStyleDropListClick(TObject* /*Sender*/) {
    OtherStyleDropList->Hide();
    String style;
    if (ChosenItem(*OtherStyleDropList, style))
        Form.TagInsertion->InsertTag("<" + style + ">", "</" + style + ">", 0);
}

// The script's own line breaks are single line feeds, as scripts were written.
void TTagButtons::ScriptTypeListClick(TObject* /*Sender*/) {
    String type;
    if (!ChosenItem(*ScriptTypeList, type)) {
        ScriptTypeList->Hide();
        return;
    }
    String start = "<SCRIPT>\n<!--\n";
    // Index 0, "(none)", leaves a bare SCRIPT tag. "JavaScript 1.1" gives the word "javascript"
    // and TYPE="text/javascript". "VBScript" has no space, so find gives npos and the whole word
    // stays.
    if (ScriptTypeList->ItemIndex() > 0) {
        String word = LowerCase(type);
        word = word.substr(0, word.find(' '));
        start = "<SCRIPT LANGUAGE=\"" + type + "\" TYPE=\"text/" + word + "\">\n<!--\n";
    }
    Form.TagInsertion->InsertTag(start, "\n//-->\n</SCRIPT>", 0);
    ScriptTypeList->Hide();
}

void TTagButtons::SSIListClick(TObject* /*Sender*/) {
    String directive;
    if (!ChosenItem(*SSIList, directive)) {
        SSIList->Hide();
        return;
    }
    // Echo inserts nothing yet; the variable list opens beside the still-open directive list.
    if (SSIList->ItemIndex() == EchoItem) {
        // The echo directive needs its variable first; the directive list stays open beside it.
        FitListToItems(SSIEchoList);
        SSIEchoList->SetTop(SSIList->Top());
        SSIEchoList->SetLeft(SSIList->Left() + SSIList->Width());
        ShowDropList(SSIEchoList, SSIList);
        return;
    }
    // For example, "include" gives "<!-- #include " before the selection and " -->" after it.
    Form.TagInsertion->InsertTag("<!-- #" + directive + " ", " -->", 0);
    SSIList->Hide();
}

void TTagButtons::SSIEchoListClick(TObject* /*Sender*/) {
    String variable;
    if (!ChosenItem(*SSIEchoList, variable)) {
        SSIEchoList->Hide();
        return;
    }
    SSIEchoList->Hide();
    SSIList->Hide();
    // For example, DATE_LOCAL gives <!-- #echo var="DATE_LOCAL" --> with no end text.
    Form.TagInsertion->InsertTag("<!-- #echo var=\"" + variable + "\" -->", "", 0);
}

void TTagButtons::ReplaceAnglesListClick(TObject* /*Sender*/) {
    ReplaceAnglesList->Hide();
    // The chosen index among the four conversions is passed on as it stands.
    Form.TextTransforms->ConvertAnglesInSelection(ReplaceAnglesList->ItemIndex());
}

// ---- Leaving a list ----

void TTagButtons::AlignListBoxExit(TObject* /*Sender*/) {
    AlignListBox->Hide();
}

void TTagButtons::DoctypeListExit(TObject* /*Sender*/) {
    DoctypeList->Hide();
}

void TTagButtons::OtherStyleDropListExit(TObject* /*Sender*/) {
    OtherStyleDropList->Hide();
}

void TTagButtons::ScriptTypeListExit(TObject* /*Sender*/) {
    ScriptTypeList->Hide();
}

void TTagButtons::SSIListExit(TObject* /*Sender*/) {
    // ShowDropList shows the echo list before focusing it, so when the focus moves there the check
    // finds it visible and the directive list stays open.
    if (!SSIEchoList->Visible())
        SSIList->Hide();
}

void TTagButtons::SSIEchoListExit(TObject* /*Sender*/) {
    // Leaving the echo list closes the directive list with it.
    SSIEchoList->Hide();
    SSIList->Hide();
}

void TTagButtons::ReplaceAnglesListExit(TObject* /*Sender*/) {
    ReplaceAnglesList->Hide();
}
