// The HTML reference help files: the HTML 4.0 reference shipped in the help folder, with keyword
// help on the tag at the caret, and the two reference files whose places the user gives. Also
// the about box's command.

#include "editor/ReferenceHelp.h"

#include "editor/AboutForm.h"
#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/HTMLLocationForm.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "platform/Processes.h"
#include "platform/SingleInstance.h"
#include "platform/StdCtrls.h"
#include "platform/Win32Draw.h"
#include "platform/WinHelp.h"
#include "widgets/Strutils.h"

namespace {

// Shown, with the item disabled, whenever the caret is in no tag; Build also starts both tag items
// with it.
const String NoTagCaption = "Help on <TAG>";
// ReadString's default for a tag with no Jumps entry; HelpKeywordOfTag treats it like an empty
// entry and falls back to the tag name.
const String NotFound = "not found";
// The help viewer takes a keyword of at most this many characters.
const size_t MaxKeywordLength = 499;

} // namespace

// Each item gets the same help context that Bind later binds its handler with.
void TReferenceHelp::Build() {
    TMenuItem* help = Form.Help1;
    using MenuGroup::Reference;
    HelponTAG2 = Form.AddMenuItem(help, Reference, "HelponTAG2", NoTagCaption);
    HTML40Help1 = Form.AddMenuItem(help, Reference, "HTML40Help1", "HTML &4.0 Help");
    N11 = Form.AddMenuItem(help, Reference, "N11", "-");
    IEHelp = Form.AddMenuItem(help, Reference, "IEHelp", "&IE HTML");
    RefLibHelp = Form.AddMenuItem(help, Reference, "RefLibHelp", "HTML &Ref. Library");
    // The separator and both located-file items stay hidden until ReadSettings or LocateHelpFile
    // knows a file's place.
    for (TMenuItem* item : {N11, IEHelp, RefLibHelp})
        item->SetVisible(false);
    AboutSeparator = Form.AddMenuItem(help, Reference, "AboutSeparator", "-");
    AboutHelp = Form.AddMenuItem(help, Reference, "AboutHelp", "&About Quiltmarker...");
    SetupHelpFiles =
        Form.AddMenuItem(Form.Setup1, MenuGroup::Help, "SetupHelpFiles", "&Help Files...");
    HelponTAG1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Help, "HelponTAG1",
                                  "Help on &<TAG>...");
    // Disabled until MenuOpening finds a tag at the caret; both share the pop-up item's help
    // context.
    for (TMenuItem* item : {HelponTAG1, HelponTAG2}) {
        item->SetEnabled(false);
        item->SetHelpContext(HelpContexts::HelponTAG1Click);
    }
    HTML40Help1->SetHelpContext(HelpContexts::HTML40Help1Click);
    RefLibHelp->SetHelpContext(HelpContexts::RefLibHelpClick);
    IEHelp->SetHelpContext(HelpContexts::IEHelpClick);
    AboutHelp->SetHelpContext(HelpContexts::AboutHelpClick);
    SetupHelpFiles->SetHelpContext(HelpContexts::SetupHelpFilesClick);
}

void TReferenceHelp::Bind() {
    // Both tag items run one handler, which reads the tag back from the caption of whichever item
    // was clicked.
    for (TMenuItem* item : {HelponTAG1, HelponTAG2})
        BindCommand(Form, item->OnClick, HelpContexts::HelponTAG1Click,
                    Handler(this, &TReferenceHelp::HelponTAG1Click));
    BindCommand(Form, HTML40Help1->OnClick, HelpContexts::HTML40Help1Click,
                Handler(this, &TReferenceHelp::HTML40Help1Click));
    BindCommand(Form, RefLibHelp->OnClick, HelpContexts::RefLibHelpClick,
                Handler(this, &TReferenceHelp::RefLibHelpClick));
    BindCommand(Form, IEHelp->OnClick, HelpContexts::IEHelpClick,
                Handler(this, &TReferenceHelp::IEHelpClick));
    BindCommand(Form, SetupHelpFiles->OnClick, HelpContexts::SetupHelpFilesClick,
                Handler(this, &TReferenceHelp::SetupHelpFilesClick));
    BindCommand(Form, AboutHelp->OnClick, HelpContexts::AboutHelpClick,
                Handler(this, &TReferenceHelp::AboutHelpClick));
}

