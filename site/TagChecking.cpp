#include "site/TagChecking.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "site/TagCheckForm.h"
#include "tags/HTMLGlobal.h"

namespace {

// The text limit the checker's editor gets: 64000 unless the settings give another, read as the
// editor's own settings read it, so text that is no number never stops the command.
int CheckerTextLimit(const TSettingsKey& settings) {
    int limit = 64000;
    String text;
    int number = 0;
    if (settings.Read("MaxEditSize", text))
        limit = StrToIntDef(text, 0);
    else if (settings.Read("MaxEditSize", number))
        limit = number;
    return limit;
}

// Whether the page may be reloaded from the file the checker saved: a page with changes of its
// own keeps them unless the user agrees to lose them, and Enter keeps them.
bool MayReloadPage(HWND owner, TRichEdit* editor) {
    if (!editor->Modified())
        return true;
    return MessageBox(owner,
                      "The tag checker saved the file, but this page has changes that are not "
                      "saved.\r\nReload the page from the file and lose those changes?",
                      "Quiltmarker", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

void TTagChecking::Build() {
    Validatecurrentfile1 = Form.AddMenuItem(Form.File1, MenuGroup::Check, "Validatecurrentfile1",
                                            "Chec&k Tags (current file)");
    Validate1 = Form.AddMenuItem(Form.Tools1, MenuGroup::Validate, "Validate1", "&Validate");
    Form.AddPageCommands({Validate1, Validatecurrentfile1});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh,
                                  {Validatecurrentfile1});
    CheckTags1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Check, "CheckTags1",
                                  "Chec&k Tags...");
}

void TTagChecking::Bind() {
    for (TMenuItem* item : {Validate1, Validatecurrentfile1, CheckTags1})
        BindCommand(Form, item->OnClick, HelpContexts::Validate1Click,
                    Handler(this, &TTagChecking::Validate1Click));
}

void TTagChecking::Validate1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    const int page = Form.ActivePageIndex();
    // The file the page was read from, where its name leads elsewhere since.
    const String path = Form.Documents->FileNow(page);
    if (path.empty() || path[0] == '[' || !FileExists(path)) {
        ShowMessage("You must save the file before checking the tags.");
        return;
    }
    if (GlobalForm)
        GlobalForm->ResultText = path;
    Form.SetMaxEditSize(CheckerTextLimit(Settings()));
    const bool holds = Form.Documents->HoldsFileAsItIs(page);
    const TRichEdit* holder = holds ? Form.GetMemo(page) : nullptr;
    const TFileRead pageFile = holds ? Form.Documents->PageFile(page) : TFileRead();
    TDialogGuard<TTagCheckForm> checker(
        TagCheckForm, TButtonLook::Unchanged, [this, holder, &pageFile] {
            return new TTagCheckForm(nullptr, Settings(), holder, pageFile);
        });
    if (!checker || !checker->FileLoaded())
        return;
    if (Form.MaxEditSize() >= 0)
        checker->REFile->Perform(EM_EXLIMITTEXT, 0, Form.MaxEditSize());
    checker.ShowModal();
    TRichEdit* editor = Form.GetMemo(-1);
    if (!checker->FileSaved() || !editor || !MayReloadPage(Form.Handle(), editor))
        return;
    Form.Documents->ReloadPages({page}, "Quiltmarker");
}
