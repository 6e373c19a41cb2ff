// The tag bar's pages: the page control under the toolbars with its thirteen pages, the buttons
// that stand on them for commands of their own (the hidden ones, the user and the application
// buttons), and the bar's state as the window is created and its commands are refreshed.

#include "tags/TagButtons.h"

#include "editor/FontSettings.h"
#include "platform/FileUtils.h"
#include "services/ProgramSettings.h"
#include "tags/TagBarGroups.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

namespace {

using F = TTagButtons;

struct TPage {
    TTabSheet* TTagButtons::*Member;
    const char* Name;
    const char* Caption;
    THelpContext Help; // 0: none
    std::vector<String> Groups;
};

struct THiddenButton {
    TQmToolbarButton* TTagButtons::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
};

// Buttons shown only once the window's creation has decided so; a tag of 1000 or more keeps a
// button out of the tag-bar layout meanwhile.
const int OutOfLayout = 1000;
// The fixed size of the hidden, user and application buttons.
const int FixedButtonSize = 25;

} // namespace

struct TTagButtons::PageTables {
    static const TPage Pages[];
    static const THiddenButton HiddenButtons[];
};

const TPage TTagButtons::PageTables::Pages[] = {
    {&F::CommonSheet,
     "CommonSheet",
     "Common",
     HelpContexts::CommonSheet,
     {TagBarGroup::ImageMap, TagBarGroup::Transforms, TagBarGroup::Formatting,
      TagBarGroup::Elements, TagBarGroup::Coding, TagBarGroup::Glossary, TagBarGroup::Objects}},
    {&F::LayoutPage,
     "LayoutPage",
     "Layout",
     HelpContexts::LayoutPage,
     {TagBarGroup::Document, TagBarGroup::Body, TagBarGroup::Meta, TagBarGroup::Blocks}},
    {&F::FontSheet,
     "FontSheet",
     "Fonts",
     HelpContexts::FontSheet,
     {TagBarGroup::Headings, TagBarGroup::Face, TagBarGroup::FontSizes, TagBarGroup::BaseFont,
      TagBarGroup::TextStyles}},
    {&F::ListSheet,
     "ListSheet",
     "Lists",
     HelpContexts::ListSheet,
     {TagBarGroup::ListBuilder, TagBarGroup::Lists}},
    {&F::TablesPage,
     "TablesPage",
     "Tables",
     HelpContexts::TablesPage,
     {TagBarGroup::TableMaking, TagBarGroup::TableTags, TagBarGroup::Colgroup}},
    {&F::FormSheet,
     "FormSheet",
     "Forms",
     HelpContexts::FormSheet,
     {TagBarGroup::FormFields, TagBarGroup::Fieldset}},
    {&F::FramesPage,
     "FramesPage",
     "Frames",
     HelpContexts::FramesPage,
     {TagBarGroup::FrameSets, TagBarGroup::NoFrames, TagBarGroup::InlineFrame}},
    {&F::CharSheet, "CharSheet", "Chars", HelpContexts::CharSheet, {TagBarGroup::Characters}},
    {&F::StyleSheet, "StyleSheet", "Style", 0, {TagBarGroup::StyleWizard, TagBarGroup::StyleTag}},
    {&F::ScriptsSheet,
     "ScriptsSheet",
     "Scripts",
     0,
     {TagBarGroup::ScriptsMenu, TagBarGroup::ScriptTags}},
    {&F::SpecialSheet,
     "SpecialSheet",
     "Publish",
     HelpContexts::SpecialSheet,
     {TagBarGroup::Stamps}},
    {&F::ApplicationPage,
     "ApplicationPage",
     "Apps",
     HelpContexts::ApplicationPage,
     {TagBarGroup::Applications}},
    {&F::UserSheet, "UserSheet", "User", 0, {TagBarGroup::UserButtons}},
};

// The text transformations' buttons; the image map's stands before them.
const THiddenButton TTagButtons::PageTables::HiddenButtons[] = {
    {&F::PerlCommentButton, "PerlCommentButton", "#", "Perl Comment (#)"},
    {&F::PerlNoCommentButton, "PerlNoCommentButton", "-#", "Remove Perl Comments"},
    {&F::ReplaceAnglesButton, "ReplaceAnglesButton", "<>", "Change < & > to codes"},
};

TTagButtons::TTagButtons(THTMLEMainForm& form) : TMainFormFeature(form) {
    for (const TPage& page : PageTables::Pages)
        for (const String& group : page.Groups)
            Places.AddGroups(&(this->*page.Member), {group});
}

