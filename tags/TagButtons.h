#pragma once
// The tag-button bar: its thirteen pages, the buttons that stand on them (one per HTML element,
// most putting a fixed pair of tags around the selection, a few working out their texts), and
// the drop-down lists that a button shows under it. The pages also carry buttons whose commands
// other features run: a feature makes its own button in the group of the page where it stands
// (tags/TagBarGroups.h), and the bar arranges every page group by group once every feature has
// built. The text transformations', the application and the user buttons are the bar's own.

#include "editor/CorvaletForm.h"
#include "editor/MainFormFeature.h"
#include "editor/NamedPlaces.h"

#include <array>

class TColorDialog;
class TMenuItem;
class TPopupMenu;
class TQmToolbarButton;
class TStringGrid;

// What a press on a tag-bar button reports to the tag insertion that follows: its Alt and Ctrl
// state, an empty state (the button always inserts both texts), or nothing, the last press's
// state staying in force.
enum class TPressKind { KeepsShift, ClearsShift, NoPress };

class TTagButtons : public TMainFormFeature {
public:
    // Names the groups of every page, so that a feature made before the bar can put its buttons.
    explicit TTagButtons(THTMLEMainForm& form);
    void Build() override;
    void Bind() override;
    void ReadSettings() override;
    void UpdateCommands() override;
    void HidePopupLists();

    // Buttons that put a fixed pair of texts around the selection.
    void BoldButtonClick(TObject* Sender);
    void ItalicButtonClick(TObject* Sender);
    void UnderlineButtonClick(TObject* Sender);
    void BreakButtonClick(TObject* Sender);
    void CentreAlignButtonClick(TObject* Sender);
    void RightAlignButtonClick(TObject* Sender);
    void NOBRButtonClick(TObject* Sender);
    void ASPButtonClick(TObject* Sender);
    void HTMLButtonClick(TObject* Sender);
    void HeadButtonClick(TObject* Sender);
    void TitleButtonClick(TObject* Sender);
    void IncFontButtonClick(TObject* Sender);
    void DecFontButtonClick(TObject* Sender);
    void PreButtonClick(TObject* Sender);
    void SubButtonClick(TObject* Sender);
    void SupButtonClick(TObject* Sender);
    void StrongButtonClick(TObject* Sender);
    void EmphButtonClick(TObject* Sender);
    void ULButtonClick(TObject* Sender);
    void OLButtonClick(TObject* Sender);
    void DLButtonClick(TObject* Sender);
    void MenuButtonClick(TObject* Sender);
    void DirButtonClick(TObject* Sender);
    void LIButtonClick(TObject* Sender);
    void DTButtonClick(TObject* Sender);
    void DDButtonClick(TObject* Sender);
    void TableButtonClick(TObject* Sender);
    void CaptionButtonClick(TObject* Sender);
    void THeadButtonClick(TObject* Sender);
    void TBodyButtonClick(TObject* Sender);
    void TFootButtonClick(TObject* Sender);
    void NoFramesButtonClick(TObject* Sender);
    // A new page wrapped in the framework document; File > New > Framework Document too.
    void BasicButtonClick(TObject* Sender);
    // Buttons that work out their texts or ask first.
    // A press on ParaButton drops the alignment list when DoubleParaTags is on; any other
    // sender (the Ctrl+Enter item) inserts the pair at once.
    void ParaButtonClick(TObject* Sender);
    void HeadingsButtonClick(TObject* Sender);
    void CommentButtonClick(TObject* Sender);
    void ColourButtonClick(TObject* Sender);
    void FieldsetButtonClick(TObject* Sender);
    void THButtonClick(TObject* Sender);
    void TRButtonClick(TObject* Sender);
    void TDButtonClick(TObject* Sender);
    void HeadingsUpDown1Click(TObject* Sender, TUDBtnType Button);
    void HeadingsEditClick(TObject* Sender);
    void ButtonsPageChange(TObject* Sender);
    // The shift state of a press on a tag or toolbar button, for the insertion that follows;
    // HeadingsButtonMouseDown's buttons always insert both texts.
    void IntBrowserButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y);
    void HeadingsButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
    // The drop-down lists: a button shows its list and focuses it, or hides it.
    void DoctypeButtonClick(TObject* Sender);
    void OtherFontButtonClick(TObject* Sender);
    void ScriptButtonClick(TObject* Sender);
    void SSIButtonClick(TObject* Sender);
    void ReplaceAnglesButtonClick(TObject* Sender);
    void AlignListBoxClick(TObject* Sender);
    void DoctypeListClick(TObject* Sender);
    void OtherStyleDropListClick(TObject* Sender);
    void ScriptTypeListClick(TObject* Sender);
    void SSIListClick(TObject* Sender);
    void SSIEchoListClick(TObject* Sender);
    void ReplaceAnglesListClick(TObject* Sender);
    void AlignListBoxExit(TObject* Sender);
    void DoctypeListExit(TObject* Sender);
    void OtherStyleDropListExit(TObject* Sender);
    void ScriptTypeListExit(TObject* Sender);
    void SSIListExit(TObject* Sender);
    void SSIEchoListExit(TObject* Sender);
    void ReplaceAnglesListExit(TObject* Sender);

    // Opens the list under its button, over the pages and the panes, with the focus. Escape, a
    // press elsewhere or a dialog closes it up, and the keys go to the page again.
    void ShowDropList(TWinControl* list, TControl* button);
    // Puts the list just below its button with their right edges in line, kept in the window.
    void PlaceListUnder(TControl* list, TControl* button);
    // Sizes a list to its items, then places and opens it under its button.
    void DropListUnder(TListBox* list, TControl* button);
    // Every list goes and the page has the keys again: Escape, a press elsewhere, a dialog, or
    // the button of the list that is open.
    void CloseDropLists();

    // ---- What the other features and the window's layout use of the bar ----
    // A button of a feature whose command stands on the bar, in the group (TagBarGroups.h) that
    // names its page; it takes its place there once every feature has built.
    TQmToolbarButton* AddButton(const String& group, const String& name, const String& caption,
                                const String& hint, TPressKind press);
    // The user buttons and the application buttons, counted from 0.
    TQmToolbarButton& UserButton(int index) const;
    TQmToolbarButton& AppButton(int index) const;
    // The bar's page of this name, for the window's layout that scrolls it.
    TTabSheet& Page(const String& name) const;
    // The page the bar shows now.
    TTabSheet* ActivePage() const;
    // The bar with its pages goes out of view or comes back.
    void ShowBar(bool shown);
    // The menu that a right-click on the bar drops down.
    void SetBarMenu(TPopupMenu* menu);
    // Each list's right edge under its button's, just below it; the SSI echo list stays beside
    // the SSI list.
    void PlaceDropLists();
    // The special characters' entity list and character map, and the two panels that shadow the
    // map along its right and bottom edges.
    TListBox& CharacterList() const;
    TStringGrid& CharacterMap() const;
    TPanel& MapShadowRight() const;
    TPanel& MapShadowBelow() const;

