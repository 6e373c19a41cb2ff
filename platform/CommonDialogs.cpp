#include "platform/CommonDialogs.h"
#include "platform/DialogHelp.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Peer.h"
#include "platform/PrinterDevice.h"
#include "platform/TestHooks.h"
#include "platform/WriteGateCopies.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

QWidget* DialogOwner() {
    TForm* form = Screen ? Screen->ActiveForm() : nullptr;
    return form ? form->Peer().Widget() : nullptr;
}

// The queued answer of a font, colour or page dialog: its Fill sets what was chosen. The prompt
// records chosen, what the dialog shows chosen as it opens; run runs the dialog as the user sees
// it, for an answer that presses F1 in it.
bool TakeChoice(const String& kind, const String& title, TCommonDialog& dialog,
                const std::function<bool()>& run, const String& chosen = "") {
    TestHooks::TDialogAnswer answer;
    if (!TestHooks::TakeDialogAnswer(kind, title, answer, chosen,
                                     [&run] { PressHelpKeyIn([&run] { run(); }); }) ||
        !answer.Accepted)
        return false;
    if (answer.Fill)
        answer.Fill(&dialog);
    return true;
}

// The queued answer of a print or printer-setup dialog. The prompt's text lists the offered
// printers, one a line; a file name chooses the PDF file printer, writing there. run runs the
// dialog as the user sees it, for an answer that presses F1 in it.
bool TakePrinterChoice(const String& kind, const String& title, TCommonDialog& dialog,
                       const std::function<bool(const TestHooks::TDialogAnswer*)>& run) {
    String offered;
    for (const String& name : OfferedPrinters())
        offered += (offered.empty() ? "" : "\n") + name;
    TestHooks::TDialogAnswer answer;
    if (!TestHooks::TakeDialogAnswer(kind, title, answer, offered,
                                     [&run] { PressHelpKeyIn([&run] { run(nullptr); }); }) ||
        !answer.Accepted)
        return false;
    if (!answer.Typed.empty() || answer.Browse)
        return run(&answer);
    if (!answer.FileName.empty())
        Printer().SetOutputFileName(answer.FileName);
    if (answer.Fill)
        answer.Fill(&dialog);
    return true;
}

// A description that already names its masks ("Web Images (*.gif;*.jpg)") loses them, so that
// the dialog, which lists the masks after every description, does not show them twice.
String DescriptionWithoutMasks(const String& description) {
    const size_t open = description.rfind(" (");
    const bool namesMasks = open != String::npos && description.back() == ')' &&
                            description.find('*', open) != String::npos;
    return namesMasks ? description.substr(0, open) : description;
}

} // namespace

void TCommonDialog::ShowHelp() const {
    ShowDialogHelp(FHelpContext, Owner());
}