void TReferenceHelp::ReadSettings() {
    // One row per located file, with member pointers to its path and its menu item, so a single
    // loop serves both files.
    struct TReferenceFile {
        const char* ValueName;
        const char* FileName;
        String TReferenceHelp::*Path;
        TMenuItem* TReferenceHelp::*Item;
    };
    static const TReferenceFile References[] = {
        {"IEHTML", "htmlref.hlp", &TReferenceHelp::IEHTMLHelpFile, &TReferenceHelp::IEHelp},
        {"HTMLRefLib", "htmlib95.hlp", &TReferenceHelp::RefLibHelpFile,
         &TReferenceHelp::RefLibHelp},
    };
    const TSettingsKey help = Settings().Key("Help");
    for (const TReferenceFile& reference : References) {
        String& path = this->*reference.Path;
        // Cleared first so a path from an earlier read does not survive when the key holds no
        // value.
        path.clear();
        help.Read(reference.ValueName, path);
        String shipped = Form.ProgramFolder() + "help" + PathDelim + reference.FileName;
        // The shipped file counts only when nothing is stored; e.g. with no IEHTML value and the
        // help folder's htmlref.hlp present, that path is used and written back.
        if (path.empty() && FileExists(shipped)) {
            path = shipped;
            // A value of another type stays as it is; the file is still used for this
            // run.
            if (!help.ValueExists(reference.ValueName) ||
                help.GetDataType(reference.ValueName) == rdString)
                help.WriteString(reference.ValueName, path);
        }
        // Any known place, stored or shipped, shows the file's item and the separator; neither is
        // hidden again here.
        if (!path.empty()) {
            (this->*reference.Item)->SetVisible(true);
            N11->SetVisible(true);
        }
    }
}

// Only the Help menu and the pop-up are handled; any other menu leaves the tag items as they are.
void TReferenceHelp::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.Help1)
        NameTagInHelpItem(HelponTAG2);
    else if (&menu == Form.MainPopupMenu->Items()) {
        // The pages' pop-up offers the item only while the caret is in a tag.
        NameTagInHelpItem(HelponTAG1);
        // Visibility follows the enabled state NameTagInHelpItem has just set, so outside a tag
        // the item vanishes.
        HelponTAG1->SetVisible(HelponTAG1->Enabled());
    }
}

String TReferenceHelp::HTML40HelpFile() const {
    return Form.ProgramFolder() + "help" + PathDelim + "wdghtml40.hlp";
}

// The name is upper-cased and a closing tag's slash dropped: a name "/b" becomes "/B", then "B",
// and the caption "Help on &<B>".
void TReferenceHelp::NameTagInHelpItem(TMenuItem* item) {
    String name = UpperCase(Form.TagNameOutsideComment());
    if (name.empty()) {
        item->SetCaption(NoTagCaption);
        item->SetEnabled(false);
        return;
    }
    if (name[0] == '/')
        name.erase(0, 1);
    item->SetCaption("Help on &<" + LiteralCaption(name) + ">");
    item->SetEnabled(true);
}

// Strips the accelerator, keeps what lies between the first '<' and the next '>', and drops a
// leading slash; e.g. "Help on <B>" gives "B". With no '<' the text from the start is kept.
String TReferenceHelp::TagNameOfHelpItem(const String& caption) {
    String name = WithoutAccelerator(caption);
    size_t open = name.find('<');
    if (open != String::npos)
        name.erase(0, open + 1);
    size_t close = name.find('>');
    if (close != String::npos)
        name.erase(close);
    if (!name.empty() && name[0] == '/')
        name.erase(0, 1);
    return name;
}