private:
    // Left to right in one row, the scroll buttons left where they are.
    void LineUpTagButtons(TTabSheet* page) const;
    // The control of this name and class that the window owns; raises when there is none.
    template <typename T> T& Named(const String& name) const {
        if (auto* control = dynamic_cast<T*>(Form.FindComponent(name)))
            return *control;
        throw Exception("no " + name + " on the tag bar");
    }
    // The tables the bar is made from, one for each file that makes a part of it; members of the
    // class, so that they may name its controls.
    struct ButtonTables;
    struct PageTables;
    struct ListTables;
    // TagButtons.cpp: the pages and their buttons.
    void BuildTagBar();
    // The control takes its place in the group once every feature has built.
    void Place(const String& group, TControl* control);
    // Puts every page's controls on it in the order of their groups, the ones kept hidden until
    // the window's creation at their fixed size, and lines each page's up.
    void ArrangeTagBar();
    // What a press on the button reports to the tag insertion.
    void SetPressKind(TQmToolbarButton* button, TPressKind press);
    void BuildTagButtons();
    void CellButtonClick(TQmToolbarButton* button, const String& tag);
    // The user buttons' hints, captions and pictures as the user defined them.
    void ReadUserButtons();
    // TagBarLists.cpp: the drop-down lists under their buttons.
    void BuildTagBarLists();
    void BindTagBarLists();
    // True when the list is shown now, false when it was hidden.
    bool ToggleDropList(TListBox* list, TControl* button);
    void DropAlignList(TControl* button, const String& tag);
    // Wide enough for its longest item and tall enough for its items, up to a few rows.
    void FitListToItems(TListBox* list);

    // Each page's groups, the page known by the member that holds it, there before the pages are.
    TNamedPlaces<TTabSheet*, TControl> Places;
    // The buttons that the window's creation shows.
    std::vector<TControl*> HiddenUntilCreated;
    // The tag the alignment list completes: "<P", "<TH", "<TR" or "<TD".
    String PendingAlignTag;
    // While the shell forces the commands on (help-pointer mode), and the bar's state before.
    bool CommandsForced = false;
    bool ButtonsPageWasEnabled = false;

    TPageControl* ButtonsPage = nullptr;
    TTabSheet* CommonSheet = nullptr;
    TTabSheet* LayoutPage = nullptr;
    TTabSheet* FontSheet = nullptr;
    TTabSheet* ListSheet = nullptr;
    TTabSheet* TablesPage = nullptr;
    TTabSheet* FormSheet = nullptr;
    TTabSheet* FramesPage = nullptr;
    TTabSheet* CharSheet = nullptr;
    TTabSheet* StyleSheet = nullptr;
    TTabSheet* ScriptsSheet = nullptr;
    TTabSheet* SpecialSheet = nullptr;
    TTabSheet* UserSheet = nullptr;
    TTabSheet* ApplicationPage = nullptr;
    // Hidden until the window's creation shows them.
    TQmToolbarButton* PerlCommentButton = nullptr;
    TQmToolbarButton* PerlNoCommentButton = nullptr;
    TQmToolbarButton* ReplaceAnglesButton = nullptr;
    TQmToolbarButton* BoldButton = nullptr;
    TQmToolbarButton* ItalicButton = nullptr;
    TQmToolbarButton* UnderlineButton = nullptr;
    TQmToolbarButton* ParaButton = nullptr;
    TQmToolbarButton* BreakButton = nullptr;
    TQmToolbarButton* CentreAlignButton = nullptr;
    TQmToolbarButton* RightAlignButton = nullptr;
    TQmToolbarButton* CommentButton = nullptr;
    TQmToolbarButton* ColourButton = nullptr;
    TQmToolbarButton* NOBRButton = nullptr;
    TQmToolbarButton* ASPButton = nullptr;
    TQmToolbarButton* BasicButton = nullptr;
    TQmToolbarButton* DoctypeButton = nullptr;
    TQmToolbarButton* HTMLButton = nullptr;
    TQmToolbarButton* HeadButton = nullptr;
    TQmToolbarButton* TitleButton = nullptr;
    TQmToolbarButton* HeadingsButton = nullptr;
    TQmToolbarButton* IncFontButton = nullptr;
    TQmToolbarButton* DecFontButton = nullptr;
    TQmToolbarButton* PreButton = nullptr;
    TQmToolbarButton* SubButton = nullptr;
    TQmToolbarButton* SupButton = nullptr;
    TQmToolbarButton* StrongButton = nullptr;
    TQmToolbarButton* EmphButton = nullptr;
    TQmToolbarButton* OtherFontButton = nullptr;
    TQmToolbarButton* ULButton = nullptr;
    TQmToolbarButton* OLButton = nullptr;
    TQmToolbarButton* DLButton = nullptr;
    TQmToolbarButton* MenuButton = nullptr;
    TQmToolbarButton* DirButton = nullptr;
    TQmToolbarButton* LIButton = nullptr;
    TQmToolbarButton* DTButton = nullptr;
    TQmToolbarButton* DDButton = nullptr;
    TQmToolbarButton* TableButton = nullptr;
    TQmToolbarButton* THButton = nullptr;
    TQmToolbarButton* TRButton = nullptr;
    TQmToolbarButton* TDButton = nullptr;
    TQmToolbarButton* CaptionButton = nullptr;
    TQmToolbarButton* THeadButton = nullptr;
    TQmToolbarButton* TBodyButton = nullptr;
    TQmToolbarButton* TFootButton = nullptr;
    TQmToolbarButton* FieldsetButton = nullptr;
    TQmToolbarButton* NoFramesButton = nullptr;
    TQmToolbarButton* ScriptButton = nullptr;
    TQmToolbarButton* SSIButton = nullptr;
    TMenuItem* FrameworkDocument1 = nullptr;
    TEdit* HeadingsEdit = nullptr;
    TUpDown* HeadingsUpDown1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    std::array<TQmToolbarButton*, THTMLEMainForm::UserButtonCount> UserButtons{};
    std::array<TQmToolbarButton*, THTMLEMainForm::AppButtonCount> AppButtons{};
    // The tag bar's drop-down lists.
    TListBox* CharListBox = nullptr;
    TListBox* DoctypeList = nullptr;
    TListBox* OtherStyleDropList = nullptr;
    TListBox* ReplaceAnglesList = nullptr;
    TListBox* AlignListBox = nullptr;
    TListBox* ScriptTypeList = nullptr;
    TListBox* SSIList = nullptr;
    TListBox* SSIEchoList = nullptr;
    TStringGrid* CharGrid = nullptr;
    TPanel* GridPanel1 = nullptr;
    TPanel* GridPanel2 = nullptr;
};
