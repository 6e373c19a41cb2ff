// Opening the files chosen in the file pane: text files become pages (or are shown by a browser
// that is open), an image is shown in the browser on a small page of its own, or as the
// background of a page of sample texts.

#include "site/FilePane.h"

#include "editor/CommandBinding.h"
#include "editor/CommandHelp.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/SHDocVw.h"
#include "publish/InternalBrowser.h"
#include "site/ReportPane.h"
#include "tags/HTMLGlobal.h"

namespace {

// One fixed name in the temporary folder, so each file shown replaces the page written for the one
// before.
const String ShownPageName = "htmltmp.htm";

// The head shared by both generated pages, titled with the file's full path.
String PageHead(const String& path) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + path + "</TITLE>\r\n</HEAD>\r\n\n";
}

// An unreadable size counts as none; the reader has said why.
String ImageSizePart(TImageSizeReader reader, const String& path, char selector) {
    // The reader is a member of GlobalForm's class, called on GlobalForm. "0" comes back when
    // there is no reader or no form, and ImagePageText then leaves the size attribute out.
    return reader && GlobalForm ? (GlobalForm->*reader)(path, selector) : String("0");
}

} // namespace

void TFilePane::BuildFileOpening() {
    ViewasBackground2 =
        Form.AddMenuItem(Form.File1, MenuGroup::Files, "ViewasBackground2", "View as &Background");
}

// Open2 and ViewasBackground1 run the same handler and help topic as a double click; the handler
// tells the background item apart by its Sender.
void TFilePane::BindFileOpening() {
    BindCommand(Form, FileListBox1->OnDblClick, HelpContexts::FileListBox1DblClick,
                Handler(this, &TFilePane::FileListBox1DblClick));
    BindCommand(Form, Open2->OnClick, HelpContexts::FileListBox1DblClick,
                Handler(this, &TFilePane::FileListBox1DblClick));
    BindCommand(Form, ViewasBackground1->OnClick, HelpContexts::FileListBox1DblClick,
                Handler(this, &TFilePane::FileListBox1DblClick));
    BindCommand(Form, ViewasBackground2->OnClick, HelpContexts::ViewasBackground2Click,
                Handler(this, &TFilePane::ViewasBackground2Click));
}

// A file counts as an image exactly when a size reader exists for its lower-cased name.
bool TFilePane::IsImageFile(const String& fileName) {
    return ImageSizeReaderFor(LowerCase(fileName)) != nullptr;
}

String TFilePane::ImagePageText(const String& path, bool sizeKnown) {
    // With sizeKnown false there is no reader, both parts are "0", and the image shows at its
    // natural size.
    const TImageSizeReader reader = sizeKnown ? ImageSizeReaderFor(LowerCase(path)) : nullptr;
    const String height = ImageSizePart(reader, path, 'H');
    const String width = ImageSizePart(reader, path, 'W');
    String page =
        PageHead(path) + "<BODY><TABLE><TR><TD ALIGN=CENTER><IMG SRC=\"" + FileURL(path) + "\"";
    // Only a positive number is written, for example "120" gives WIDTH=120; "0" or text that is
    // not a number is left out.
    if (StrToIntDef(width, 0) > 0)
        page += " WIDTH=" + width;
    if (StrToIntDef(height, 0) > 0)
        page += " HEIGHT=" + height;
    return page + "></TD></TR><TR><TD ALIGN=CENTER>" + ExtractFileName(path) +
           "<BR><I>Click Internal Browser button<BR>to return to Editor</I></TD></TR></TABLE>"
           "</BODY></HTML>";
}

