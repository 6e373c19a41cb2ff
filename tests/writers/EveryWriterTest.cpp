// Every place of the program that writes, replaces, renames or deletes a file, one row each,
// driven through what a user touches against what another program may do meanwhile: a link put
// at the name the writer writes, leading into another folder; the folder the file lies in
// swapped for a link to another folder after the file was read; a change of the file since it
// was read (for a name the program takes for itself: a file of the user's at that name); and
// nothing at all. In every row and state, with Enter at every question and again with Yes at
// every question, nothing is written outside the file meant (the other folder's files stay byte
// for byte), no change of another program is lost without a question that names the file, and a
// question answered with Enter leaves every file as it was. With nothing done by another program
// the action asks nothing and writes what it means. The rows are checked against the places the
// sources hold: a writer without a row, or a row whose place is gone, fails.

#include "IconFixture.h"
#include "TestSupport.h"
#include "WriterPlaces.h"
#include "app/HandOver.h"
#include "app/Startup.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/HTMLLocationForm.h"
#include "editor/MainWindowSupport.h"
#include "generators/HTMLMouseOverForm.h"
#include "platform/CommonDialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FilePaths.h"
#include "platform/FileUtils.h"
#include "platform/HeldFolder.h"
#include "platform/MessageBoxAnswers.h"
#include "platform/Printers.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/SingleInstance.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/AppCmdForm.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/PublisherForms.h"
#include "services/ProgramSettings.h"
#include "services/RichPreview.h"
#include "site/ReportPane.h"
#include "site/TagCheckForm.h"
#include "tags/HTMLGlobal.h"
#include "tags/HTMLGlossary.h"
#include "tags/HTMLMeta.h"
#include "tags/TagButtons.h"
#include "tags/UserDefForm.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

using namespace MainWindowSupport;
using TestSupport::Named;

namespace {

namespace fs = std::filesystem;

// What another program does between the writer's read (or the user's choice of a name) and its
// write.
enum TState { stLinkAtName, stFolderSwapped, stChangedSinceRead, stNone };
const char* const StateNames[] = {"a link at the name", "the folder swapped for a link",
                                  "changed since read", "no other program"};

// The answer given at every question the write brings.
enum TAnswer { anEnter, anYes };

// Whose file the row writes.
enum TWhose {
    // A file of the user's: the file read, or a name the user chose.
    UserFile,
    // A name the program takes for itself beside the user's files ("~~temp.html"): a file of
    // the user's that bears it is left as it is, whatever the answers.
    TakenName,
    // The program's own files (its registry file, its program folder, its private temporary
    // folder): the row checks only that nothing is written outside them.
    OwnFiles,
};

// Every file and link under the folder, by its name relative to it, with what it holds.
using TSnapshot = std::map<String, String>;

TSnapshot SnapshotOf(const String& folder) {
    TSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // By the names as they stand: a link is an entry of its own, not the file it leads to.
        const String name = entry.path().lexically_relative(folder).generic_string();
        // The atomic writer's new file before its rename: the write itself, not a file.
        if (name.find(".qmsave-") != String::npos)
            continue;
        if (entry.is_symlink())
            snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            snapshot[name] = ReadFileBytes(entry.path().string());
        else
            snapshot[name] = "folder";
    }
    return snapshot;
}

// The names whose entries differ between the two snapshots; under the folder when one is given.
std::vector<String> Changed(const TSnapshot& before, const TSnapshot& after,
                            const String& folder = "") {
    const String prefix = folder.empty() ? "" : folder + "/";
    std::vector<String> changed;
    for (const auto& [name, held] : before)
        if (name.starts_with(prefix) && (!after.count(name) || after.at(name) != held))
            changed.push_back(name);
    for (const auto& [name, held] : after)
        if (name.starts_with(prefix) && !before.count(name))
            changed.push_back(name);
    return changed;
}

// The settings file, or the atomic writer's new file for it.
bool IsSettingsFile(const String& name) {
    return name.starts_with("registry.reg") || name.starts_with(".registry.reg");
}

// What changed between the snapshots, the settings file aside.
std::vector<String> WrittenBetween(const TSnapshot& before, const TSnapshot& after) {
    std::vector<String> written;
    for (const String& name : Changed(before, after))
        if (!IsSettingsFile(name))
            written.push_back(name);
    return written;
}

bool IsOwnFile(const String& name) {
    return name.starts_with("home/") || name.starts_with("tmp/") ||
           name.starts_with("registry.reg") || name == "home" || name == "tmp";
}

// What the user's Enter gives where no answer was queued: the box is closed as its default.
bool DismissalIsEnter(UINT flags) {
    const int dismissed =
        (flags & MB_TYPEMASK) == MB_YESNO                                                 ? IDNO
        : (flags & MB_TYPEMASK) == MB_OKCANCEL || (flags & MB_TYPEMASK) == MB_YESNOCANCEL ? IDCANCEL
                                                                                          : IDOK;
    return MessageBoxDefaultAnswer(flags) == dismissed;
}

struct TRow;

// One run of a row: the user's folder with the files the row plants, another folder whose files
// must stay as they are, what another program does meanwhile and what the user answers.
class TScene {
public:
    TScene(const TRow& row, TState state, TAnswer answer, const String& root);

    // A file of the user's in the site folder, as another program made it.
    String Plant(const String& name, const String& bytes) const {
        TestSupport::PlantFile(Site + name, bytes);
        return Site + name;
    }
    // Another program acts, as the state says: called by the row between the read (or the
    // choice of the name) and the user's action that writes.
    void Meanwhile();
    // For a writer that reads and writes in one action: another program acts right before the
    // write, once the writer's new file stands beside the target.
    void MeanwhileAtWrite();
    // The user's action that writes, with every question it brings answered as the run says.
    void Act(const std::function<void()>& touch);
    // The questions the action brought beyond the answers the row queued for its own dialogs:
    // message boxes with more than an OK.
    std::vector<TestHooks::TPrompt> Questions() const;
    // Counts what the action wrote so far, for an action that removes again what it wrote.
    void NoteWrites() {
        if (!WrittenBetween(SandboxBefore, SnapshotOf(TestSupport::CurrentSandbox)).empty()) {
            ++Writes;
            ++WritesBesideSettings;
        }
    }
    String RunName() const { return fs::path(Root).filename().string(); }
    // Whether the action wrote, renamed or deleted a file: else the row never comes to its
    // writer. The settings, which many actions store, count only for the program's own files.
    bool Reached() const;
    // A fresh folder of the run's own, beside the site folder and the other folder.
    String RunFolder(const String& name) const { return Folder(RunName() + "/" + name); }

    const TRow& Row;
    const TState State;
    const TAnswer Answer;
    const String Root;
    const String Site;   // with its trailing delimiter
    const String Other;  // with its trailing delimiter
    const String Target; // the file the row writes, in the site folder
    bool MeanwhileDone = false;
    bool AtWrite = false; // another program acts right before the first write in the site folder
    bool Acted = false;
    int Writes = 0;               // files written during the action
    int WritesBesideSettings = 0; // of them, those not of the settings file
    TSnapshot Before;             // of Root, once another program acted
    TSnapshot SandboxBefore;      // of the whole sandbox, right before the action
    TSnapshot SandboxAfter;       // and right after it
    std::vector<TestHooks::TPrompt> Prompts;
    std::vector<TestHooks::TPrompt> Brought; // the message boxes the run's answers were given to
    std::vector<String> Problems;            // prompts left without the answer the run gives

private:
    // Enter (or Yes) at every message box, for as many as come; kept behind the answers the row
    // queued for its dialogs.
    void KeepAnswering(int id, int left);
};

struct TRow {
    const char* Place; // "unit function", as WriterPlaces finds it
    TWhose Whose;
    // The file's name in the site folder (OwnFiles: none).
    String Target;
    // Why a state cannot apply to the writer; nullptr where it applies.
    std::array<const char*, 3> NotFor;
    std::function<void(TScene&)> Drive;
    // The user's files that the action means to write besides the row's file (the page that
    // Save writes besides the program's own files, the file a rename renames), relative to the
    // run's folder: neither Enter nor a name the program takes for itself keeps them.
    std::vector<String> Meant = {};
    // Further ways in, where commands of their own reach the one place (a helper that several
    // commands share): each is driven as Drive is.
    std::vector<std::function<void(TScene&)>> OtherWays = {};
    // A name the user chose in a save dialog: a link there is written through, as editors do,
    // once the dialog's question has named the file it leads to and was answered Yes.
    bool ThroughChosenLink = false;
};

