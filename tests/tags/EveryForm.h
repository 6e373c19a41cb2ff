#pragma once
// Every form of the program, one row each, with how a test makes it and the help topic F1 opens
// in it. The list is checked against the form classes the sources declare, so a new form cannot
// be left out of the tests that go through every form (its layout, its help).

#include "ElementDialogSupport.h"
#include "editor/AboutForm.h"
#include "editor/ChangeCaseForm.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalProgressForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/HTMLLocationForm.h"
#include "editor/HTMLMarginForm.h"
#include "editor/HTMLSplash.h"
#include "editor/TabSetForm.h"
#include "editor/TagColourForm.h"
#include "editor/TextFilesForm.h"
#include "editor/WindowTopics.h"
#include "generators/CSSMain.h"
#include "generators/HTMLColumn.h"
#include "generators/HTMLDate.h"
#include "generators/HTMLDropLink.h"
#include "generators/HTMLMouseOverForm.h"
#include "generators/HTMLNewButtonScript.h"
#include "generators/HTMLTable.h"
#include "generators/HTMLTextToTable.h"
#include "generators/HTML_TD.h"
#include "generators/IMGMap.h"
#include "generators/IMURLForm.h"
#include "generators/ImageSelect.h"
#include "publish/AnimPubForm.h"
#include "publish/AppCmdForm.h"
#include "publish/Ferrydock95Main.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/HTMLISPSelect.h"
#include "publish/HTMLPublishTo.h"
#include "publish/HTMLSelDir.h"
#include "services/RichPreview.h"
#include "services/RichPrint.h"
#include "site/HTMLCustomAmendedForm.h"
#include "site/HTMLDetailsForm.h"
#include "site/HTMLDownload.h"
#include "site/HTMLMaskForm.h"
#include "site/HTMLMessageForm.h"
#include "site/TagCheckForm.h"
#include "tags/HTMLAppletForm.h"
#include "tags/HTMLAttForm.h"
#include "tags/HTMLBodyForm.h"
#include "tags/HTMLDivForm.h"
#include "tags/HTMLFontTag.h"
#include "tags/HTMLFormForm.h"
#include "tags/HTMLFrameWizForm1.h"
#include "tags/HTMLGlossary.h"
#include "tags/HTMLIFrame.h"
#include "tags/HTMLImage.h"
#include "tags/HTMLLink.h"
#include "tags/HTMLListForm.h"
#include "tags/HTMLMailToForm.h"
#include "tags/HTMLMeta.h"
#include "tags/HTMLRuleForm.h"
#include "tags/HTMLSelectForm.h"
#include "tags/HTMLSizeForm.h"
#include "tags/HTMLSoundForm.h"
#include "tags/UserDefForm.h"
#include "widgets/PickDate.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace EveryForm {

using namespace ElementDialogSupport;

using TMake = std::unique_ptr<TForm> (*)();

template <typename TDialog> std::unique_ptr<TForm> Make() {
    return std::make_unique<TDialog>(nullptr);
}

// A dialog that keeps settings is handed the program's key by the command that makes it.
template <typename TDialog> std::unique_ptr<TForm> MakeWithSettings() {
    return std::make_unique<TDialog>(nullptr, ProgramSettingsKey());
}

// The main window is the one the fixture makes, with its features.
inline std::unique_ptr<TForm> TheMainWindow() {
    return nullptr;
}

// The tag checker loads the page the shared routines form names as it is made.
inline std::unique_ptr<TForm> MakeTagCheckForm() {
    GlobalForm->ResultText = TestSupport::Sandbox("checked.htm");
    TestSupport::PlantFile(GlobalForm->ResultText, "<html><body><p>text</p></body></html>\r\n");
    return std::make_unique<TTagCheckForm>(nullptr, ProgramSettingsKey());
}

struct TFormRow {
    const char* ClassName;
    TMake MakeForm;
    // What F1 in the form opens: its own topic; 0 for the help's contents.
    int Topic;
};

