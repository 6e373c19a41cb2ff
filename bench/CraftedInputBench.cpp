// Every scanner that reads a page, on pages crafted to find a scan that reads the page again for
// each tag: many "<" without ">", deep nesting, one huge attribute, unclosed quotes and a long run
// of "{{", one date code as long as the page, rows and cells that no end tag closes, scripts with
// a "<" and a blank after it on every line, blanks in entities after a "<" left open, and one
// start tag repeated over the whole page; and replace codes that name codes, which must cost what
// the page costs. Each must stay within a second on a megabyte (Check Tags in its window too, the
// report shown), and colouring within half a second; QM_CRAFTED_KB sets another size. Extend
// selection and Select Tag from the page's last end tag have pages of their own: one element nested
// as deep as the page allows, and one element repeated.

#include "BenchMainWindow.h"
#include "editor/ElementNavigation.h"
#include "editor/TagColouring.h"
#include "generators/HTMLTextToTable.h"
#include "generators/TableHTML.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "publish/PublishSteps.h"
#include "site/TagCheckForm.h"
#include "site/TagChecker.h"
#include "tags/HTMLGlobal.h"
#include "tags/MetaTags.h"

#include "BenchMain.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace {

size_t CraftedSize() {
    const char* kilobytes = std::getenv("QM_CRAFTED_KB");
    return static_cast<size_t>(kilobytes ? std::atol(kilobytes) : 1024) * 1024;
}

struct TCraftedInput {
    const char* Name;
    String Head;
    String Section;
    String Tail;
};

const TCraftedInput CraftedInputs[] = {
    {"open_angles", "<html><body>text ", "<", ""},
    {"deep_nesting", "<html><body>", "<div><table><tr><td><b>{{", "</td></tr></table>"},
    {"huge_attribute", "<html><body><p title=\"", "x{{d}} ", "\">text</p></body></html>"},
    {"unclosed_quotes", "<html><body>", "<a href=\"x>{{y</a> ", "</body></html>"},
    {"braces", "<html><body>", "{{", "}}</body></html>"},
    {"long_date_code", "<html><body>{{", "dddd, d mmmm yyyy 'at' hh:nn am/pm h ",
     "}}</body></html>"},
    {"unclosed_rows", "<html><body>", "<tr><td>x<td>y", "</body></html>"},
    {"script_loops", "<html><body><script>", "for (i = 0; i < n; i++) { s += a[i]; }\r\n",
     "</script></body></html>"},
    {"script_comparisons", "<html><body><script>", "if(a<b)c(); ", "</script></body></html>"},
    {"entity_blanks", "<html><body><p", "& ; ", "</body></html>"},
    {"angles", "", "<", ""},
    {"bold_tags", "", "<B>", ""},
    {"table_tags", "", "<table>", ""},
    {"style_tags", "", "<STYLE>", ""},
};
constexpr int CraftedCount = static_cast<int>(std::size(CraftedInputs));

const String& CraftedPage(int kind) {
    static std::vector<String> pages;
    if (pages.empty())
        for (const TCraftedInput& input : CraftedInputs)
            pages.push_back(RepeatedPage(input.Head, input.Section, input.Tail, CraftedSize()));
    return pages[static_cast<size_t>(kind)];
}

// The table reader reads only a selection that starts with a table: the page's body, put in
// the first cell of a table's first row.
const String& CraftedTable(int kind) {
    static std::vector<String> tables;
    if (tables.empty())
        for (int each = 0; each < CraftedCount; ++each)
            tables.push_back("<table><tr><td>" +
                             CraftedPage(each).substr(String("<html><body>").size()));
    return tables[static_cast<size_t>(kind)];
}

void Measure(benchmark::State& state, const std::function<void(const String&)>& scan,
             const String& (*craft)(int) = CraftedPage) {
    const int kind = static_cast<int>(state.range(0));
    const String& page = craft(kind);
    state.SetLabel(CraftedInputs[kind].Name);
    for (auto _ : state)
        scan(page);
}

void CountMetaKeywords(benchmark::State& state) {
    Measure(state, [](const String& page) {
        benchmark::DoNotOptimize(CountKeywords(page, {"the", "and"}));
    });
}

void ReadMetaTags(benchmark::State& state) {
    Measure(state, [](const String& page) {
        TMetaFields fields;
        const String rest = TakeMetaTags(page, fields);
        benchmark::DoNotOptimize(MetaBlockPosition(rest));
    });
}