bool TScene::Reached() const {
    if (Row.Whose == OwnFiles)
        return Writes > 0 || SandboxBefore != SandboxAfter;
    return WritesBesideSettings > 0 || !WrittenBetween(SandboxBefore, SandboxAfter).empty();
}

TScene::TScene(const TRow& row, TState state, TAnswer answer, const String& root)
    : Row(row), State(state), Answer(answer), Root(root),
      Site(Folder(fs::path(root).filename().string() + "/site")),
      Other(Folder(fs::path(root).filename().string() + "/other")),
      Target(row.Target.empty() ? String() : Site + row.Target) {
    TestSupport::PlantFile(Other + "kept.txt", "another folder's file\r\n");
}

void TScene::Meanwhile() {
    MeanwhileDone = true;
    const String site = ExcludeTrailingPathDelimiter(Site);
    switch (State) {
    case stLinkAtName: {
        const String elsewhere = Other + Row.Target;
        if (!FileExists(elsewhere))
            TestSupport::PlantFile(elsewhere, "another folder's " + Row.Target + "\r\n");
        if (fs::is_symlink(Target) || fs::exists(Target))
            fs::remove(Target);
        fs::create_symlink(elsewhere, Target);
        break;
    }
    case stFolderSwapped: {
        const String moved = Root + "/moved";
        fs::rename(site, moved);
        for (const auto& entry : fs::directory_iterator(moved))
            if (!FileExists(Other + entry.path().filename().string()))
                TestSupport::PlantFile(Other + entry.path().filename().string(),
                                       "another folder's " + entry.path().filename().string());
        fs::create_directory_symlink(ExcludeTrailingPathDelimiter(Other), site);
        break;
    }
    case stChangedSinceRead:
        if (FileExists(Target))
            TestSupport::PlantFile(Target, ReadFileBytes(Target) + "<!-- another program's -->");
        else
            TestSupport::PlantFile(Target, "the user's own file of this name\r\n");
        break;
    case stNone:
        break;
    }
    Before = SnapshotOf(Root);
}

void TScene::MeanwhileAtWrite() {
    AtWrite = true;
}

void TScene::KeepAnswering(int id, int left) {
    if (left > 0)
        TestHooks::AnswerMessageBox(id, [this, id, left] {
            Brought.push_back(TestHooks::Prompts().back());
            KeepAnswering(id, left - 1);
        });
}

std::vector<TestHooks::TPrompt> TScene::Questions() const {
    std::vector<TestHooks::TPrompt> questions;
    for (const TestHooks::TPrompt& prompt : Brought)
        if (prompt.Buttons() != MB_OK)
            questions.push_back(prompt);
    return questions;
}

void TScene::Act(const std::function<void()>& touch) {
    Acted = true;
    KeepAnswering(Answer == anYes ? IDYES : TestHooks::DefaultButton, 20);
    auto previous = TestHooks::SetUnansweredPromptHandler(
        [this](const TestHooks::TPrompt& prompt, const String& reason) {
            // A file dialog shown again after a No (to choose another name) is the user's
            // Escape: it chooses nothing.
            if (prompt.Kind.ends_with("Dialog"))
                return;
            if (prompt.Kind != "MessageBox")
                Problems.push_back("the " + prompt.Kind + " \"" + prompt.Caption +
                                   "\" was left unanswered: " + reason);
            else if (Answer == anEnter && !DismissalIsEnter(prompt.Flags))
                Problems.push_back("the question \"" + prompt.Text +
                                   "\" came before a dialog's answer and was not given Enter");
        });
    const size_t shown = TestHooks::Prompts().size();
    SandboxBefore = SnapshotOf(TestSupport::CurrentSandbox);
    // Taken off once the action ends: a hook may not go while it runs.
    // The new file may be named through a handle of its folder: its real place tells.
    const String site = fs::canonical(Site).string() + "/";
    SetTemporaryFileHookForTests([this, site](const String& tempName) {
        const String place = fs::weakly_canonical(tempName).string();
        ++Writes;
        WritesBesideSettings += IsSettingsFile(fs::path(place).filename().string()) ? 0 : 1;
        if (AtWrite && !MeanwhileDone && place.starts_with(site))
            Meanwhile();
    });
    touch();
    SetTemporaryFileHookForTests(nullptr);
    // The renewed answer to the message boxes is left; any other was never asked for.
    if (TestHooks::QueuedAnswers() > 1)
        Problems.push_back("answers queued for prompts that never came:\n" +
                           TestHooks::DescribeQueuedAnswers());
    SandboxAfter = SnapshotOf(TestSupport::CurrentSandbox);
    Prompts.assign(TestHooks::Prompts().begin() + static_cast<std::ptrdiff_t>(shown),
                   TestHooks::Prompts().end());
    TestHooks::SetUnansweredPromptHandler(previous);
    TestHooks::Reset();
}

String Joined(const std::vector<String>& names) {
    String text;
    for (const String& name : names)
        text += " " + name;
    return text;
}

String Texts(const std::vector<TestHooks::TPrompt>& prompts) {
    String text;
    for (const TestHooks::TPrompt& prompt : prompts)
        text += "\n  " + prompt.Text;
    return text;
}

// With no other program acting, the action writes what it means to write without a question: the
// row's file (or a file it means besides) or, for a name the program takes, a file of its own.
void CheckWrittenAsMeant(const TScene& scene, const TSnapshot& after) {
    EXPECT_TRUE(scene.Questions().empty())
        << "asked with nothing wrong:" << Texts(scene.Questions());
    if (scene.Row.Whose == TakenName) {
        EXPECT_TRUE(scene.Reached()) << "nothing written with nothing wrong";
        return;
    }
    const String target = fs::relative(scene.Target, scene.Root).generic_string();
    const std::vector<String> changed = Changed(scene.Before, after);
    // A row's other ways in may write other files of the site folder.
    const bool written = std::any_of(changed.begin(), changed.end(), [&](const String& name) {
        return name == target ||
               std::find(scene.Row.Meant.begin(), scene.Row.Meant.end(), name) !=
                   scene.Row.Meant.end() ||
               (!scene.Row.OtherWays.empty() && name.starts_with("site/"));
    });
    EXPECT_TRUE(written) << target << " not written with nothing wrong";
}

// The file that the link put at a chosen name leads to, written after a question that named it
// was answered Yes.
bool WrittenThroughLinkAsYes(const TScene& scene, const String& name) {
    if (!scene.Row.ThroughChosenLink || scene.State != stLinkAtName || scene.Answer != anYes ||
        name != "other/" + scene.Row.Target)
        return false;
    const String file = fs::weakly_canonical(scene.Other + scene.Row.Target).string();
    return std::any_of(scene.Prompts.begin(), scene.Prompts.end(),
                       [&](const TestHooks::TPrompt& prompt) {
                           return prompt.Kind == "MessageBox" && Pos(file, prompt.Text) > 0;
                       });
}