String TFilePane::BackgroundPageText(const String& path) {
    return PageHead(path) + "<BODY BACKGROUND=\"" + FileURL(path) + "\">\r\n<P>\r\n<CENTER><H1>" +
           path +
           "</H1></CENTER><BR>\r\n<BR>\r\nBlack text"
           "<BR>\r\n<FONT COLOR=white>White text</FONT><BR>\r\n"
           "<FONT COLOR=yellow>Yellow text</FONT><BR>\r\n"
           "<FONT COLOR=blue>Blue text</FONT><BR>\r\n"
           "<FONT COLOR=green>Green text</FONT><BR>\r\n<BR>\r\n"
           "<FONT SIZE=1>Font size 1</FONT><BR>\r\n<FONT SIZE=2>"
           "Font size 2</FONT><BR>\r\n<FONT SIZE=3>Font size 3"
           "</FONT><BR>\r\n<FONT SIZE=4>Font size 4</FONT><BR>\r\n"
           "<FONT SIZE=5>Font size 5</FONT><BR>\r\n<FONT SIZE=6>"
           "Font size 6</FONT><BR>\r\n<FONT SIZE=7>Font size 7"
           "</FONT><BR>\r\n<BR>\r\n<B>Bold text</B><BR>\r\n<I>Italic text</I>"
           "\r\n</BODY>\r\n</HTML>";
}

// Through the list's binding, so that the dialogs the opening may show answer F1 with its topic.
void TFilePane::ViewasBackground2Click(TObject* Sender) {
    // Passes its own Sender on, so the handler shows a chosen image as a background.
    FileListBox1->OnDblClick(Sender);
}

void TFilePane::FileListBox1DblClick(TObject* Sender) {
    Form.ReportPane->CloseReportView();
    Form.ClearAbortRequest();
    const std::vector<int> selected = SelectedFileIndexes(20);
    for (int index : selected) {
        const String path = FileListFolder() + FileListBox1->Items()[index];
        if (Form.Documents->IsTextFile(path)) {
            // Any ".txt" in the lower-cased path, not only at the end, sends the file to a page
            // instead of the open browser's preview.
            if (Form.InternalBrowser->Showing() && LowerCase(path).find(".txt") == String::npos) {
                // The preview's dialogs answer F1 with the preview's topic, as from its button.
                const TCommandHelpScope topic(
                    static_cast<int>(HelpContexts::IntBrowserButtonClick));
                Form.InternalBrowser->RunPreviewCommand(path);
            } else if (!OpenFromPane(path, false))
                return;
        } else if (IsImageFile(path)) {
            // Images are shown only when a single file is chosen; in a multiple choice they are
            // skipped and the text files still open.
            if (selected.size() > 1)
                continue;
            ShowFileInBrowser(path, Sender == ViewasBackground1 || Sender == ViewasBackground2,
                              true);
            return;
        } else {
            // Yes opens the file as text with any extension, No shows it in the browser and ends
            // the loop, and Cancel skips this file and goes on to the next.
            const int answer = MessageBox(
                Form.Handle(), "May not be able to display this file. Treat it as a text file?",
                "Quiltmarker", MB_YESNOCANCEL | MB_ICONSTOP);
            if (answer == IDNO) {
                ShowFileInBrowser(path, false, false);
                return;
            }
            if (answer == IDYES && !OpenFromPane(path, true))
                return;
        }
    }
    Form.ClearAbortRequest();
}

bool TFilePane::OpenFromPane(const String& path, bool anyExtension) {
    // An abort already requested skips opening. ProcessMessages lets a request made during opening
    // be seen by the second check, which clears it and reports false.
    if (!Form.AbortRequested()) {
        Form.Documents->OpenDocument(path, false, true, anyExtension);
        Application->ProcessMessages();
    }
    if (Form.AbortRequested()) {
        Form.ClearAbortRequest();
        return false;
    }
    Form.UpdateDocumentCommands();
    return true;
}

void TFilePane::ShowFileInBrowser(const String& path, bool asBackground, bool sizeKnown) {
    // Deleting first means a failed write leaves no earlier page under the same name for the
    // browser to show.
    const String pageFile = TempFolder() + ShownPageName;
    DeleteProgramFile(pageFile);
    // Only an image becomes a background; any other file, such as one shown after a No answer,
    // goes on a plain image page.
    const bool background = asBackground && IsImageFile(path);
    try {
        WriteProgramFile(pageFile,
                         background ? BackgroundPageText(path) : ImagePageText(path, sizeKnown));
    } catch (const std::exception&) {
        // The failure is reported, and the browser is still asked to show the page.
        Application->HandleException(&Form); // the browser shows what it finds there
    }
    Form.InternalBrowser->ShowPaneFilePage(pageFile, path, background);
}
