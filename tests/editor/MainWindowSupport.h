#pragma once
// What the main window's tests share: settings written before the window is made, the window
// itself, pages put in use without the document commands, and the files the file dialogs choose.

#include "FeatureWindow.h"
#include "TestSupport.h"
#include "app/MainFormFeatures.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/Templates.h"

#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/TestHooks.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <variant>
#include <vector>

namespace MainWindowSupport {

// A registry value as a test stores it: an integer or a string.
struct TStoredValue {
    String Name;
    std::variant<int, String> Value;
};

inline void Store(const String& key, std::initializer_list<TStoredValue> values) {
    TRegistry reg;
    if (!reg.OpenKey(key, true))
        throw std::runtime_error("cannot open " + key);
    for (const TStoredValue& value : values) {
        if (const int* number = std::get_if<int>(&value.Value))
            reg.WriteInteger(value.Name, *number);
        else
            reg.WriteString(value.Name, std::get<String>(value.Value));
    }
}

inline std::unique_ptr<THTMLEMainForm> MakeMainWindow() {
    THTMLEMainForm::SetFeatureMaker(MakeMainFormFeatures);
    return std::make_unique<THTMLEMainForm>(nullptr);
}

// The window with its features made in the order given.
inline std::unique_ptr<THTMLEMainForm>
MakeMainWindowInOrder(const std::vector<TMainFormFeatureMaker>& makers) {
    return MakeWindowWith({makers.begin(), makers.end()});
}

// Orders to make the features in, each named: the program's own first, then reversed, then
// shuffled with fixed seeds. The window must come out the same in every one.
struct TMakingOrder {
    String Name;
    std::vector<TMainFormFeatureMaker> Makers;
};

inline std::vector<TMakingOrder> MakingOrders() {
    const std::vector<TMainFormFeatureMaker>& program = MainFormFeatureMakers();
    std::vector<TMakingOrder> orders = {{"the program's order", program},
                                        {"reversed", {program.rbegin(), program.rend()}}};
    for (unsigned seed : {1u, 2u, 3u}) {
        std::vector<TMainFormFeatureMaker> shuffled = program;
        std::mt19937 random(seed);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        orders.push_back({"shuffled with seed " + IntToStr(seed), shuffled});
    }
    return orders;
}

// The window as the start-up makes it: the application's main form, whose menu is the one that
// a key could wrongly reach from another window. Freeing it makes it no form's main form again.
inline std::unique_ptr<THTMLEMainForm> MakeApplicationMainWindow() {
    if (Application->MainForm())
        throw std::runtime_error("a main form is left from an earlier test");
    THTMLEMainForm::SetFeatureMaker(MakeMainFormFeatures);
    return std::unique_ptr<THTMLEMainForm>(Application->CreateForm<THTMLEMainForm>());
}

// The template folder as an earlier run left it set, taken up by the window.
inline void UseTemplateFolder(THTMLEMainForm& form, const String& folder) {
    Store(ProductKey, {{"TemplateFolder", folder}});
    form.Templates->ReadSettings();
}

// Puts a document on the page as opening would leave it, and makes the page active.
inline void UsePage(THTMLEMainForm& form, int page, const String& fileName, const String& text,
                    bool modified = false) {
    TRichEdit* editor = form.Memos[page];
    editor->SetText(text);
    editor->SetModified(modified);
    form.FileNames[page] = fileName;
    form.TabSheets[page]->SetCaption(ExtractFileName(fileName));
    form.TabSheets[page]->SetTabVisible(true);
    form.PageControl1->SetActivePage(form.TabSheets[page]);
    form.PageControl1->SetVisible(true);
}

// The file list read again, then the named files selected, the last of them current.
inline void SelectListedFiles(THTMLEMainForm& form, std::initializer_list<String> names) {
    TFileListBox* list = form.WorkingFileList();
    list->Update();
    for (int i = 0; i < list->Items().Count(); ++i)
        for (const String& name : names)
            if (list->Items()[i] == name) {
                list->SetSelected(i, true);
                list->SetItemIndex(i);
            }
}

// The next file dialog chooses these files, as a user selects several in the Open dialog.
inline void AnswerFiles(std::vector<String> files) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Files = std::move(files);
    TestHooks::AnswerDialog(answer);
}

// The next file dialog chooses the file name, with the file kind at filterIndex when given.
inline void AnswerName(const String& name, int filterIndex = 0) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.FileName = name;
    answer.FilterIndex = filterIndex;
    TestHooks::AnswerDialog(answer);
}

// A fresh folder in the test's sandbox, with its trailing delimiter.
inline String Folder(const String& name) {
    String folder = TestSupport::Sandbox(name);
    std::filesystem::create_directories(folder);
    return IncludeTrailingPathDelimiter(folder);
}

// Notes, at each change of the page's text, whether the page was taking input then.
inline void RecordEnabledAtChange(TRichEdit& editor, std::vector<bool>& enabled) {
    editor.OnChange = [&editor, &enabled, change = editor.OnChange](TObject* sender) {
        enabled.push_back(editor.Enabled());
        if (change)
            change(sender);
    };
}

inline String PanelText(const THTMLEMainForm& form, int panel) {
    return form.StatusBar1->Panels().Items(panel)->Text();
}

} // namespace MainWindowSupport