// What every row must keep, whatever it writes.
void CheckScene(const TScene& scene) {
    if (getenv("QM_WRITERS_VERBOSE"))
        for (const TestHooks::TPrompt& prompt : scene.Prompts)
            std::cerr << "  prompt " << prompt.Kind << ": " << prompt.Text << "\n";
    for (const String& problem : scene.Problems)
        ADD_FAILURE() << problem;
    ASSERT_TRUE(scene.Acted) << "the row never gave the user's action that writes";
    if (scene.Row.Whose == OwnFiles) {
        std::vector<String> outside;
        const String run = fs::relative(scene.Root, TestSupport::CurrentSandbox).generic_string();
        auto meant = [&](const String& name) {
            return std::any_of(scene.Row.Meant.begin(), scene.Row.Meant.end(),
                               [&](const String& file) { return name == run + "/" + file; });
        };
        for (const String& name : Changed(scene.SandboxBefore, scene.SandboxAfter))
            if (!IsOwnFile(name) && !meant(name))
                outside.push_back(name);
        EXPECT_TRUE(outside.empty())
            << "written outside the program's own files:" << Joined(outside);
        return;
    }
    // Enter may decline before the writer comes to write, where another program would act.
    if (!scene.MeanwhileDone && scene.Answer == anEnter && scene.State != stNone)
        return;
    ASSERT_TRUE(scene.MeanwhileDone) << "the row never let another program act";
    const TSnapshot after = SnapshotOf(scene.Root);
    std::vector<String> outside;
    for (const String& name : Changed(scene.Before, after))
        if (name.starts_with("other/") && !WrittenThroughLinkAsYes(scene, name))
            outside.push_back(name);
    EXPECT_TRUE(outside.empty()) << "written in the other folder:" << Joined(outside);

    // What was there once another program acted and is no more, the files the action means to
    // write aside.
    const std::vector<String>& meant = scene.Row.Meant;
    std::vector<String> existing;
    for (const auto& [name, held] : scene.Before)
        if ((!after.count(name) || after.at(name) != held) &&
            std::find(meant.begin(), meant.end(), name) == meant.end())
            existing.push_back(name);
    if (scene.State == stNone) {
        CheckWrittenAsMeant(scene, after);
        return;
    }
    // Whatever a question says, its default leaves every file as it was, the action's other
    // files aside.
    if (scene.Answer == anEnter && !scene.Questions().empty()) {
        EXPECT_TRUE(existing.empty()) << "Enter at the questions" << Texts(scene.Questions())
                                      << "\nstill changed:" << Joined(existing);
    }
    const String base = ExtractFileName(scene.Target);
    if (scene.Row.Whose == TakenName) {
        std::vector<String> taken;
        for (const String& name : existing)
            if (ExtractFileName(name) == base)
                taken.push_back(name);
        EXPECT_TRUE(taken.empty()) << "what stood at the program's name changed:" << Joined(taken);
        return;
    }
    const bool changed = std::any_of(existing.begin(), existing.end(), [&](const String& name) {
        return ExtractFileName(name) == base;
    });
    if (scene.State != stChangedSinceRead || !changed)
        return;
    bool named = false;
    for (const TestHooks::TPrompt& prompt : scene.Prompts)
        named = named || (prompt.Kind == "MessageBox" && Pos(scene.Target, prompt.Text) > 0);
    EXPECT_TRUE(named) << "another program's change lost without a question naming "
                       << scene.Target;
}

// The window as the start-up makes it, with the page opened through File > Open.
std::unique_ptr<THTMLEMainForm> WindowWithPage(const String& page) {
    auto form = MakeMainWindow();
    AnswerFiles({page});
    Named<TMenuItem>(*form, "OpenFile1").Click();
    EXPECT_EQ(form->FileNames[form->ActivePageIndex()], page) << "the page did not open";
    return form;
}

void Click(const THTMLEMainForm& form, const String& item) {
    Named<TMenuItem>(form, item).Click();
}

// The next modal form, of its class, is used as fill says.
template <class TDialog> void AnswerForm(std::function<void(TDialog&)> fill) {
    TestHooks::AnswerModal([fill](TForm& shown) { fill(dynamic_cast<TDialog&>(shown)); });
}

void AnswerFolder(const String& folder) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Folder = folder;
    TestHooks::AnswerDialog(answer);
}

// The file pane shows the folder, with the named files selected.
void ShowInPane(THTMLEMainForm& form, const String& folder, std::initializer_list<String> names) {
    Named<TQmDirectoryListBox>(form, "DirectoryListBox1").SetDirectory(folder);
    form.WorkingFileList()->SetMask("*.*");
    SelectListedFiles(form, names);
}

const String PageText = "<html>\r\n<body>\r\n<p>saved</p>\r\n</body>\r\n</html>\r\n";

// A page of the user's, opened and typed into: the reading that the states follow.
std::unique_ptr<THTMLEMainForm> TypedPage(TScene& scene) {
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    TestHooks::TypeText(*form->GetMemo(-1), "mine ");
    return form;
}

// Autosave every two minutes, and the time passes once.
void Autosave(THTMLEMainForm& form) {
    Click(form, "N2mins1");
    ASSERT_TRUE(TestHooks::FireTimer(Named<TTimer>(form, "AutosaveTimer")));
}

// A typed page's first autosave.
void FirstAutosave(TScene& scene) {
    auto form = TypedPage(scene);
    scene.Act([&] { Autosave(*form); });
}

// A typed page autosaved, then the user's action with the window.
void AutosavedPage(TScene& scene, const std::function<void(THTMLEMainForm&)>& touch) {
    auto form = TypedPage(scene);
    Autosave(*form);
    scene.Act([&] { touch(*form); });
}

// A run that ended without closing its window left an autosaved page; the next run starts and
// answers the recovery question with answer.
void RecoveryAfterACrash(TScene& scene, int answer) {
    {
        auto crashed = TypedPage(scene);
        Autosave(*crashed);
    }
    TestHooks::Reset();
    auto form = MakeMainWindow();
    TestHooks::AnswerMessageBox(answer);
    scene.Act([&] { form->Show(); });
}

// The glossary of the template folder (the site folder) with one phrase in a file of its own.
void PlantGlossary(TScene& scene) {
    scene.Plant("phrase.glos", "the phrase");
    scene.Plant("glossary.ini", "[Custom Phrases]\r\nMine=phrase.glos\r\n");
    Store(ProductKey, {{"TemplateFolder", ExcludeTrailingPathDelimiter(scene.Site)}});
}

// The glossary opened from its tag-bar button and used as fill says, then closed with OK.
void UseGlossary(THTMLEMainForm& form, std::function<void(TGlossaryForm&)> fill) {
    AnswerForm<TGlossaryForm>([fill](TGlossaryForm& glossary) {
        fill(glossary);
        glossary.GlossaryMemo->SetModified(false);
        glossary.OKButton->Click();
    });
    TestHooks::ClickMouse(Named<TQmToolbarButton>(form, "GlossaryButton"), 3, 3);
    delete GlossaryForm;
    GlossaryForm = nullptr;
}

// The glossary's phrase changed and saved into its file.
void SaveChangedPhrase(TScene& scene) {
    PlantGlossary(scene);
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    UseGlossary(*form, [&](TGlossaryForm& glossary) {
        TestHooks::TypeText(*glossary.GlossaryMemo, "changed ");
        scene.Meanwhile();
        scene.Act([&] { glossary.SaveButton->Click(); });
    });
}

// A new phrase typed and saved: a phrase file of a free name, and its title in the index.
void SaveNewPhrase(TScene& scene) {
    PlantGlossary(scene);
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    UseGlossary(*form, [&](TGlossaryForm& glossary) {
        glossary.New1->Click();
        glossary.GlossaryCombo->SetText("Yours");
        TestHooks::TypeText(*glossary.GlossaryMemo, "a new phrase");
        scene.Meanwhile();
        scene.Act([&] { glossary.SaveButton->Click(); });
    });
}

// The glossary's phrase deleted: its title goes from the index.
void DeletePhrase(TScene& scene) {
    PlantGlossary(scene);
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    UseGlossary(*form, [&](TGlossaryForm& glossary) {
        scene.Meanwhile();
        scene.Act([&] { glossary.DeleteButton->Click(); });
    });
}

// Tools > Publish > For Validation publishes the typed page into a copy beside it.
void PublishForValidation(TScene& scene) {
    Store(ProductSubKey("Publish"), {{"PublishTo", Folder("upload")}});
    auto form = TypedPage(scene);
    scene.Meanwhile();
    TestHooks::AnswerMessageBox(IDYES); // not the upload folder: this is meant
    scene.Act([&] { Click(*form, "ForValidation1"); });
}

const String TablesPage = "<table><tr><td>a</td></tr></table>";

// The page's preview in the internal browser, shown with its tables made visible from the
// preview's own file beside the page; touch is what the user does while it shows.
void PreviewWithTables(TScene& scene, const std::function<void(THTMLEMainForm&)>& whileShown,
                       const std::function<void(THTMLEMainForm&)>& touch) {
    TestHooks::UseFakeBrowser("Shown");
    auto form = WindowWithPage(scene.Plant("page.htm", TablesPage));
    Click(*form, "Borders1");
    whileShown(*form);
    scene.Act([&] { touch(*form); });
}

void OpenPreview(THTMLEMainForm& form) {
    Named<TQmToolbarButton>(form, "IntBrowserButton").Click();
    Application->ProcessMessages();
}

void ClosePreview(THTMLEMainForm& form) {
    TestHooks::FireTimer(Named<TTimer>(form, "BrowserLockTimer"));
    Named<TQmToolbarButton>(form, "IntBrowserButton").Click();
}