// A page published as a program without windows publishes it, at a fixed moment; an error in
// its codes ends it quietly.
void PublishQuietly(const String& page, const TPublishSettings& settings,
                    TExpansionContext context) {
    context.SourcePath = "/site/page.htm";
    context.Clock = [] { return TDateTime(46000.5); };
    context.ShowError = [](const String&, const String&) {};
    try {
        benchmark::DoNotOptimize(PublishPageText(page, settings, context));
    } catch (const Exception&) {
    }
}

// The whole publishing of a page: its date codes expanded and every clean-up step.
void PublishDateCodes(benchmark::State& state) {
    Measure(state, [](const String& page) {
        TPublishSettings settings;
        settings.RemoveComments = true;
        settings.Compact = true;
        settings.Wrap = true;
        PublishQuietly(page, settings, TExpansionContext());
    });
}

// Replace codes on a page of a few bytes, as the fuzz script found one: a code and a page of
// empty codes between control characters; a code whose text names itself, which never ends; a
// chain of codes each naming the next twice, which would double the page at every step; and the
// first page repeated to the crafted size. Each is published as the fuzz script publishes it.
struct TCodePage {
    const char* Name;
    TReplaceCodes Codes;
    String Page;
};

const TCodePage& CodePage(int kind) {
    static std::vector<TCodePage> pages;
    if (pages.empty()) {
        const String found = "@{{}\r-" + String(12, '\0') + "}{{}'";
        const TReplaceCodes code = {{"["}, {"\x02lmr -->"}};
        pages.push_back({"found_by_fuzzing", code, found});
        pages.push_back({"self_naming_code", {{"a"}, {"{{a}}{{a}}"}}, "<p>{{a}}</p>"});
        TReplaceCodes chain;
        for (int i = 0; i < 40; ++i) {
            chain.Names.push_back("c" + IntToStr(i));
            chain.Texts.push_back(
                i == 39 ? String("x") : "{{c" + IntToStr(i + 1) + "}}{{c" + IntToStr(i + 1) + "}}");
        }
        pages.push_back({"doubling_chain", chain, "<p>{{c0}}</p>"});
        pages.push_back(
            {"found_by_fuzzing_repeated", code, RepeatedPage("", found, "", CraftedSize())});
    }
    return pages[static_cast<size_t>(kind)];
}

void PublishCodePages(benchmark::State& state) {
    const TCodePage& page = CodePage(static_cast<int>(state.range(0)));
    TPublishSettings settings;
    settings.RemoveComments = true;
    settings.RemoveBlankLines = true;
    settings.Compact = true;
    TExpansionContext context;
    context.DestinationKey = "upload";
    context.BrowserPreview = true;
    context.ReplaceCodes = page.Codes;
    state.SetLabel(page.Name);
    for (auto _ : state)
        PublishQuietly(page.Page, settings, context);
}

void CheckTags(benchmark::State& state) {
    Measure(state, [](const String& page) {
        benchmark::DoNotOptimize(CheckTagText(page, ContainerTagNames()));
    });
}

// Check Tags as the user meets it: the checker's window made on the page's file, which loads the
// page and checks it, then shown with its report until every event is handled.
void CheckTagsInTheWindow(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const String file = TempFolder() + "crafted.html";
    WriteProgramFile(file, CraftedPage(kind));
    GlobalForm = new TGlobalForm(nullptr);
    GlobalForm->ResultText = file;
    state.SetLabel(CraftedInputs[kind].Name);
    int reportLines = 0;
    for (auto _ : state) {
        auto checker = std::make_unique<TTagCheckForm>(
            nullptr, ProgramSettingsKey(std::make_shared<TMemorySettingsStore>()));
        checker->Show();
        Application->ProcessMessages();
        reportLines = checker->ListReport->Items().Count();
        state.PauseTiming();
        checker.reset();
        state.ResumeTiming();
    }
    state.counters["report_lines"] = reportLines;
    delete GlobalForm;
    GlobalForm = nullptr;
}

void MapTheTags(benchmark::State& state) {
    Measure(state, [](const String& page) {
        benchmark::DoNotOptimize(MapTags(page, ContainerTagNames(), 0));
        benchmark::DoNotOptimize(FindAttributeValue(page, "SRC"));
    });
}