std::vector<String> TOpenDialog::ShownFilters() const {
    std::vector<String> parts;
    for (size_t start = 0; start <= FFilter.size();) {
        const size_t bar = std::min(FFilter.find('|', start), FFilter.size());
        parts.push_back(FFilter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<String> filters;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        String masks = StringReplace(parts[i + 1], ";", " ", rfReplaceAll);
        masks = StringReplace(masks, "*.*", "*", rfReplaceAll);
        filters.push_back(DescriptionWithoutMasks(parts[i]) + " (" + masks + ")");
    }
    return filters;
}

namespace {

QStringList NameFilters(const std::vector<String>& shown) {
    QStringList filters;
    for (const String& filter : shown)
        filters << DisplayText(filter);
    return filters;
}

} // namespace

// ---- TOpenDialog

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

String TOpenDialog::ShownTitle() const {
    return FTitle.empty() ? DefaultTitle() : FTitle;
}

String TOpenDialog::StartFolder() const {
    return FInitialDir.empty() ? GetCurrentDir() : FInitialDir;
}

namespace {

// A name typed into a file dialog, as the toolkit's own dialog reads it: a name from the root
// stands as it is, a leading "~/" (or "~" alone) is the home folder, and any other name lies in
// the folder shown.
String TypedInFolder(const String& folder, const String& name) {
    if (!name.empty() && name[0] == PathDelim)
        return name;
    if (name == "~" || name.starts_with(String("~") + PathDelim))
        return IncludeTrailingPathDelimiter(HomeFolder()) +
               name.substr(std::min<size_t>(2, name.size()));
    return IncludeTrailingPathDelimiter(folder) + name;
}

} // namespace

// A name without an extension gets the default extension.
String TOpenDialog::CompleteName(const String& name) const {
    String full = TypedInFolder(StartFolder(), name);
    if (!FDefaultExt.empty() && ExtractFileExt(full).empty())
        full += "." + FDefaultExt;
    return full;
}

bool TOpenDialog::Acceptable(const std::vector<String>& files) const {
    for (const String& file : files) {
        if (TakesOneName() && ExtractFileName(file).empty()) {
            MessageBox(nullptr, file + "\r\nThis is not a file name.\r\nPlease give a file name.",
                       ShownTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
        if (FOptions.Contains(ofFileMustExist) && !FileExists(file)) {
            MessageBox(nullptr,
                       file + "\r\nFile not found.\r\nPlease verify the correct file name was "
                              "given.",
                       ShownTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
        // A file to be written needs its folder: a name with "/" in it names one.
        if ((FOptions.Contains(ofPathMustExist) || Saving()) &&
            !DirectoryExists(ExtractFileDir(file))) {
            MessageBox(nullptr,
                       file + "\r\nPath does not exist.\r\nPlease verify the correct path was "
                              "given.",
                       ShownTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
        // Enter keeps the file that is there. A link there is named with where it leads: the file
        // written is the one it leads to, even one that does not exist yet.
        const String linkNote = Saving() ? ChosenLinkNote(file) : String();
        if (Saving() && FOptions.Contains(ofOverwritePrompt) &&
            (FileExists(file) || !linkNote.empty()) &&
            MessageBox(nullptr,
                       file + " already exists.\r\n" + linkNote +
                           (FReplaceNote ? FReplaceNote(file) : "") + "Do you want to replace it?",
                       ShownTitle(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    return true;
}

void TOpenDialog::Accept(const std::vector<String>& files) {
    FFiles->Clear();
    for (const String& file : files)
        FFiles->Add(file);
    FFileName = files.front();
    if (!FOptions.Contains(ofNoChangeDir))
        SetCurrentDir(ExtractFileDir(FFileName));
}

bool TOpenDialog::Execute() {
    TModalScope modal;
    return TestHooks::Active() ? ExecuteHooked() : ExecuteShown();
}

bool TOpenDialog::ExecuteHooked() {
    while (true) {
        TestHooks::TDialogAnswer answer;
        if (!TestHooks::TakeDialogAnswer(Kind(), ShownTitle(), answer, "",
                                         [this] { PressHelpKeyIn([this] { ExecuteShown(); }); }) ||
            !answer.Accepted)
            return false;
        std::vector<String> files;
        if (!answer.Typed.empty()) {
            files = ChooseInDialog(answer.Typed);
            if (files.empty())
                return false;
        } else {
            for (const String& file :
                 answer.Files.empty() ? std::vector<String>{answer.FileName} : answer.Files)
                files.push_back(CompleteName(file));
        }
        if (answer.FilterIndex > 0)
            FFilterIndex = answer.FilterIndex;
        if (Acceptable(files)) {
            Accept(files);
            return true;
        }
    }
}

namespace {

// Qt's own file list starts with its size, type and date columns too narrow for what they show:
// the dialog opens wider, each of those columns takes the width of its contents and the names
// take the rest. A desktop's native dialog has no such list and keeps its own layout.
void ShowWholeColumns(QFileDialog& dialog) {
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace

namespace {

// What the user typed into the dialog's file-name field, exactly: the dialog's own reading takes
// text in double quotes for a list of names ("a" "b"), so that a name holding quotes would
// become other names. Empty when nothing was typed there.
String TypedName(const QFileDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const String typed = field ? FileSystemName(field->text()) : String();
    return typed.empty() ? typed
                         : TypedInFolder(FileSystemName(dialog.directory().absolutePath()), typed);
}

// The test's user types into the file-name field and presses the dialog's Open or Save button;
// a dialog that stays open then (a folder typed, which it opens) is cancelled.
void TypeAndAccept(QFileDialog& dialog, const String& typed) {
    QTimer::singleShot(0, &dialog, [&dialog, typed] {
        // In the field, as typing leaves it: the list's choice no longer writes over it.
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            dialog.activateWindow();
            QCoreApplication::processEvents();
            field->setFocus(Qt::OtherFocusReason);
            field->setText(ShownFileName(typed));
        }
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->click();
        if (dialog.isVisible())
            dialog.reject();
    });
}

} // namespace

std::vector<String> TOpenDialog::ChooseInDialog(const String& typed) {
    QFileDialog dialog(DialogOwner(), DisplayText(ShownTitle()), ShownFileName(StartFolder()));
    // Not Qt's own widgets on a desktop's dialog: the file-name field must be the one read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name of one file is checked here, as it was typed, not as the dialog would split it.
    dialog.setFileMode(TakesOneName() ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = NameFilters(ShownFilters());
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FFilterIndex >= 1 && FFilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FFilterIndex - 1]);
    }
    ShowWholeColumns(dialog);
    if (!FFileName.empty())
        dialog.selectFile(ShownFileName(ExtractFileName(FFileName)));
    if (!typed.empty())
        TypeAndAccept(dialog, typed);
    if (ExecWithHelp(dialog, [this] { ShowHelp(); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty())
        return {};
    if (qsizetype chosen = filters.indexOf(dialog.selectedNameFilter()); chosen >= 0)
        FFilterIndex = static_cast<int>(chosen) + 1;
    std::vector<String> files;
    const String name = TakesOneName() ? TypedName(dialog) : String();
    if (!name.empty())
        files.push_back(CompleteName(name));
    else
        for (const QString& file : dialog.selectedFiles())
            files.push_back(CompleteName(FileSystemName(file)));
    return files;
}

bool TOpenDialog::ExecuteShown() {
    while (true) {
        const std::vector<String> files = ChooseInDialog();
        if (files.empty())
            return false;
        if (Acceptable(files)) {
            Accept(files);
            return true;
        }
    }
}

// ---- TFontDialog

namespace {

// A font the dialog chose, kept under the program's own name when it is the family that name
// stands for on this machine, so that OK without a change leaves the font as it was.
void TakeQFont(const QFont& font, TFont& target) {
    if (font.family() != NearestFontFamily(target.Name()))
        target.SetName(TextFromDisplay(font.family()));
    if (font.pointSize() > 0)
        target.SetSize(font.pointSize());
    TFontStyles style;
    if (font.bold())
        style << fsBold;
    if (font.italic())
        style << fsItalic;
    if (font.underline())
        style << fsUnderline;
    if (font.strikeOut())
        style << fsStrikeOut;
    target.SetStyle(style);
}

// The style of the font's family, among those the machine has, that is as bold and as italic
// (or oblique) as the font: the one Qt draws the font in, when several are. The dialog left to
// itself looks for a style named "Normal", which many families lack, and then takes the first
// of its list, which may be "Oblique". Empty when the family has no such style.
QString MatchingStyle(const QFont& font) {
    const QString family = font.family();
    const QString drawn = QFontInfo(font).styleName();
    const int anySize = 12; // a style's weight and slant do not depend on the size
    QString first;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, anySize);
        if (candidate.bold() != font.bold() || candidate.italic() != font.italic())
            continue;
        if (style == drawn)
            return style;
        if (first.isEmpty())
            first = style;
    }
    return first;
}

void StartOn(QFontDialog& dialog, const TFont& font) {
    QFont start = ToQFont(font);
    const QString style = MatchingStyle(start);
    if (!style.isEmpty())
        start.setStyleName(style);
    dialog.setCurrentFont(start);
}

// Qt's own dialog, the only one that can take it, with an Apply button that runs apply.
void OfferApply(QFontDialog& dialog, const std::function<void()>& apply) {
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        QObject::connect(buttons->addButton(QDialogButtonBox::Apply), &QPushButton::clicked, apply);
}

// "family, style" as the dialog shows them chosen.
String ChosenFont(const QFontDialog& dialog) {
    const QFont chosen = dialog.currentFont();
    return TextFromDisplay(chosen.family() + ", " + QFontDatabase::styleString(chosen));
}

} // namespace

bool TFontDialog::Execute() {
    TModalScope modal;
    QFontDialog dialog(DialogOwner());
    dialog.setWindowTitle("Font");
    StartOn(dialog, FFont);
    if (OnApply)
        OfferApply(dialog, [this, &dialog] {
            TakeQFont(dialog.currentFont(), FFont);
            Apply();
        });
    auto run = [this, &dialog] {
        if (ExecWithHelp(dialog, [this] { ShowHelp(); }) != QDialog::Accepted)
            return false;
        TakeQFont(dialog.selectedFont(), FFont);
        return true;
    };
    if (TestHooks::Active())
        return TakeChoice("FontDialog", "Font", *this, run, ChosenFont(dialog));
    return run();
}

void TFontDialog::Apply() {
    if (OnApply)
        OnApply(this, nullptr);
}

// ---- TColorDialog

bool TColorDialog::Execute() {
    TModalScope modal;
    auto run = [this] {
        QColorDialog dialog(ToQColor(FColor), DialogOwner());
        dialog.setWindowTitle("Color");
        if (ExecWithHelp(dialog, [this] { ShowHelp(); }) != QDialog::Accepted)
            return false;
        FColor = FromQColor(dialog.selectedColor());
        return true;
    };
    return TestHooks::Active() ? TakeChoice("ColorDialog", "Color", *this, run) : run();
}

// ---- Printing dialogs

namespace {

// A printer object on the current printer, for a dialog to start from.
void SelectCurrentPrinter(QPrinter& printer) {
    if (!Printer().PrinterName().empty())
        printer.setPrinterName(DisplayText(Printer().PrinterName()));
}

// Print to file starts with the file the program offers, not the dialog's own "print.pdf" in the
// home folder. The field is the dialog's own, found by its name; it keeps its text while the
// user switches printers.
void ShowOfferedPrintFile(QPrintDialog& dialog, const String& fileName) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (field && !fileName.empty())
        field->setText(DisplayText(fileName));
}

// Qt's dialog reads the name its "..." button's file box is given as a list of names where the
// name holds double quotes, and checks an output file by making it and deleting it again,
// through any link at the name. Here the output file is chosen in the program's own dialog,
// which takes a name as it was typed, and checked as printing will check it, before anything is
// made; Qt's own checks still serve every other printer.
void CheckOutputFileAsPrintingDoes(QPrintDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!field || !buttons)
        return;
    if (auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"))) {
        QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, &dialog, [field] {
            const String chosen = AskPrintFileName(FileSystemName(field->text()));
            if (!chosen.empty())
                field->setText(ShownFileName(chosen));
        });
    }
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field] {
        if (!field->isEnabled()) {
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
            return;
        }
        const String chosen = FileSystemName(field->text());
        if (String error = chosen.empty() ? String() : PrintFileError(chosen); !error.empty())
            MessageBox(nullptr, error, Application->Title(), MB_OK | MB_ICONERROR);
        else
            dialog.accept();
    });
}

// The test's user at the shown dialog: presses the output file's "..." button when the answer
// says so (the file dialog takes the next answer), types into the output-file field what the
// answer gives, and presses OK; a dialog that stays open then is cancelled.
void ChooseOutputFileAndAccept(QPrintDialog& dialog, const TestHooks::TDialogAnswer& answer) {
    QTimer::singleShot(0, &dialog, [&dialog, answer] {
        if (auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            browse && answer.Browse)
            browse->click();
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            field && !answer.Typed.empty())
            field->setText(ShownFileName(answer.Typed));
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Ok)->click();
        if (dialog.isVisible())
            dialog.reject();
    });
}

// A machine without a print server, or without a printer driver for PDF files, still prints to
// one: the dialog's own file printer is a printer to choose like any other, and keeps its file
// until another printer is chosen; the dialog opens on it while it does.
bool ChoosePrinter(const TPrinterChoiceDialog& owner, const QString& title,
                   QAbstractPrintDialog::PrintDialogOptions options, TPrintDialog* range,
                   const TestHooks::TDialogAnswer* user) {
    QPrinter printer;
    SelectCurrentPrinter(printer);
    if (!Printer().OutputFileName().empty())
        printer.setOutputFileName(DisplayText(Printer().OutputFileName()));
    QPrintDialog dialog(&printer, DialogOwner());
    dialog.setWindowTitle(title);
    dialog.setOptions(options | QAbstractPrintDialog::PrintToFile);
    ShowOfferedPrintFile(dialog, owner.OfferedFileName());
    CheckOutputFileAsPrintingDoes(dialog);
    if (range) {
        dialog.setMinMax(range->MinPage, range->MaxPage);
        dialog.setFromTo(range->FromPage, range->ToPage);
    }
    if (user)
        ChooseOutputFileAndAccept(dialog, *user);
    if (ExecWithHelp(dialog, [&owner] { owner.ShowHelp(); }) != QDialog::Accepted)
        return false;
    if (range) {
        range->PrintRange =
            dialog.printRange() == QAbstractPrintDialog::PageRange ? prPageNums : prAllPages;
        range->FromPage = dialog.fromPage();
        range->ToPage = dialog.toPage();
    }
    Printer().SetPrinterName(TextFromDisplay(printer.printerName()));
    Printer().SetOutputFileName(TextFromDisplay(printer.outputFileName()));
    return true;
}

} // namespace

bool TPrintDialog::Execute() {
    TModalScope modal;
    OfferPrintFile();
    QAbstractPrintDialog::PrintDialogOptions options;
    if (FOptions.Contains(poPageNums))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (FOptions.Contains(poSelection))
        options |= QAbstractPrintDialog::PrintSelection;
    auto run = [this, options](const TestHooks::TDialogAnswer* user) {
        return ChoosePrinter(*this, "Print", options, this, user);
    };
    return TestHooks::Active() ? TakePrinterChoice("PrintDialog", "Print", *this, run)
                               : run(nullptr);
}

bool TPrinterSetupDialog::Execute() {
    TModalScope modal;
    OfferPrintFile();
    auto run = [this](const TestHooks::TDialogAnswer* user) {
        return ChoosePrinter(*this, "Print Setup", {}, nullptr, user);
    };
    return TestHooks::Active() ? TakePrinterChoice("PrinterSetupDialog", "Print Setup", *this, run)
                               : run(nullptr);
}

bool TPageSetupDialog::Execute() {
    TModalScope modal;
    return TestHooks::Active() ? TakeChoice("PageSetupDialog", "Page Setup", *this,
                                            [this] { return ExecuteShown(); })
                               : ExecuteShown();
}

bool TPageSetupDialog::ExecuteShown() {
    QPrinter printer;
    SelectCurrentPrinter(printer);
    QPageSize::PageSizeId paper = PaperId(FPaperName);
    if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(FOrientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    QPageLayout::Unit unit = FInches ? QPageLayout::Inch : QPageLayout::Millimeter;
    double scale = FInches ? 1000.0 : 100.0;
    printer.setPageMargins(QMarginsF(FMargins.Left / scale, FMargins.Top / scale,
                                     FMargins.Right / scale, FMargins.Bottom / scale),
                           unit);
    QPageSetupDialog dialog(&printer, DialogOwner());
    if (ExecWithHelp(dialog, [this] { ShowHelp(); }) != QDialog::Accepted)
        return false;
    QMarginsF chosen = printer.pageLayout().margins(unit);
    FOrientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    FPaperName = TextFromDisplay(printer.pageLayout().pageSize().name());
    Printer().SetPrinterName(TextFromDisplay(printer.printerName()));
    auto scaled = [scale](double value) { return static_cast<int>(std::lround(value * scale)); };
    FMargins = Rect(scaled(chosen.left()), scaled(chosen.top()), scaled(chosen.right()),
                    scaled(chosen.bottom()));
    return true;
}