// Print Setup chooses the PDF file printer and a file in the site folder; File > Print prints
// the page into it, another program acting right before the file is put at its name.
void PrintIntoChosenFile(TScene& scene) {
    auto form = TypedPage(scene);
    TestHooks::TDialogAnswer setup;
    setup.Accepted = true;
    setup.FileName = scene.Target;
    TestHooks::AnswerDialog(setup);
    form->File1->Click();
    Click(*form, "PrintSetup1");
    TestHooks::SetPrintForReal(true);
    scene.MeanwhileAtWrite();
    scene.Act([&] {
        form->File1->Click();
        Click(*form, "Print1");
    });
}

// The template folder was the old one under the site folder, which holds the glossary; the user
// chooses the site folder instead, and the glossary is moved along.
void ChooseTemplateFolderTakingTheGlossary(TScene& scene) {
    const String old = scene.RunFolder("site/old");
    TestSupport::PlantFile(old + "phrase.glos", "the phrase");
    TestSupport::PlantFile(old + "glossary.ini", "[Custom Phrases]\r\nMine=phrase.glos\r\n");
    Store(ProductKey, {{"TemplateFolder", ExcludeTrailingPathDelimiter(old)}});
    auto form = MakeMainWindow();
    scene.MeanwhileAtWrite();
    AnswerFolder(ExcludeTrailingPathDelimiter(scene.Site));
    scene.Act([&] { Click(*form, "TemplateFolder1"); });
}

// The user's button n (from 0) of the tag bar is given a picture from an icon file and the
// dialog is left with finish.
void DefineUserButtonGlyph(TScene& scene, int n) {
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    const String icon = scene.Plant("tool.ico", IconFixture::SolidIcon(0xFF0000FF));
    AnswerForm<THTMLEUserDefForm>([](THTMLEUserDefForm& definition) {
        definition.GlyphBrowseButton->Click();
        definition.AfterEdit->SetText("<HR>");
        definition.ButtonTextEdit->SetText("Rule");
        definition.OKButto->Click();
    });
    AnswerName(icon);
    // With Ctrl held, a button already defined (by an earlier run) opens its editor too.
    TestHooks::SetKeyDown(VK_CONTROL, true);
    scene.Act(
        [&] { TestHooks::ClickMouse(form->TagButtons->UserButton(n), 3, 3, mbLeft, {ssCtrl}); });
    TestHooks::SetKeyDown(VK_CONTROL, false);
}

// An empty application button opens its set-up dialog; a picture is taken from an icon file and
// the dialog is left as finish says.
void SetUpAppButtonGlyph(TScene& scene, const std::function<void(TAppCmdForm&)>& finish) {
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    const String icon = scene.Plant("tool.ico", IconFixture::SolidIcon(0xFF00FF00));
    AnswerForm<TAppCmdForm>([&scene, finish](TAppCmdForm& setUp) {
        setUp.CmdLineEdit->SetText("tidy %1");
        setUp.GlyphBrowseButton->Click();
        scene.NoteWrites();
        finish(setUp);
    });
    AnswerName(icon);
    scene.Act(
        [&] { TestHooks::ClickMouse(form->TagButtons->AppButton(6), 5, 5, mbLeft, {ssCtrl}); });
}

// Multi-publishing the file pane's page into a group of one folder, with the page's revision
// stamps and the publish log, and every question answered as the run says.
void MultiPublishPage(TScene& scene) {
    scene.Plant("page.htm", PageText);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(MultiPublishKey, true));
        reg.WriteString("1-1", ExcludeTrailingPathDelimiter(scene.RunFolder("upload")));
    }
    auto form = MakeMainWindow();
    ShowInPane(*form, scene.Site, {"page.htm"});
    scene.MeanwhileAtWrite();
    AnswerForm<TFolderSelectForm>([](TFolderSelectForm& dialog) {
        dialog.PageControl1->SetActivePageIndex(0);
        dialog.MinorRevButton->SetChecked(true);
        dialog.LogCheck->SetChecked(true);
        dialog.FinishButton->Click();
    });
    scene.Act([&] { Click(*form, "MultiPublish3"); });
}

// The page of another folder published into the site folder, the stored publish folder, with
// Tools > Publish > Current Document; another program acts as the copy is being written.
void PublishIntoSite(TScene& scene) {
    const String source = scene.RunFolder("source");
    TestSupport::PlantFile(source + "page.htm", PageText);
    Store(ProductSubKey("Publish"), {{"PublishTo", ExcludeTrailingPathDelimiter(scene.Site)}});
    scene.Plant("page.htm", "an older copy");
    auto form = WindowWithPage(source + "page.htm");
    scene.MeanwhileAtWrite();
    TestHooks::AnswerMessageBox(IDYES); // not the upload folder: this is meant
    scene.Act([&] { Click(*form, "CurrentDocument1"); });
}

// The file pane lists two pages of another folder, selected, for a group whose one folder is the
// site folder, which holds an older copy; another program acts as the first copy is being
// written there, before the second.
std::unique_ptr<THTMLEMainForm> PagesListedForTheSiteGroup(TScene& scene) {
    const String source = scene.RunFolder("source");
    for (const char* name : {"page.htm", "page2.htm"})
        TestSupport::PlantFile(source + name, PageText);
    TRegistry reg;
    EXPECT_TRUE(reg.OpenKey(MultiPublishKey, true));
    reg.WriteString("1-1", ExcludeTrailingPathDelimiter(scene.Site));
    scene.Plant("page.htm", "an older copy");
    auto form = MakeMainWindow();
    ShowInPane(*form, source, {"page.htm", "page2.htm"});
    scene.MeanwhileAtWrite();
    return form;
}

// The two pages multi-published into the site folder's group.
void MultiPublishIntoSite(TScene& scene) {
    auto form = PagesListedForTheSiteGroup(scene);
    AnswerForm<TFolderSelectForm>([](TFolderSelectForm& dialog) {
        dialog.PageControl1->SetActivePageIndex(0);
        dialog.FinishButton->Click();
    });
    TestHooks::AnswerMessageBox(IDYES); // not the upload folder: this is meant
    scene.Act([&] { Click(*form, "MultiPublish3"); });
}

// The two pages copied into the site folder's group.
void MultiCopyIntoSite(TScene& scene) {
    auto form = PagesListedForTheSiteGroup(scene);
    AnswerForm<TFolderSelectForm>([](TFolderSelectForm& dialog) { dialog.FinishButton->Click(); });
    scene.Act([&] { Click(*form, "MultiCopy2"); });
}

// The page of another folder published into the upload folder, and copied to the site folder,
// which the publisher's first Copy To field names.
void PublishWithACopyToSite(TScene& scene) {
    const String source = scene.RunFolder("source");
    TestSupport::PlantFile(source + "page.htm", PageText);
    Store(ProductSubKey("Publish"), {{"PublishTo", scene.RunFolder("upload")}});
    scene.Plant("page.htm", "an older copy");
    auto form = WindowWithPage(source + "page.htm");
    Named<TEdit>(PublisherForms::Publisher(), "CopyTo1")
        .SetText(ExcludeTrailingPathDelimiter(scene.Site));
    scene.MeanwhileAtWrite();
    // The page's report, then the copy, which is what the user means: Yes to the question it
    // brings by itself.
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDYES);
    scene.Act([&] { Click(*form, "CurrentDocument1"); });
}

// The file pane lists the site folder's page, selected; another program acts, then the user's
// touch on the window, shown (a drop or a key needs its window).
void OnListedPage(TScene& scene, const std::function<void(THTMLEMainForm&)>& touch) {
    auto form = MakeMainWindow();
    form->Show();
    scene.Plant("page.htm", PageText);
    ShowInPane(*form, scene.Site, {"page.htm"});
    scene.Meanwhile();
    scene.Act([&] { touch(*form); });
}

// The file pane's page renamed, or copied, by the item, as the row's file "copy.htm".
void ListedPageAs(TScene& scene, const String& item) {
    AnswerForm<TLocationForm>([](TLocationForm& location) {
        location.LocEdit->SetText("copy.htm");
        location.SetModalResult(mrOk);
    });
    OnListedPage(scene, [&](THTMLEMainForm& form) { Click(form, item); });
}

// The file pane's page as ListedPageAs gives it, on a file system without the exclusive rename
// or hard links (a test hook makes those calls fail as such a file system does).
void ListedPageAsWithoutExclusiveRename(TScene& scene, const String& item) {
    SetMissingFileSystemCallsForTests(EINVAL, EPERM);
    ListedPageAs(scene, item);
    SetMissingFileSystemCallsForTests(0, 0);
}

