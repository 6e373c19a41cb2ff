// The hidden shortcut menu: items of the invisible top-level menu Invis1 whose keyboard
// shortcuts give the most used tag buttons and commands their keys.

#include "tags/TagInsertion.h"

#include "editor/CommandBinding.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "tags/SpecialCharacters.h"
#include "tags/TagButtons.h"

namespace {

using F = TTagInsertion;

// One entry of the invisible menu. It holds the TTagInsertion field that receives the created
// item, the item's component name and caption, its key with modifiers, and whether the item is
// made invisible.
struct TShortcutItem {
    TMenuItem* TTagInsertion::*Member;
    const char* Name;
    const char* Caption;
    WORD Key; // 0: no shortcut
    TShiftState Shift;
    bool Hidden;
};

const TShiftState Ctrl{ssCtrl};
const TShiftState CtrlShift{ssCtrl, ssShift};
const TShiftState CtrlAlt{ssCtrl, ssAlt};

// Pairs a menu item field with a click handler on another object; these handlers are assigned
// directly, with no help binding.
template <typename TTarget> struct TItemHandler {
    TMenuItem* TTagInsertion::*Member;
    void (TTarget::*Click)(TObject*);
};

// The tag buttons' commands are bound with the help numbers of their buttons.
struct TButtonItem {
    TMenuItem* TTagInsertion::*Member;
    void (TTagButtons::*Click)(TObject*);
    THelpContext Help;
};

// Like TButtonItem, but for the special-character handlers. A help number of 0 makes
// BindHiddenShortcuts assign the handler directly.
struct TCharacterItem {
    TMenuItem* TTagInsertion::*Member;
    void (TSpecialCharacters::*Click)(TObject*);
    THelpContext Help;
};

} // namespace

// In the class's scope, where its items are within reach.
struct TTagInsertion::TShortcutTables {
    // Each row is added to Invis1 in this order. LeftAngle and LeftAngle2 give one character two
    // key combinations, Ctrl and Ctrl+Shift with the comma key, and the RightAngle pair does the
    // same with the period key.
    static inline const TShortcutItem ShortcutItems[] = {
        {&F::Paragraph1, "Paragraph1", "Paragraph", VK_RETURN, Ctrl, true},
        {&F::Break1, "Break1", "Break", VK_RETURN, {ssShift}, true},
        {&F::Bold1, "Bold1", "Bold", 'B', Ctrl, false},
        {&F::Italic1, "Italic1", "Italic", 'I', Ctrl, false},
        {&F::Underline1, "Underline1", "Underline", 'U', Ctrl, false},
        {&F::Centre1, "Centre1", "Centre", 'E', Ctrl, false},
        {&F::Right1, "Right1", "Right", 'R', Ctrl, false},
        {&F::nbsp1, "nbsp1", "nbsp", 0, {}, false},
        {&F::LeftAngle, "LeftAngle", "LeftAngle", VK_OEM_COMMA, Ctrl, false},
        {&F::LeftAngle2, "LeftAngle2", "LeftAngle2", VK_OEM_COMMA, CtrlShift, false},
        {&F::RightAngle, "RightAngle", "RightAngle", VK_OEM_PERIOD, Ctrl, false},
        {&F::RightAngle2, "RightAngle2", "RightAngle2", VK_OEM_PERIOD, CtrlShift, false},
        {&F::Comment, "Comment", "Comment", '1', Ctrl, false},
        {&F::Quot1, "Quot1", "Quot", '2', Ctrl, false},
        {&F::Pound, "Pound", "Pound", '3', Ctrl, false},
        {&F::Copyright1, "Copyright1", "Copyright", '4', Ctrl, false},
        {&F::Reg1, "Reg1", "Reg", '5', Ctrl, false},
        {&F::Multx1, "Multx1", "Mult x", '6', Ctrl, false},
        {&F::Amp1, "Amp1", "Amp", '7', Ctrl, false},
        {&F::Quarter1, "Quarter1", "Quarter", '8', Ctrl, false},
        {&F::Half1, "Half1", "Half", '9', Ctrl, false},
        {&F::Threquarters1, "Threquarters1", "Three-quarters", '0', Ctrl, false},
    };

    // After the user items: their commands come with the tag stepping, the file pane and undo.
    static inline const TShortcutItem LaterItems[] = {
        {&F::TagRight, "TagRight", "Tag Right", VK_RIGHT, {ssAlt}, false},
        {&F::TagLeft1, "TagLeft1", "Tag Left", VK_LEFT, {ssAlt}, false},
        {&F::HLTagRight1, "HLTagRight1", "HLTagRight", VK_RIGHT, CtrlAlt, false},
        {&F::HLTagLeft1, "HLTagLeft1", "HLTagLeft", VK_LEFT, CtrlAlt, false},
        {&F::DelwoBin1, "DelwoBin1", "Del w/o Bin", VK_DELETE, {ssShift}, false},
        {&F::Undo3, "Undo3", "Undo", 'Z', Ctrl, false},
    };

    // The items whose commands exist; the others keep their keys for the commands still to come.
    static inline const TButtonItem ButtonItems[] = {
        {&F::Paragraph1, &TTagButtons::ParaButtonClick, HelpContexts::ParaButtonClick},
        {&F::Break1, &TTagButtons::BreakButtonClick, HelpContexts::BreakButtonClick},
        {&F::Bold1, &TTagButtons::BoldButtonClick, HelpContexts::BoldButtonClick},
        {&F::Italic1, &TTagButtons::ItalicButtonClick, HelpContexts::ItalicButtonClick},
        {&F::Underline1, &TTagButtons::UnderlineButtonClick, HelpContexts::UnderlineButtonClick},
        {&F::Centre1, &TTagButtons::CentreAlignButtonClick, HelpContexts::CentreAlignButtonClick},
        {&F::Right1, &TTagButtons::RightAlignButtonClick, HelpContexts::RightAlignButtonClick},
        {&F::Comment, &TTagButtons::CommentButtonClick, HelpContexts::CommentButtonClick},
    };