void ReadATable(benchmark::State& state) {
    Measure(
        state,
        [](const String& table) {
            benchmark::DoNotOptimize(ReadTable(table));
            benchmark::DoNotOptimize(ExtractTagAttributes(table));
            benchmark::DoNotOptimize(RemoveBlanksAroundEquals(table));
            benchmark::DoNotOptimize(TrimTrailingBlanks(table));
        },
        CraftedTable);
}

void TextToTable(benchmark::State& state) {
    Measure(state, [](const String& page) {
        TTextTableOptions options;
        String text = TableSourceText(page);
        if (HasLinesUnderPattern(text))
            ConvertByPattern(text, options);
        benchmark::DoNotOptimize(TableFromMarkedText(MarkedText(text, options), options, "  "));
    });
}

// Colour Tags on the page in the window, and the colouring of a stretch that a command put in,
// here the whole page.
void ColourTags(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const String file = TempFolder() + "crafted.html";
    WriteProgramFile(file, CraftedPage(kind));
    auto form = MakeBenchMainWindow();
    form->Show();
    form->Documents->OpenDocument(file, false, true, false);
    Application->ProcessMessages();
    const int length = form->GetMemo(-1)->GetTextLen();
    state.SetLabel(CraftedInputs[kind].Name);
    for (auto _ : state) {
        form->TagColouring->ColourAllTags(true);
        form->TagColouring->ColourTagRange(0, length);
    }
}

struct TElementPage {
    const char* Name;
    String Text;
    String Element; // what Extend selection selects from the last end tag
    String EndTag;  // what Select Tag selects there
};

const TElementPage& ElementPage(int kind) {
    static std::vector<TElementPage> pages;
    if (pages.empty()) {
        String nested = RepeatedPage("", "<DIV>", "", CraftedSize() / 2);
        nested += RepeatedPage("", "</DIV>", "", nested.size() / 5 * 6);
        pages.push_back({"nested_tags", nested, nested, "</DIV>"});
        pages.push_back({"repeated_tags", RepeatedPage("", "<B>bold</B> ", "", CraftedSize()),
                         "<B>bold</B>", "</B>"});
    }
    return pages[static_cast<size_t>(kind)];
}

// An item of the Edit menu clicked with the caret in the page's last end tag; selectsElement:
// the item selects the whole element there, else the end tag alone.
void FromTheLastEndTag(benchmark::State& state, const char* item, bool selectsElement) {
    const TElementPage& page = ElementPage(static_cast<int>(state.range(0)));
    auto form = MakeBenchMainWindow();
    form->Show();
    TRichEdit* editor = form->Memos[0];
    editor->SetText(page.Text);
    form->FileNames[0] = "/crafted.html";
    form->TabSheets[0]->SetTabVisible(true);
    form->PageControl1->SetActivePage(form->TabSheets[0]);
    form->PageControl1->SetVisible(true);
    form->UpdateDocumentCommands();
    const int caret = static_cast<int>(page.Text.rfind("</")) + 2;
    // The user sees the page's end before pressing: its first layout is not the command's.
    editor->SetSelStart(caret);
    Application->ProcessMessages();
    state.SetLabel(page.Name);
    for (auto _ : state) {
        editor->SetSelStart(caret);
        TestSupport::Named<TMenuItem>(*form, item).Click();
    }
    if (editor->SelText() != (selectsElement ? page.Element : page.EndTag))
        state.SkipWithError("the wrong text was selected");
}

void ExtendSelection(benchmark::State& state) {
    FromTheLastEndTag(state, "Extendhighlight1", true);
}

void SelectTag(benchmark::State& state) {
    FromTheLastEndTag(state, "SelectTag2", false);
}

BENCHMARK(ExtendSelection)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SelectTag)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

#define CRAFTED(name)                                                                              \
    BENCHMARK(name)->DenseRange(0, CraftedCount - 1)->Unit(benchmark::kMillisecond)->Iterations(1)

CRAFTED(ColourTags);
CRAFTED(CountMetaKeywords);
CRAFTED(ReadMetaTags);
CRAFTED(PublishDateCodes);
BENCHMARK(PublishCodePages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
CRAFTED(CheckTags);
CRAFTED(CheckTagsInTheWindow);
CRAFTED(MapTheTags);
CRAFTED(ReadATable);
CRAFTED(TextToTable);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