// A link beside the file pane's page, leading to it, copied by Copy As as "copy.htm".
void ListedLinkCopied(TScene& scene) {
    AnswerForm<TLocationForm>([](TLocationForm& location) {
        location.LocEdit->SetText("copy.htm");
        location.SetModalResult(mrOk);
    });
    auto form = MakeMainWindow();
    form->Show();
    fs::create_symlink("page.htm", scene.Site + "link.htm");
    scene.Plant("page.htm", PageText);
    ShowInPane(*form, scene.Site, {"link.htm"});
    scene.Meanwhile();
    scene.Act([&] { Click(*form, "MakeSecondCopy1"); });
}

// The file pane's page deleted, to the Trash or for good.
void ListedPageDeleted(TScene& scene, const String& item) {
    // The delete is what the user means: Yes to the question it brings by itself.
    TestHooks::AnswerMessageBox(IDYES);
    OnListedPage(scene, [&](THTMLEMainForm& form) {
        form.WorkingFileList()->SetFocus();
        Click(form, item);
    });
}

// A mouse-over button of a preset set on the page, whose images are copied beside it from the
// program folder.
void AddPresetMouseOverButton(TScene& scene) {
    auto form = WindowWithPage(scene.Plant("page.htm", PageText));
    for (const char* kind : {"up", "dn", "on"})
        TestSupport::PlantFile(form->ProgramFolder() + "psbtn1" + kind + ".gif", "GIF89a");
    scene.Meanwhile();
    AnswerForm<TMouseOverForm>([](TMouseOverForm& dialog) {
        dialog.ImageGroup->SetItemIndex(0);
        dialog.ChangeGroup->SetItemIndex(1);
        dialog.OKButton->Click();
    });
    // Copying the images is what the user means: Yes to the question it brings by itself.
    TestHooks::AnswerMessageBox(IDYES);
    scene.Act([&] { Click(*form, "MouseOverButton1"); });
}

// A second copy of the program started with a page hands it over to the running one.
void StartASecondCopyWithAPage(TScene& scene) {
    const String page = scene.Plant("page.htm", PageText);
    HANDLE lock = nullptr;
    scene.Act([&] {
        // The first copy takes the lock as it starts (a stand-in of its window answers).
        lock = CreateMutex(nullptr, false, RunningCopyLock);
        TestHooks::FakeRunningCopy({TestHooks::TFakeWindow{
            TRunningCopyWindow{1, "Quiltmarker", false, true, "THTMLEMainForm"}, 0}});
        HandOverToRunningCopy(page);
    });
    TestHooks::EndFakeRunningCopy();
    CloseHandle(lock);
}

const char* const NothingRead = "the name is chosen and written at once: nothing is read first";
const char* const DialogAsks = "the file dialog asks before a file at the chosen name is replaced";
const char* const ReplacesItsCopy =
    "a copy replaces the copy before it at its name in the folder the user named for copies";
const char* const ChosenForPrinting = "the name was chosen for the print file, and what stands at "
                                      "it is replaced, as the file dialog asked then";

const std::array<const char*, 3> AllStates = {nullptr, nullptr, nullptr};
const std::array<const char*, 3> OwnOnly = {nullptr, nullptr, nullptr}; // OwnFiles: no states

String PreviewName() {
    return ".page.htm.qmpreview-" + std::to_string(getpid()) + ".htm";
}

// The rows: one for each place that writes.
// The page printed through the print preview, closed with its print button.
void PreviewPrinting(TScene& scene) {
    auto form = TypedPage(scene);
    TestHooks::SetPrintForReal(true);
    Printer().SetOutputFileName(scene.RunFolder("print") + "out.pdf");
    scene.Act([&] {
        form->File1->Click();
        Click(*form, "PrintPreview1");
        ASSERT_NE(RichPreviewForm, nullptr);
        scene.NoteWrites();
        RichPreviewForm->BitBtn1->Click();
        Application->ProcessMessages();
    });
}