// Every form class of the program: a new form is one more row.
inline const TFormRow Forms[] = {
    {"THTMLEMainForm", TheMainWindow,
     0}, // the main window: the focused item's topic, else the contents
    {"TAboutForm", Make<TAboutForm>, HelpContexts::AboutHelpClick},
    {"TChangeCaseForm", Make<TChangeCaseForm>, HelpContexts::ChangeCase1Click},
    {"TFindReplaceForm", Make<TFindReplaceForm>, HelpContexts::GlobalReplaceClick},
    {"TGlobalProgressForm", Make<TGlobalProgressForm>, HelpContexts::GlobalReplaceClick},
    {"TGlobalReplaceForm", Make<TGlobalReplaceForm>, HelpContexts::GlobalReplaceClick},
    {"TLocationForm", Make<TLocationForm>, 0}, // only commands show it, each giving it its topic
    {"THTMLMarginForm", Make<THTMLMarginForm>, HelpContexts::Margins1Click},
    {"TSplash", Make<TSplash>, HelpContexts::ShowOnTop1Click},
    {"TTabSetForm", Make<TTabSetForm>, HelpContexts::TabSetting1Click},
    {"TTagColourForm", Make<TTagColourForm>, HelpContexts::SetTagColours1Click},
    {"TTextFilesForm", Make<TTextFilesForm>, HelpContexts::TextFiles1Click},
    {"THTMLTableForm", Make<THTMLTableForm>, HelpContexts::MakeTableButtonClick},
    {"THTMLColumnForm", Make<THTMLColumnForm>, HelpContexts::ColgroupButtonClick},
    {"THTMLTDForm", Make<THTMLTDForm>, HelpContexts::TDButtonClick},
    {"TTextToTableForm", Make<TTextToTableForm>, HelpContexts::TableFromTextButtonClick},
    {"TDateForm", MakeWithSettings<TDateForm>, HelpContexts::DateButtonClick},
    {"TDropLinkForm", Make<TDropLinkForm>, HelpContexts::DropLinkButtonClick},
    {"TNewButtonScriptForm", Make<TNewButtonScriptForm>, HelpContexts::Newimage1Click},
    {"TMouseOverForm", Make<TMouseOverForm>, HelpContexts::MouseOverButton1Click},
    {"TImageSelectForm", Make<TImageSelectForm>, HelpContexts::ImageMapButtonClick},
    {"TIMMainForm", Make<TIMMainForm>, HelpContexts::ImageMapButtonClick},
    {"TIMURLForm", Make<TIMURLForm>, HelpContexts::ImageMapButtonClick},
    {"TCSSMainForm", Make<TCSSMainForm>, HelpContexts::CSSButtonClick},
    {"TAnimPub", Make<TAnimPub>, HelpContexts::PublishButtonClick},
    {"TAppCmdForm", Make<TAppCmdForm>, HelpContexts::AppButton1Click},
    {"TFerrydock95Form", Make<TFerrydock95Form>, HelpContexts::SetupPublisherClick},
    {"TFolderSelectForm", Make<TFolderSelectForm>, HelpContexts::MultiPublish1Click},
    {"TISPSelectForm", Make<TISPSelectForm>, HelpContexts::ISPSelectWindow},
    {"THTMLPublishToForm", Make<THTMLPublishToForm>, HelpContexts::PublishFolderWindow},
    {"TSelDirForm", Make<TSelDirForm>, 0}, // never shown: it owns the folder browsers
    {"TRichPreviewForm", Make<TRichPreviewForm>, PrintingHelpTopic},
    {"TRichPrntProgDlg", Make<TRichPrntProgDlg>, PrintingHelpTopic},
    {"TCustomAmendedForm", Make<TCustomAmendedForm>, HelpContexts::ModifiedFilesWindow},
    {"TDetailsForm", Make<TDetailsForm>, HelpContexts::Details1Click},
    {"THTMLDownloadForm", Make<THTMLDownloadForm>, HelpContexts::DownloadTimeWindow},
    {"TMaskForm", Make<TMaskForm>, HelpContexts::FileMasks1Click},
    {"TMessageForm", Make<TMessageForm>, HelpContexts::ModifiedFilesWindow},
    {"TTagCheckForm", MakeTagCheckForm, HelpContexts::Validate1Click},
    {"TLinkForm", Make<TLinkForm>, HelpContexts::LinkButtonClick},
    {"TImageForm", Make<TImageForm>, HelpContexts::ImageButtonClick},
    {"THTMLFontTagForm", Make<THTMLFontTagForm>, HelpContexts::FaceButtonClick},
    {"TMailToForm", Make<TMailToForm>, HelpContexts::MailToButtonClick},
    {"TRuleForm", Make<TRuleForm>, HelpContexts::RuleButtonClick},
    {"THTMLMetaForm", MakeWithSettings<THTMLMetaForm>, HelpContexts::MetaButtonClick},
    {"TListForm", Make<TListForm>, HelpContexts::ListButtonClick},
    {"TAttForm", Make<TAttForm>, HelpContexts::Attributes1Click},
    {"TAppletForm", Make<TAppletForm>, HelpContexts::AppletButtonClick},
    {"TSoundForm", Make<TSoundForm>, HelpContexts::SoundButtonClick},
    {"TDivForm", Make<TDivForm>, HelpContexts::DivButtonClick},
    {"TGlossaryForm", Make<TGlossaryForm>, HelpContexts::GlossaryButtonClick},
    {"THTMLEUserDefForm", Make<THTMLEUserDefForm>, HelpContexts::User1ButtonClick},
    {"TFormForm", Make<TFormForm>, HelpContexts::FormButtonClick},
    {"TSizeForm", Make<TSizeForm>, HelpContexts::TextButton},
    {"TSelectForm", Make<TSelectForm>, HelpContexts::SelectButtonClick},
    {"TBodyForm", Make<TBodyForm>, HelpContexts::BodyButtonClick},
    {"TFrameWizForm", Make<TFrameWizForm>, HelpContexts::FrameSetButtonClick},
    {"TIFrameForm", Make<TIFrameForm>, HelpContexts::IFrameButtonClick},
    {"TGlobalForm", Make<TGlobalForm>, 0},       // never shown
    {"TSelectDateDlg", Make<TSelectDateDlg>, 0}, // it takes the topic of the window it opens over
};

inline void PrintTo(const TFormRow& row, std::ostream* os) {
    *os << row.ClassName;
}

// The form classes the sources declare.
inline std::set<String> DeclaredFormClasses() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(QM_SOURCE_DATA).parent_path();
    const std::regex declaration(R"(class\s+(T\w+)\s*(?:final\s*)?:\s*public\s+TForm\b)");
    std::set<String> classes;
    for (const char* folder :
         {"app", "editor", "tags", "generators", "site", "publish", "widgets", "services"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h")
                continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const String source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end;
                 ++it)
                classes.insert((*it)[1]);
        }
    return classes;
}

} // namespace EveryForm