// The pages fill their panel right of the toolbars.
void TTagButtons::BuildTagBar() {
    ButtonsPage = NewControl<TPageControl>(&Form, Form.ButtonsPagePanel, "ButtonsPage");
    ButtonsPage->SetAlign(alClient);
    for (const TPage& page : PageTables::Pages) {
        TTabSheet* sheet = NewComponent<TTabSheet>(&Form, page.Name);
        sheet->SetPageControl(ButtonsPage);
        sheet->SetCaption(page.Caption);
        sheet->SetHelpContext(page.Help);
        this->*page.Member = sheet;
    }
    for (const THiddenButton& hidden : PageTables::HiddenButtons) {
        auto* button = NewControl<TQmToolbarButton>(&Form, nullptr, hidden.Name);
        button->SetCaption(hidden.Caption);
        button->SetHint(hidden.Hint);
        Place(TagBarGroup::Transforms, button);
        this->*hidden.Member = button;
    }
    for (int i = 0; i < std::ssize(UserButtons); ++i) {
        String number = IntToStr(i + 1);
        auto* button = NewControl<TQmToolbarButton>(&Form, nullptr, "User" + number + "Button");
        button->SetBounds(0, 0, FixedButtonSize, FixedButtonSize);
        button->SetCaption(number);
        button->SetHint("User defineable");
        button->SetTag(i + 1);
        Place(TagBarGroup::UserButtons, button);
        UserButtons[i] = button;
    }
    for (int i = 0; i < std::ssize(AppButtons); ++i) {
        String number = IntToStr(i + 1);
        auto* button = NewControl<TQmToolbarButton>(&Form, nullptr, "AppButton" + number);
        button->SetBounds(0, 0, FixedButtonSize, FixedButtonSize);
        button->SetCaption(number);
        button->Font().SetStyle(fsBold);
        button->SetTag(i);
        Place(TagBarGroup::Applications, button);
        AppButtons[i] = button;
    }
}

void TTagButtons::Place(const String& group, TControl* control) {
    TTabSheet** page = Places.ContainerOf(group);
    if (!page)
        throw Exception("The tag bar has no group \"" + group + "\" for " + control->Name());
    Places.Put(page, group, control);
}

// Every feature has built: each page takes its controls group by group, those that the window's
// creation shows kept out of view and out of the layout meanwhile, at their fixed size.
void TTagButtons::ArrangeTagBar() {
    for (const TPage& page : PageTables::Pages) {
        TTabSheet* sheet = this->*page.Member;
        for (TControl* control : Places.ItemsInGroupOrder(&(this->*page.Member)))
            control->SetParent(sheet);
    }
    for (const String& group : {TagBarGroup::ImageMap, TagBarGroup::Transforms})
        for (TControl* control : Places.ItemsIn(&CommonSheet, group)) {
            control->SetBounds(0, 0, FixedButtonSize, FixedButtonSize);
            control->SetShowHint(false);
            control->SetVisible(false);
            control->SetTag(OutOfLayout);
            HiddenUntilCreated.push_back(control);
        }
    for (const TPage& page : PageTables::Pages)
        LineUpTagButtons(this->*page.Member);
}

// The window's creation starts on the Common page and shows the buttons kept hidden until then.
void TTagButtons::ReadSettings() {
    ButtonsPage->SetActivePage(CommonSheet);
    // The image-map button joins the layout too: kept out of it, scrolling would hide it for good.
    for (TControl* button : HiddenUntilCreated) {
        button->SetVisible(true);
        button->SetTag(0);
    }
    ReadUserButtons();
}

void TTagButtons::ReadUserButtons() {
    const TSettingsKey reg = Settings().Key("UserDef");
    if (!reg.Exists())
        return;
    const int buttonCount = static_cast<int>(UserButtons.size());
    int count = buttonCount;
    ReadSetting(reg, "Buttons", count);
    count = std::min(count, buttonCount);
    for (int number = 1; number <= count; ++number) {
        String hint;
        ReadSetting(reg, "UserDef" + IntToStr(number) + "Hint", hint);
        UserButtons[number - 1]->SetHint(hint.empty() ? String("Undefined") : hint);
    }
    for (int number = 1; number <= count; ++number) {
        String caption;
        ReadSetting(reg, "UserDef" + IntToStr(number) + "Text", caption);
        if (caption.empty())
            caption = IntToStr(number);
        TQmToolbarButton* button = UserButtons[number - 1];
        button->SetCaption(caption);
        button->Font().SetName(caption != IntToStr(number) ? "Small Fonts" : DefaultFontName);
        button->Font().SetStyle({});
    }
    for (int number = 1; number <= count; ++number) {
        String glyph;
        ReadSetting(reg, "UserDef" + IntToStr(number) + "Glyph", glyph);
        if (!glyph.empty() && FileExists(glyph))
            Form.LoadButtonGlyph(UserButtons[number - 1], glyph);
    }
}

// An open page enables the bar. While the window forces its commands on (help-pointer mode) the
// bar is enabled too, and once it stops the bar is as it was before.
void TTagButtons::UpdateCommands() {
    const bool forced = Form.ForceCommandsEnabled;
    if (forced && !CommandsForced)
        ButtonsPageWasEnabled = ButtonsPage->Enabled();
    if (Form.AnyDocumentOpen() || forced)
        ButtonsPage->SetEnabled(true);
    if (!forced && CommandsForced)
        ButtonsPage->SetEnabled(ButtonsPageWasEnabled);
    CommandsForced = forced;
}

TQmToolbarButton& TTagButtons::UserButton(int index) const {
    return *UserButtons.at(index);
}

TQmToolbarButton& TTagButtons::AppButton(int index) const {
    return *AppButtons.at(index);
}

TTabSheet& TTagButtons::Page(const String& name) const {
    return Named<TTabSheet>(name);
}

TTabSheet* TTagButtons::ActivePage() const {
    return ButtonsPage->ActivePage();
}

void TTagButtons::ShowBar(bool shown) {
    ButtonsPage->SetVisible(shown);
}

void TTagButtons::SetBarMenu(TPopupMenu* menu) {
    ButtonsPage->SetPopupMenu(menu);
}