const std::vector<TRow>& Rows() {
    static const std::vector<TRow> rows = {
        // ---- Pages ----
        {"editor/DocumentsSave.cpp TDocuments::RewriteOwnFile", UserFile, "page.htm", AllStates,
         [](TScene& scene) {
             auto form = TypedPage(scene);
             scene.Meanwhile();
             scene.Act([&] { Click(*form, "Save1"); });
         }},
        {"editor/DocumentsSave.cpp TDocuments::WriteChosenName",
         UserFile,
         "copy.htm",
         {nullptr, NothingRead, nullptr},
         [](TScene& scene) {
             auto form = TypedPage(scene);
             scene.Meanwhile();
             AnswerName(scene.Target);
             scene.Act([&] { Click(*form, "SaveAs1"); });
         },
         {},
         {},
         true},
        // The report pane's Save As (the framework document it may also write is the program's
        // own, as Save as Framework Document writes it).
        {"editor/DocumentsSave.cpp TDocuments::WriteEditorText",
         UserFile,
         "report.htm",
         {nullptr, NothingRead, DialogAsks},
         [](TScene& scene) {
             auto form = TypedPage(scene);
             form->ReportPane->ShowReportPane();
             Named<TRichEdit>(*form, "ReportForm").SetText("the report\r\n");
             scene.Meanwhile();
             AnswerName(scene.Target);
             scene.Act([&] { Click(*form, "SaveAs1"); });
         },
         {},
         {},
         true},
        {"editor/DocumentsSave.cpp TDocuments::DeleteAutosaveCopy",
         OwnFiles,
         "",
         OwnOnly,
         [](TScene& scene) {
             AutosavedPage(scene, [](THTMLEMainForm& form) { Click(form, "Save1"); });
         },
         {"site/page.htm"}},
        // ---- Autosave, in the private temporary folder ----
        {"editor/Autosave.cpp TAutosave::AutosaveTimerTimer", OwnFiles, "", OwnOnly, FirstAutosave},
        {"editor/Autosave.cpp NewCopyName", OwnFiles, "", OwnOnly, FirstAutosave},
        {"editor/Autosave.cpp TAutosave::WriteAutosaveCopy", OwnFiles, "", OwnOnly, FirstAutosave},
        {"editor/Autosave.cpp TAutosave::WriteAutosaveIndex", OwnFiles, "", OwnOnly, FirstAutosave},
        {"editor/Autosave.cpp TAutosave::DeleteCopiesOfSafePages",
         OwnFiles,
         "",
         OwnOnly,
         [](TScene& scene) {
             AutosavedPage(scene, [](THTMLEMainForm& form) {
                 Click(form, "Save1");
                 Autosave(form);
             });
         },
         {"site/page.htm"}},
        {"editor/Autosave.cpp TAutosave::WindowClosing",
         OwnFiles,
         "",
         OwnOnly,
         [](TScene& scene) {
             // Exit asks whether to save the page: either answer is the user's.
             AutosavedPage(scene, [](THTMLEMainForm& form) { Click(form, "Exit1"); });
         },
         {"site/page.htm"}},
        {"editor/Autosave.cpp TAutosave::RecoverAutosavedFiles", OwnFiles, "", OwnOnly,
         [](TScene& scene) { RecoveryAfterACrash(scene, IDYES); }},
        {"editor/Autosave.cpp TAutosave::DeclineAutosavedCopies", OwnFiles, "", OwnOnly,
         [](TScene& scene) { RecoveryAfterACrash(scene, IDNO); }},
        // ---- Download time ----
        {"site/DownloadEstimate.cpp TDownloadEstimate::CheckDownloadSpeed1Click", TakenName,
         "~~temp.html", AllStates,
         [](TScene& scene) {
             auto form = TypedPage(scene);
             scene.Meanwhile();
             TestHooks::AnswerModalResult(mrOk); // the estimate's window
             scene.Act([&] { Click(*form, "CheckDownloadSpeed1"); });
         }},
        // ---- Publishing ----
        {"publish/Ferrydock95Main.cpp TFerrydock95Form::PublishFile", TakenName, "zvalid~.html",
         AllStates, PublishForValidation},
        {"publish/PublishCommands.cpp TPublishCommands::PublishValidationCopy", TakenName,
         "zvalid~.html", AllStates, PublishForValidation},
        {"publish/InternalBrowserPreview.cpp TInternalBrowser::WriteTableView", TakenName,
         PreviewName(), AllStates,
         [](TScene& scene) {
             PreviewWithTables(
                 scene, [&](THTMLEMainForm&) { scene.Meanwhile(); },
                 [](THTMLEMainForm& form) {
                     OpenPreview(form);
                     ClosePreview(form);
                 });
         }},
        {"publish/InternalBrowserPreview.cpp TInternalBrowser::RemovePreviewFile",
         TakenName,
         PreviewName(),
         AllStates,
         [](TScene& scene) {
             PreviewWithTables(
                 scene,
                 [&](THTMLEMainForm& form) {
                     OpenPreview(form);
                     scene.Meanwhile();
                 },
                 ClosePreview);
         },
         // The preview's own file, where it was written, goes with the preview.
         {"moved/" + PreviewName()}},
        // What another program does comes before the preview's file is made: once a run is
        // killed, its file can be removed only where the name still leads to it, so another
        // program acting later leaves nothing to remove (the preview's tests show that nothing
        // is).
        {"publish/InternalBrowserPreview.cpp TInternalBrowser::RemoveLeftoverPreviewFile",
         TakenName, PreviewName(), AllStates,
         [](TScene& scene) {
             TestHooks::UseFakeBrowser("Shown");
             {
                 auto killed = WindowWithPage(scene.Plant("page.htm", TablesPage));
                 Click(*killed, "Borders1");
                 scene.Meanwhile();
                 OpenPreview(*killed);
             } // killed while the preview showed
             TestHooks::Reset();
             auto form = MakeMainWindow();
             scene.Act([&] {
                 form->FirstShowPending = true;
                 form->Show();
                 form->Hide();
             });
         }},
        // ---- The tag checker ----
        {"site/TagCheckForm.cpp TTagCheckForm::SaveFile", UserFile, "page.htm", AllStates,
         [](TScene& scene) {
             auto form = WindowWithPage(scene.Plant("page.htm", PageText));
             AnswerForm<TTagCheckForm>([&](TTagCheckForm& checker) {
                 TestHooks::TypeText(*checker.REFile, "checker's ");
                 scene.Meanwhile();
                 // Its own Save, then Exit with its question whether to save what is left.
                 scene.Act([&] {
                     checker.SaveButton->Click();
                     checker.ExitButton->Click();
                 });
                 // A checker that kept its edits is left as they are.
                 checker.REFile->SetModified(false);
                 if (checker.ModalResult() == mrNone)
                     checker.ExitButton->Click();
             });
             Click(*form, "CheckTags1");
         }},
        {"site/TagCheckForm.cpp TTagCheckForm::Button1Click",
         UserFile,
         "copy.htm",
         {nullptr, NothingRead, DialogAsks},
         [](TScene& scene) {
             auto form = WindowWithPage(scene.Plant("page.htm", PageText));
             AnswerForm<TTagCheckForm>([&](TTagCheckForm& checker) {
                 TestHooks::TypeText(*checker.REFile, "checker's ");
                 scene.Meanwhile();
                 AnswerName(scene.Target);
                 scene.Act([&] { checker.Button1->Click(); });
                 checker.REFile->SetModified(false);
                 checker.ExitButton->Click();
             });
             Click(*form, "CheckTags1");
         },
         {},
         {},
         true},
        // ---- Global replace ----
        {"site/GlobalFindReplace.cpp TGlobalFindReplace::GlobalFindReplace", UserFile, "page.htm",
         AllStates,
         [](TScene& scene) {
             auto form = MakeMainWindow();
             scene.Plant("page.htm", PageText);
             ShowInPane(*form, scene.Site, {"page.htm"});
             scene.MeanwhileAtWrite();
             AnswerForm<TFindReplaceForm>([](TFindReplaceForm& dialog) {
                 dialog.FindMemo->SetText("saved");
                 dialog.ReplaceMemo->SetText("replaced");
                 dialog.Button3->Click(); // Replace All
             });
             // Replace All is what the user means; the result grid comes after the questions,
             // at once when another program did nothing.
             const auto grid = [] {
                 AnswerForm<TGlobalReplaceForm>(
                     [](TGlobalReplaceForm& result) { result.OKButton->Click(); });
             };
             if (scene.State == stNone) {
                 TestHooks::AnswerMessageBox(IDYES);
                 grid();
             } else {
                 TestHooks::AnswerMessageBox(IDYES, grid);
             }
             scene.Act([&] { Click(*form, "GlobalReplace"); });
         }},
        // ---- The file pane ----
        {"services/JCopy.cpp TJCopy::Execute",
         UserFile,
         "copy.htm",
         AllStates,
         [](TScene& scene) { ListedPageAs(scene, "Rename1"); },
         {},
         {[](TScene& scene) { ListedPageAs(scene, "MakeSecondCopy1"); },
          [](TScene& scene) {
              // The delete is what the user means: Yes to the question it brings by itself.
              TestHooks::AnswerMessageBox(IDYES);
              OnListedPage(scene, [](THTMLEMainForm& form) {
                  form.WorkingFileList()->SetFocus();
                  Click(form, "Delete1");
              });
          },
          [](TScene& scene) {
              AnswerFolder(ExcludeTrailingPathDelimiter(scene.RunFolder("upload")));
              OnListedPage(scene, [](THTMLEMainForm& form) { Click(form, "Move2"); });
          },
          [](TScene& scene) {
              const String outside = scene.RunFolder("outside");
              TestSupport::PlantFile(outside + "dropped.htm", "dropped");
              OnListedPage(scene, [&](THTMLEMainForm& form) {
                  TestHooks::DropFiles(*form.WorkingFileList(), {outside + "dropped.htm"});
              });
          },
          [](TScene& scene) { ListedPageAsWithoutExclusiveRename(scene, "Rename1"); },
          [](TScene& scene) { ListedPageAsWithoutExclusiveRename(scene, "MakeSecondCopy1"); },
          ListedLinkCopied, [](TScene& scene) { ListedPageDeleted(scene, "DelwoBin1"); },
          AddPresetMouseOverButton}},
        {"site/FileOpening.cpp TFilePane::ShowFileInBrowser", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             TestHooks::UseFakeBrowser("Shown");
             auto form = MakeMainWindow();
             scene.Plant("Pic.gif", "GIF89a");
             ShowInPane(*form, scene.Site, {"Pic.gif"});
             scene.Act([&] { Click(*form, "ViewasBackground1"); });
         }},
        // ---- Glossary and templates ----
        {"tags/HTMLGlossary.cpp TGlossaryForm::SaveNewPhrase", UserFile, "glossary.ini", AllStates,
         SaveNewPhrase},
        {"tags/HTMLGlossary.cpp TGlossaryForm::RewritePhraseFile", UserFile, "phrase.glos",
         AllStates, SaveChangedPhrase},
        {"platform/IniFiles.cpp TIniFile::Save",
         UserFile,
         "glossary.ini",
         AllStates,
         SaveNewPhrase,
         {},
         {DeletePhrase}},
        {"editor/Templates.cpp TTemplates::MoveGlossary",
         UserFile,
         "phrase.glos",
         {nullptr, NothingRead, nullptr},
         ChooseTemplateFolderTakingTheGlossary},
        {"editor/Templates.cpp TTemplates::CopyGlossaryFile",
         UserFile,
         "phrase.glos",
         {nullptr, NothingRead, nullptr},
         ChooseTemplateFolderTakingTheGlossary},
        // ---- Printing into a file ----
        {"platform/CommonDialogs.cpp ChoosePrinter",
         UserFile,
         "out.pdf",
         {nullptr, NothingRead, ChosenForPrinting},
         PrintIntoChosenFile},
        {"platform/Printers.cpp UseCurrentPrinter",
         UserFile,
         "out.pdf",
         {nullptr, NothingRead, ChosenForPrinting},
         PrintIntoChosenFile},
        {"platform/Printers.cpp DropPrintFile",
         UserFile,
         "out.pdf",
         {nullptr, NothingRead, ChosenForPrinting},
         PrintIntoChosenFile},
        {"platform/Printers.cpp EndJob",
         UserFile,
         "out.pdf",
         {nullptr, NothingRead, ChosenForPrinting},
         PrintIntoChosenFile},
        {"platform/Printers.cpp BeginJob",
         UserFile,
         "out.pdf",
         {nullptr, NothingRead, ChosenForPrinting},
         PrintIntoChosenFile},
        // The preview's pages, made in a folder of the program's own and deleted with it.
        {"services/RichPreview.cpp TRichPreviewForm::TRichPreviewForm", OwnFiles, "", OwnOnly,
         PreviewPrinting},
        {"services/RichPreview.cpp TRichPreviewForm::DeletePages", OwnFiles, "", OwnOnly,
         PreviewPrinting},
        // ---- The program's own files ----
        {"platform/RegistryStore.cpp RegistryStore::Save", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             auto form = MakeMainWindow();
             scene.Act([&] { Click(*form, "N5mins1"); });
         }},
        {"platform/RegistryStore.cpp RegistryStore::KeepDamagedFileAside", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             // A settings file damaged by hand, then the program starts.
             scene.Act([] {
                 TestSupport::PlantFile(
                     TestSupport::Sandbox("registry.reg"),
                     "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"Broken\r\n");
                 auto form = MakeMainWindow();
             });
         }},
        {"app/HandOver.cpp WriteHandOverFile", OwnFiles, "", OwnOnly, StartASecondCopyWithAPage},
        // The start looks whether the settings can be saved, with a file of the store's own made
        // and removed beside the settings file.
        {"platform/RegistryStore.cpp SaveObstacle", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             // Settings in a folder of the program's own not made yet: the start makes it.
             const String kept = EnvironmentValue("QUILTMARKER_REGISTRY");
             const String settings =
                 IncludeTrailingPathDelimiter(TestSupport::CurrentSandbox) + "home/settings/";
             setenv("QUILTMARKER_REGISTRY", (settings + "registry.reg").c_str(), 1);
             scene.Act([] { GoOnWhenSettingsCannotBeSaved(); });
             setenv("QUILTMARKER_REGISTRY", kept.c_str(), 1);
         }},
        // A start with no template folder chosen makes the program's own.
        {"editor/Templates.cpp TTemplates::ReadSettings", OwnFiles, "", OwnOnly,
         [](TScene& scene) { scene.Act([] { MakeMainWindow(); }); }},
        {"platform/SingleInstance.cpp OpenLockFile", OwnFiles, "", OwnOnly,
         StartASecondCopyWithAPage},
        {"tags/HTMLMeta.cpp THTMLMetaForm::AddExButtonClick", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             auto form = WindowWithPage(
                 scene.Plant("page.htm", "<HEAD></HEAD><BODY>Big cats and big dogs</BODY>"));
             AnswerForm<THTMLMetaForm>([&](THTMLMetaForm& meta) {
                 meta.KeywordButton->Click();
                 meta.KeyList->SetSelected(0, true);
                 scene.Act([&] { meta.AddExButton->Click(); });
                 meta.CancelButton->Click();
             });
             Named<TQmToolbarButton>(*form, "MetaButton").Click();
         }},
        {"tags/UserDefForm.cpp THTMLEUserDefForm::CommitGlyphFile", OwnFiles, "", OwnOnly,
         [](TScene& scene) { DefineUserButtonGlyph(scene, 4); }},
        {"publish/AppCmdForm.cpp TAppCmdForm::ApplyGlyphChanges", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             SetUpAppButtonGlyph(scene, [](TAppCmdForm& setUp) { setUp.OKButton->Click(); });
         }},
        {"publish/AppCmdForm.cpp TAppCmdForm::DiscardPendingGlyph", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             SetUpAppButtonGlyph(scene, [](TAppCmdForm& setUp) {
                 setUp.DeleteIconButton->Click();
                 setUp.CancelButton->Click();
             });
         }},
        {"publish/AppCmdForm.cpp TAppCmdForm::SaveGlyph", OwnFiles, "", OwnOnly,
         [](TScene& scene) {
             SetUpAppButtonGlyph(scene, [](TAppCmdForm& setUp) { setUp.CancelButton->Click(); });
         }},
        // ---- Publishing several pages, copies and the log ----
        {"publish/PublishLog.cpp AppendToPublishLog",
         OwnFiles,
         "",
         OwnOnly,
         MultiPublishPage,
         {"site/page.htm", "upload/page.htm"}},
        {"publish/MultiPublishRun.cpp StampPublishedFiles", UserFile, "page.htm", AllStates,
         MultiPublishPage},
        {"publish/MultiPublishRun.cpp CopyPublishedFile",
         UserFile,
         "page.htm",
         {nullptr, nullptr, ReplacesItsCopy},
         MultiCopyIntoSite,
         {"upload/page.htm"},
         {PublishWithACopyToSite}},
        // The published copy goes into the folder held since the command began.
        {"publish/Ferrydock95Main.cpp TFerrydock95Form::WritePublishedCopy",
         UserFile,
         "page.htm",
         {nullptr, nullptr, ReplacesItsCopy},
         PublishIntoSite,
         {},
         {MultiPublishIntoSite}},
        // ---- The file pane ----
        {"site/FileOperations.cpp TFilePane::ChangeFilenameCase1Click",
         TakenName,
         "~00HTML~.TMP",
         AllStates,
         [](TScene& scene) {
             auto form = MakeMainWindow();
             scene.Plant("Page.htm", PageText);
             ShowInPane(*form, scene.Site, {"Page.htm"});
             scene.Meanwhile();
             scene.Act([&] { Click(*form, "ChangeFilenameCase1"); });
         },
         {"site/Page.htm", "site/page.htm", "moved/Page.htm", "moved/page.htm"}},
        {"site/FileOperations.cpp TFilePane::NewFolder1Click", UserFile, "made", AllStates,
         [](TScene& scene) {
             AnswerForm<TLocationForm>([](TLocationForm& location) {
                 location.LocEdit->SetText("made");
                 location.SetModalResult(mrOk);
             });
             OnListedPage(scene, [](THTMLEMainForm& form) { Click(form, "NewFolder1"); });
         }},
        {"site/FileOperations.cpp TFilePane::DeleteFolder1Click",
         UserFile,
         "empty",
         {nullptr, nullptr, "a folder holds no bytes that another program could change"},
         [](TScene& scene) {
             auto form = MakeMainWindow();
             fs::create_directory(scene.Site + "empty");
             // An empty folder of the name in the other folder too: only the one listed may go.
             fs::create_directory(scene.Other + "empty");
             ShowInPane(*form, scene.Site, {});
             scene.Meanwhile();
             auto& tree = Named<TQmDirectoryListBox>(*form, "DirectoryListBox1");
             tree.SetItemIndex(tree.Items().IndexOf("empty"));
             // The delete is what the user means: Yes to the question it brings by itself.
             TestHooks::AnswerMessageBox(IDYES);
             scene.Act([&] { Click(*form, "DeleteFolder1"); });
         }},
    };
    return rows;
}

