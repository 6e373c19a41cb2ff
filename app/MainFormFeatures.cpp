#include "app/MainFormFeatures.h"

#include "editor/Autosave.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/EditorKeys.h"
#include "editor/EditorPreferences.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/FontCommand.h"
#include "editor/PrintCommands.h"
#include "editor/ReferenceHelp.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "generators/DateCommands.h"
#include "generators/ImageMapCommand.h"
#include "generators/ScriptCommands.h"
#include "generators/StyleWizard.h"
#include "generators/TableCommands.h"
#include "publish/AppButtons.h"
#include "publish/ExternalBrowsers.h"
#include "publish/InternalBrowser.h"
#include "publish/MultiPublishing.h"
#include "publish/PublishCommands.h"
#include "site/DownloadEstimate.h"
#include "site/FilePane.h"
#include "site/GlobalFindReplace.h"
#include "site/ImageIndexing.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "site/TagChecking.h"
#include "tags/DroppedFiles.h"
#include "tags/ElementDialogs.h"
#include "tags/FormDialogs.h"
#include "tags/ObjectDialogs.h"
#include "tags/PageStructureDialogs.h"
#include "tags/SpecialCharacters.h"
#include "tags/TagAttributes.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "tags/UserTexts.h"
#include "tags/WindowLayout.h"

#include <memory>

namespace {

// A feature that no other one reaches.
template <typename TFeature> void Made(THTMLEMainForm& form) {
    form.AddFeature(std::make_unique<TFeature>(form));
}

// A feature that the window and other features reach through the window's pointer.
template <typename TFeature, TFeature* THTMLEMainForm::*Pointer> void Made(THTMLEMainForm& form) {
    form.*Pointer = form.AddFeature(std::make_unique<TFeature>(form));
}

} // namespace

const std::vector<TMainFormFeatureMaker>& MainFormFeatureMakers() {
    static const std::vector<TMainFormFeatureMaker> makers = {
        Made<TDocuments, &THTMLEMainForm::Documents>,
        Made<TTemplates, &THTMLEMainForm::Templates>,
        Made<TEditCommands, &THTMLEMainForm::EditCommands>,
        Made<TTextTransforms, &THTMLEMainForm::TextTransforms>,
        Made<TEditorKeys, &THTMLEMainForm::EditorKeys>,
        Made<TPublishCommands, &THTMLEMainForm::PublishCommands>,
        Made<TMultiPublishing, &THTMLEMainForm::MultiPublishing>,
        Made<TExternalBrowsers, &THTMLEMainForm::ExternalBrowsers>,
        Made<TElementNavigation, &THTMLEMainForm::ElementNavigation>,
        Made<TFindReplace, &THTMLEMainForm::FindReplace>,
        Made<TTagColouring, &THTMLEMainForm::TagColouring>,
        Made<TTagInsertion, &THTMLEMainForm::TagInsertion>,
        Made<TTagButtons, &THTMLEMainForm::TagButtons>,
        Made<TAppButtons, &THTMLEMainForm::AppButtons>,
        Made<TWindowLayout, &THTMLEMainForm::WindowLayout>,
        Made<TTableCommands, &THTMLEMainForm::TableCommands>,
        Made<TImageMapCommand>,
        Made<TDateCommands, &THTMLEMainForm::DateCommands>,
        Made<TScriptCommands, &THTMLEMainForm::ScriptCommands>,
        Made<TStyleWizard>,
        Made<TElementDialogs, &THTMLEMainForm::ElementDialogs>,
        Made<TObjectDialogs, &THTMLEMainForm::ObjectDialogs>,
        Made<TUserTexts, &THTMLEMainForm::UserTexts>,
        Made<TFormDialogs, &THTMLEMainForm::FormDialogs>,
        Made<TPageStructureDialogs, &THTMLEMainForm::PageStructureDialogs>,
        Made<TSpecialCharacters, &THTMLEMainForm::SpecialCharacters>,
        Made<TDroppedFiles, &THTMLEMainForm::DroppedFiles>,
        Made<TPrintCommands, &THTMLEMainForm::PrintCommands>,
        Made<TFontCommand, &THTMLEMainForm::FontCommand>,
        Made<TReferenceHelp, &THTMLEMainForm::ReferenceHelp>,
        Made<TEditorPreferences, &THTMLEMainForm::EditorPreferences>,
        Made<TAutosave, &THTMLEMainForm::Autosave>,
        Made<TTagChecking, &THTMLEMainForm::TagChecking>,
        Made<TInternalBrowser, &THTMLEMainForm::InternalBrowser>,
        Made<TFilePane, &THTMLEMainForm::FilePane>,
        Made<TReportPane, &THTMLEMainForm::ReportPane>,
        Made<TDownloadEstimate, &THTMLEMainForm::DownloadEstimate>,
        Made<TSiteAnalyser, &THTMLEMainForm::SiteAnalyser>,
        Made<TImageIndex, &THTMLEMainForm::ImageIndex>,
        Made<TGlobalFindReplace, &THTMLEMainForm::GlobalFindReplace>,
        Made<TTagAttributes, &THTMLEMainForm::TagAttributes>,
    };
    return makers;
}

void MakeMainFormFeatures(THTMLEMainForm& form) {
    for (TMainFormFeatureMaker make : MainFormFeatureMakers())
        make(form);
}
