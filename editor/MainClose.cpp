// The main window's closing and Exit: each feature closes what it holds first (the documents
// close every page, asking about each modified one), and then writes its settings back.

#include "editor/CorvaletForm.h"

#include "editor/CommandBinding.h"
#include "platform/Events.h"

#include <algorithm>

void THTMLEMainForm::BindMainClose() {
    OnCloseQuery = Handler(this, &THTMLEMainForm::FormCloseQuery);
    OnClose = Handler(this, &THTMLEMainForm::FormClose);
    BindCommand(*this, Exit1->OnClick, HelpContexts::Exit1Click,
                Handler(this, &THTMLEMainForm::Exit1Click));
}

// Exit lets the features settle with the user while everything is still open, then closes the
// window as its closing does.
void THTMLEMainForm::Exit1Click(TObject* /*Sender*/) {
    PrinterForm->Hide();
    TempMemo->Hide();
    if (!Events.ExitCalledOff.Ask(false))
        Close();
}

// Every feature lets the window go first (a running analysis ends first, a preview goes); then
// the window's state is kept as the user sees it, and only then do the pages close, each modified
// one asked about.
void THTMLEMainForm::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    FCloseCancelled = false;
    CanClose = std::all_of(FFeatures.begin(), FFeatures.end(),
                           [](const auto& feature) { return feature->CanClose(); });
    if (!CanClose)
        return;
    Events.KeepingWindowState.Notify();
    CanClose = !Events.ClosingPagesCalledOff.Ask(false);
}

void THTMLEMainForm::FormClose(TObject* /*Sender*/, TCloseAction& Action) {
    if (FCloseCancelled) {
        Action = caNone;
        return;
    }
    Events.Closing.Notify();
    for (const auto& feature : FFeatures)
        feature->WriteSettings();
    WinHelp(Handle(), FHelpFileName, HELP_QUIT, 0);
    Action = caFree;
}