void PrintTo(const TRow& row, std::ostream* os) {
    *os << row.Place;
}

class EveryWriter : public testing::TestWithParam<TRow> {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        PublisherForms::Make();
    }
    void TearDown() override {
        PublisherForms::Free();
        delete GlobalForm;
        GlobalForm = nullptr;
    }
};

String RowName(const testing::TestParamInfo<TRow>& info) {
    String name;
    for (char c : String(info.param.Place))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace

// Each writer, in each state that applies to it, with Enter and with Yes at every question.
TEST_P(EveryWriter, WritesOnlyTheFileMeantAndLosesNoChangeUnasked) {
    const TRow& row = GetParam();
    ASSERT_TRUE(row.Drive) << "no driver";
    std::vector<std::function<void(TScene&)>> ways = {row.Drive};
    ways.insert(ways.end(), row.OtherWays.begin(), row.OtherWays.end());
    // A row none of whose states can apply runs once, with no other program acting.
    const bool stateless =
        row.Whose == OwnFiles || std::all_of(row.NotFor.begin(), row.NotFor.end(),
                                             [](const char* reason) { return reason != nullptr; });
    int run = 0;
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE("way in " + IntToStr(static_cast<int>(way) + 1));
        bool reached = false; // some run wrote, renamed or deleted a file
        // Every row runs with no other program acting too.
        for (TState state : {stLinkAtName, stFolderSwapped, stChangedSinceRead, stNone}) {
            if (state != stNone && (stateless || row.NotFor[state]))
                continue;
            for (TAnswer answer : {anEnter, anYes}) {
                SCOPED_TRACE(String(StateNames[state]) + (answer == anEnter ? ", Enter" : ", Yes"));
                TestHooks::Reset();
                TScene scene(row, state, answer, TestSupport::Sandbox("run" + IntToStr(++run)));
                ways[way](scene);
                CheckScene(scene);
                reached = reached || scene.Reached();
            }
        }
        EXPECT_TRUE(reached) << "no run wrote, renamed or deleted anything: the way in never "
                                "reaches the writer";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryWriter, testing::ValuesIn(Rows()), RowName);

// The table and the sources agree: every place that writes has its row, and every row a place.
TEST(EveryWriterTable, EveryPlaceHasARowAndEveryRowAPlace) {
    const std::set<String> found = WriterPlaces::FoundPlaces();
    std::set<String> listed;
    for (const TRow& row : Rows()) {
        EXPECT_TRUE(listed.insert(row.Place).second) << "two rows for " << row.Place;
        EXPECT_TRUE(found.count(row.Place)) << "a row whose place is gone: " << row.Place;
    }
    for (const String& place : found)
        EXPECT_TRUE(listed.count(place)) << "a place that writes without a row: " << place;
}

// The finder sees each kind of writer, in a function of a class or a free one, and nothing in
// comments or strings.
TEST(EveryWriterTable, TheFinderTellsWritersFromOtherCode) {
    const String source = R"source(
namespace {
// DeleteProgramFile(x) in a comment
void Quiet() { auto text = "WriteProgramFile(a, b)"; }
}
class TThing : public TBase {
    void Inline() { std::ofstream out(name); }
};
TFileVersion TThing::Save(int a) const {
    if (a) {
        auto later = [&] { RewriteFile(file, bytes, wpNone); };
    }
    return {};
}
void Remover() { std::remove(list.begin(), list.end(), 1); }
void Unlinker() { ::unlink(name.c_str()); }
)source";
    EXPECT_EQ(WriterPlaces::WritingFunctions(source),
              (std::set<String>{"TThing::Inline", "TThing::Save", "Unlinker"}));
}