    // The angle, multiply and fraction shortcuts (help 0) insert at once, even in help-pointer
    // mode.
    static inline const TCharacterItem CharacterItems[] = {
        {&F::nbsp1, &TSpecialCharacters::nbspButtonClick, HelpContexts::nbspButtonClick},
        {&F::LeftAngle, &TSpecialCharacters::LeftAngleClick, 0},
        {&F::LeftAngle2, &TSpecialCharacters::LeftAngleClick, 0},
        {&F::RightAngle, &TSpecialCharacters::RightAngleClick, 0},
        {&F::RightAngle2, &TSpecialCharacters::RightAngleClick, 0},
        {&F::Quot1, &TSpecialCharacters::QuotButtonClick, HelpContexts::QuotButtonClick},
        {&F::Pound, &TSpecialCharacters::PoundClick, HelpContexts::PoundClick},
        {&F::Copyright1, &TSpecialCharacters::CopyRtButtonClick, HelpContexts::CopyRtButtonClick},
        {&F::Reg1, &TSpecialCharacters::RegButtonClick, HelpContexts::RegButtonClick},
        {&F::Multx1, &TSpecialCharacters::Multx1Click, 0},
        {&F::Amp1, &TSpecialCharacters::AmpButtonClick, HelpContexts::AmpButtonClick},
        {&F::Quarter1, &TSpecialCharacters::Quarter1Click, 0},
        {&F::Half1, &TSpecialCharacters::Half1Click, 0},
        {&F::Threquarters1, &TSpecialCharacters::Threquarters1Click, 0},
    };

    // The HL variants on Ctrl+Alt call the same two handlers as the Alt-only items.
    static inline const TItemHandler<TElementNavigation> NavigationItems[] = {
        {&F::TagRight, &TElementNavigation::TagRightClick},
        {&F::TagLeft1, &TElementNavigation::TagLeft1Click},
        {&F::HLTagRight1, &TElementNavigation::TagRightClick},
        {&F::HLTagLeft1, &TElementNavigation::TagLeft1Click},
    };
};

// Creates every hidden item and stores it in its field through the member pointer.
// BindHiddenShortcuts reads those fields, so it must run after this. Items go in three runs: the
// table items, then the user items, then the later items.
void TTagInsertion::BuildHiddenShortcuts() {
    auto add = [this](const TShortcutItem& entry) {
        TMenuItem* item =
            Form.AddMenuItem(Form.Invis1, MenuGroup::Shortcuts, entry.Name, entry.Caption);
        // A key of 0 leaves the item with no shortcut, as for nbsp1.
        if (entry.Key != 0)
            item->SetShortCut(ShortCut(entry.Key, entry.Shift));
        // The Hidden rows, Paragraph1 and Break1, still get their shortcuts but are made invisible
        // as items.
        item->SetVisible(!entry.Hidden);
        this->*entry.Member = item;
    };
    for (const TShortcutItem& entry : TShortcutTables::ShortcutItems)
        add(entry);
    // User1 to User9 on Alt and a digit, User10 to User16 on Shift+Alt and a digit from 0.
    for (int i = 0; i < std::ssize(UserItems); ++i) {
        // Example: i = 0 gives the name User11, the caption User1 and Alt+1. i = 9 gives User101,
        // User10 and Shift+Alt+0, since '0' + 9 - 9 is '0'.
        String number = IntToStr(i + 1);
        TMenuItem* item = Form.AddMenuItem(Form.Invis1, MenuGroup::Shortcuts, "User" + number + "1",
                                           "User" + number);
        item->SetShortCut(i < 9 ? ShortCut(static_cast<WORD>('1' + i), {ssAlt})
                                : ShortCut(static_cast<WORD>('0' + i - 9), {ssShift, ssAlt}));
        // Filled by index, so UserItems[i] holds user item i + 1.
        UserItems[i] = item;
    }
    for (const TShortcutItem& entry : TShortcutTables::LaterItems)
        add(entry);
}

// Wires click handlers to the items BuildHiddenShortcuts created. Tag-button items, and character
// items with a help number, go through BindCommand with that number. Character items with help 0,
// and the navigation items, get the handler assigned straight to OnClick.
void TTagInsertion::BindHiddenShortcuts() {
    for (const auto& entry : TShortcutTables::ButtonItems)
        BindCommand(Form, (this->*entry.Member)->OnClick, entry.Help,
                    Handler(Form.TagButtons, entry.Click));
    for (const auto& entry : TShortcutTables::CharacterItems) {
        // A reference, so the assignment below replaces the item's own OnClick.
        TNotifyEvent& click = (this->*entry.Member)->OnClick;
        if (entry.Help == 0)
            click = Handler(Form.SpecialCharacters, entry.Click);
        else
            BindCommand(Form, click, entry.Help, Handler(Form.SpecialCharacters, entry.Click));
    }
    for (const auto& entry : TShortcutTables::NavigationItems)
        (this->*entry.Member)->OnClick = Handler(Form.ElementNavigation, entry.Click);
    // Undo3 has no table row, so it is bound here with the undo command's help number.
    BindCommand(Form, Undo3->OnClick, HelpContexts::Undo1Click,
                Handler(Form.EditCommands, &TEditCommands::Undo1Click));
}