String TReferenceHelp::HelpKeywordOfTag(const String& tagName) const {
    // The jumps file in the program folder is opened afresh on each lookup.
    TIniFile jumps(Form.ProgramFolder() + "WDGJump.ini");
    String keyword = jumps.ReadString("Jumps", tagName, NotFound);
    // An entry left empty names no keyword either.
    if (keyword == NotFound || keyword.empty())
        keyword = tagName;
    return keyword.substr(0, MaxKeywordLength);
}

void TReferenceHelp::HelponTAG1Click(TObject* Sender) {
    // A sender that is not a menu item does nothing; the caption, not the caret, decides the tag,
    // so it names what the menu showed as it opened.
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    String keyword = HelpKeywordOfTag(TagNameOfHelpItem(item->Caption()));
    // HELP_KEY takes the keyword's address as its data argument; the string lives until the call
    // returns.
    WinHelp(Form.Handle(), HTML40HelpFile(), HELP_KEY,
            reinterpret_cast<uintptr_t>(keyword.c_str()));
}

void TReferenceHelp::HTML40Help1Click(TObject* /*Sender*/) {
    // WinExec returns a value below 32 when it cannot start the program.
    if (WinExec("WinHelp " + HTML40HelpFile(), SW_SHOWNORMAL) < 32)
        MessageBox(Form.Handle(),
                   "Failed to run Help file. Please check that\r\nthe file 'wdghtml40.hlp' is "
                   "installed in\r\nQuiltmarker's Help folder.",
                   "Quiltmarker", MB_OK | MB_ICONERROR);
}

// path is one of the two members, taken by reference, so a place LocateHelpFile stores into that
// member is the one run next.
void TReferenceHelp::RunLocatedHelp(String& path, const String& which) {
    if (path.empty())
        LocateHelpFile(which);
    if (WinExec("WinHelp " + path, SW_SHOWNORMAL) < 32)
        MessageBox(Form.Handle(), "Failed to run Help file. Please set up Help file again.",
                   "Quiltmarker", MB_OK | MB_ICONERROR);
}

void TReferenceHelp::RefLibHelpClick(TObject* /*Sender*/) {
    RunLocatedHelp(RefLibHelpFile, "HTMLRefLib");
}

void TReferenceHelp::IEHelpClick(TObject* /*Sender*/) {
    RunLocatedHelp(IEHTMLHelpFile, "IEHelp");
}

void TReferenceHelp::LocateHelpFile(const String& which) {
    // Any value of which other than "HTMLRefLib" selects the IE file, whose stored value is named
    // "IEHTML", not "IEHelp".
    const bool refLib = which == "HTMLRefLib";
    String& path = refLib ? RefLibHelpFile : IEHTMLHelpFile;
    TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
    // No dialog, or a form that cannot be set up, returns with the place unchanged; so does any
    // result but OK below.
    if (!dialog || !Form.SetupLocationForm(path, "",
                                           refLib ? "Location of HTML Ref. Library Help File"
                                                  : "Location of IE HTML Help file",
                                           true, false))
        return;
    if (dialog.ShowModal() != mrOk)
        return;
    path = dialog->LocEdit->Text();
    // Stored even when the edit was emptied, which clears the stored place; the menu items are
    // then left as they were.
    Settings().Key("Help").WriteString(refLib ? "HTMLRefLib" : "IEHTML", path);
    // The item was hidden while no file was known; now it leads somewhere.
    if (!path.empty()) {
        (refLib ? RefLibHelp : IEHelp)->SetVisible(true);
        N11->SetVisible(true);
    }
}

void TReferenceHelp::SetupHelpFilesClick(TObject* /*Sender*/) {
    // Both places are asked for in turn; cancelling the first still asks for the second.
    LocateHelpFile("HTMLRefLib");
    LocateHelpFile("IEHelp");
}

void TReferenceHelp::AboutHelpClick(TObject* /*Sender*/) {
    TDialogGuard<TAboutForm> dialog(AboutForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->VersionLabel->SetCaption(Form.VerLabelInvis->Caption());
    dialog.ShowModal();
}