// Each way there is to write, make, remove, rename, link or copy a file or folder, or to change
// its times, mode, owner or attributes, is a writer to the finder however it is called; a
// method or algorithm that only shares a short name is not.
TEST(EveryWriterTable, TheFinderKnowsEveryWayToWrite) {
    const char* const writes[] = {
        "WriteProgramFile(name, bytes);",
        "DeleteProgramFile(name);",
        "RenameProgramFile(a, b);",
        "CopyProgramFile(a, b, true);",
        "lines.SaveToProgramFile(name);",
        "ForceProgramFolders(dir);",
        "CreateProgramFolder(dir);",
        "RemoveProgramFolder(dir);",
        "FileSetTimes(name, 1, 1);",
        "GetTempFileName(dir, \"x\");",
        "RewriteFile(file, bytes, wpNone);",
        "MakeFoldersIn(folder, path);",
        "std::ofstream out(name);",
        "std::fstream out(name);",
        "std::ifstream in(name, std::ios::in | std::ios::app);",
        "std::basic_fstream<char> out(name, std::ios_base::out);",
        "FILE* f = fopen(name, \"a\");",
        "int h = creat(name, 0600);",
        "int h = mkstemp(buffer);",
        "int h = ::open(name, O_RDWR);",
        "int h = open(name, O_WRONLY | O_APPEND);",
        "int h = openat(dir, name, O_TMPFILE | O_RDWR, 0600);",
        "TFileStream stream(name, fmOpenReadWrite);",
        "::write(h, data, size);",
        "pwrite(h, data, size, 0);",
        "ftruncate(h, 0);",
        "::mkdir(name, 0777);",
        "mkdir(name, 0777);",
        "mkdirat(dir, name, 0777);",
        "::rmdir(name);",
        "rmdir(name);",
        "::unlink(name);",
        "unlinkat(dir, name, 0);",
        "::rename(a, b);",
        "renameat(dir, a, dir, b);",
        "renameat2(dir, a, dir, b, RENAME_NOREPLACE);",
        "::link(a, b);",
        "linkat(dir, a, dir, b, 0);",
        "::symlink(a, b);",
        "symlinkat(a, dir, b);",
        "utimensat(AT_FDCWD, name, times, 0);",
        "futimens(h, times);",
        "utimes(name, times);",
        "chmod(name, 0600);",
        "::fchmod(h, 0600);",
        "fchmodat(dir, name, 0600, 0);",
        "lchown(name, 0, 0);",
        "fsetxattr(h, \"user.a\", data, 1, 0);",
        "removexattr(name, \"user.a\");",
        "copy_file_range(a, nullptr, b, nullptr, 1, 0);",
        "fs::create_directory(dir);",
        "fs::create_directories(dir);",
        "std::filesystem::create_hard_link(a, b);",
        "fs::create_symlink(a, b);",
        "fs::permissions(name, fs::perms::owner_all);",
        "fs::last_write_time(name, time);",
        "fs::resize_file(name, 0);",
        "fs::remove_all(dir);",
        "std::filesystem::rename(a, b);",
        "QSaveFile file(name);",
        "QTemporaryFile file;",
        "file.open(QIODevice::ReadWrite);",
        "file.open(QIODevice::Append);",
        "QFile::setPermissions(name, mode);",
        "QFile::link(a, b);",
        "QDir().mkpath(dir);",
        "folder.mkdir(name);",
        "folder.removeRecursively();",
        "file.setFileTime(time, QFileDevice::FileModificationTime);",
        "printer.setOutputFileName(name);",
    };
    for (const char* write : writes) {
        SCOPED_TRACE(write);
        EXPECT_EQ(WriterPlaces::WritingFunctions("void Writer() { " + String(write) + " }\n"),
                  std::set<String>{"Writer"});
    }
    const char* const others[] = {
        "std::remove(list.begin(), list.end(), 1);",
        "items.remove(item);",
        "stream.write(data, size);",
        "write(text);",
        "std::ifstream in(name);",
        "int h = ::open(name, O_RDONLY);",
        "file.open(QIODevice::ReadOnly);",
        "const String folder = ProgramFolder();",
    };
    for (const char* other : others) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(
            WriterPlaces::WritingFunctions("void Reader() { " + String(other) + " }\n").empty());
    }
}

// A writer whose braces are not the first after its head is found all the same: a lambda kept
// outside any function (the place is the variable that holds it) and a constructor's body after
// a member initialised with braces. A function after either is a place of its own, an operator
// is named by its symbol, and an enumerator that bears a writer's name writes nothing.
TEST(EveryWriterTable, TheFinderSeesWritersBeyondTheFirstBraces) {
    struct TCase {
        const char* What;
        String Source;
        std::set<String> Places;
    };
    const std::vector<TCase> cases = {
        {"a lambda at namespace scope",
         R"source(
#include "platform/FileUtils.h"

namespace {
const auto Remove = [](const String& name) { DeleteProgramFile(name); };
const char* const Names[] = {"DeleteProgramFile"};
}
void Quiet() {}
)source",
         {"Remove"}},
        {"a table of lambdas in a class",
         R"source(
struct TCommands {
    static inline const std::vector<std::function<void()>> All = {
        [] {},
        [] { WriteProgramFile(name, bytes); },
    };
    int FCount{0};
};
)source",
         {"TCommands::All"}},
        {"a constructor's body after a braced member",
         R"source(
TThing::TThing(const String& name) : FName{name} {
    if (!name.empty()) {
        WriteProgramFile(FName, "");
    }
}
void Quiet() {}
)source",
         {"TThing::TThing"}},
        {"members braced and not, a lambda among them",
         R"source(
TThing::TThing(int a) : TBase<int>{a}, FA(a), FB{[] { return 1; }()}, FC(Make([] {}, a)) {
    ::unlink("x");
}
)source",
         {"TThing::TThing"}},
        {"a braced member and nothing written, then a writer",
         R"source(
class TThing {
    TThing() : FName{"WriteProgramFile"} {}
    void Keep() { RenameProgramFile(a, b); }
};
)source",
         {"TThing::Keep"}},
        {"operators, by their symbols",
         R"source(
TThing& TThing::operator=(const TThing& other) { ::unlink(""); return *this; }
bool TThing::operator<(const TThing& other) const { return ::remove("") == 0; }
void TThing::operator()() { CopyProgramFile(a, b, true); }
)source",
         {"TThing::operator=", "TThing::operator<", "TThing::operator()"}},
        {"an enum of open modes", "enum : int { fmCreate = 1, fmOpenWrite = 2 };\n", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(WriterPlaces::WritingFunctions(c.Source), c.Places);
    }
}
