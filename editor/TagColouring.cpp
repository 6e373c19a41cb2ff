// Tag colouring: the two routines that colour what a command put in or the whole page, the
// colouring as the user types, Colour Tags and Set Tag Colours. Colouring is formatting of the
// editor's text alone: it changes no character, never enters the undo history and keeps the
// modified flag, the selection and the scroll position as they were.

#include "editor/TagColouring.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/ElementNavigation.h"
#include "editor/MenuGroups.h"
#include "editor/TagColourForm.h"
#include "editor/TextTransforms.h"
#include "platform/ColorGrd.h"
#include "platform/Events.h"
#include "services/TextScan.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Runs given by their first byte and the byte after their last, a later run over a byte taking
// it from an earlier one. A reading may give the same bytes again and again (each blank after a
// "<" in a script gives the run up to the next ">"), so the runs are kept and handed to the
// editor when the reading is done, each byte once: read from the last run back, a byte takes the
// first run that reaches it, and the bytes already taken are stepped over.
class TRunColourer {
public:
    // The stretch starts whole in one look.
    TRunColourer(TRichEdit& editor, size_t start, size_t end, const TRunLook& look)
        : FEditor(editor), FStart(start), FEnd(std::max(start, end)), FFirstLook(look) {}
    ~TRunColourer() { Apply(); }
    TRunColourer(const TRunColourer&) = delete;
    TRunColourer& operator=(const TRunColourer&) = delete;

    void Colour(size_t from, size_t to, const TRunLook& look) {
        from = std::max(from, FStart);
        to = std::min(to, FEnd);
        if (from < to)
            FRuns.push_back({static_cast<uint32_t>(from - FStart),
                             static_cast<uint32_t>(to - FStart), LookNumber(look)});
    }

private:
    // Bytes are counted from the stretch's start; a page holds fewer than 2^31.
    struct TRun {
        uint32_t From;
        uint32_t To;
        uint8_t Look;
    };

    // Looks are numbered from 1 in the order first given; 0 is the stretch's first look.
    uint8_t LookNumber(const TRunLook& look) {
        auto known = std::find(FLooks.begin(), FLooks.end(), &look);
        if (known == FLooks.end())
            known = FLooks.insert(known, &look);
        return static_cast<uint8_t>(known - FLooks.begin() + 1);
    }

    // The number of the look each byte ends with.
    std::vector<uint8_t> LastLooks() const {
        const auto length = static_cast<uint32_t>(FEnd - FStart);
        std::vector<uint8_t> looks(length, 0);
        // Runs that together cover the stretch a few times over are simply laid down in turn, a
        // later one over an earlier: that needs none of the links below, four bytes a byte of
        // the stretch of new memory, which cost more than the reading itself on a large page.
        uint64_t covered = 0;
        for (const TRun& run : FRuns)
            covered += run.To - run.From;
        if (covered <= uint64_t{4} * length) {
            for (const TRun& run : FRuns)
                std::fill(looks.begin() + run.From, looks.begin() + run.To, run.Look);
            return looks;
        }
        // For each byte, one at or after it that no run took yet (length: none), the links
        // shortened as they are followed.
        std::vector<uint32_t> untaken(length + size_t{1});
        std::iota(untaken.begin(), untaken.end(), uint32_t{0});
        auto firstUntaken = [&untaken](uint32_t k) {
            while (untaken[k] != k) {
                untaken[k] = untaken[untaken[k]];
                k = untaken[k];
            }
            return k;
        };
        for (auto run = FRuns.rbegin(); run != FRuns.rend(); ++run)
            for (uint32_t k = firstUntaken(run->From); k < run->To; k = firstUntaken(k)) {
                looks[k] = run->Look;
                untaken[k] = k + 1;
            }
        return looks;
    }

    void Apply() {
        const std::vector<uint8_t> looks = LastLooks();
        TRunFormatter formatter(FEditor, static_cast<int>(FStart), static_cast<int>(FEnd),
                                FFirstLook.Colour, FFirstLook.Style);
        for (size_t k = 0; k < looks.size();) {
            size_t end = k + 1;
            while (end < looks.size() && looks[end] == looks[k])
                ++end;
            if (looks[k] != 0) {
                const TRunLook& look = *FLooks[looks[k] - 1u];
                formatter.Format(static_cast<int>(FStart + k), static_cast<int>(FStart + end),
                                 look.Colour, look.Style);
            }
            k = end;
        }
    }

    TRichEdit& FEditor;
    size_t FStart;
    size_t FEnd;
    const TRunLook& FFirstLook;
    std::vector<const TRunLook*> FLooks;
    std::vector<TRun> FRuns;
};

constexpr size_t None = String::npos;

// The range's own reading of tags: a tab ends a name too, attributes start at the blank, a
// tag's '>' goes to the text after it, a comment starts at "<!-", and there are no entities.
void ColourRange(TRichEdit& editor, int start, int length, const TTagLooks& looks) {
    size_t first = static_cast<size_t>(std::clamp(start, 0, editor.GetTextLen()));
    size_t last = static_cast<size_t>(
        std::clamp(start + length + 1, static_cast<int>(first), editor.GetTextLen()));
    auto at = [&editor](size_t k) { return editor.CharAt(static_cast<int>(k)); };
    TRunColourer runs(editor, first, last, looks.Tag);
    size_t r = first;
    bool inName = false;
    bool inComment = false;
    for (size_t k = first; k < last; ++k) {
        char c = at(k);
        if (c == '<') {
            runs.Colour(r, k + 1, looks.Text);
            r = k;
            inName = true;
            if (k + 2 < last && at(k + 1) == '!' && at(k + 2) == '-') {
                inName = false;
                inComment = true;
            }
        } else if ((c == ' ' || c == '\t') && inName) {
            inName = false;
            runs.Colour(r, k + 1, looks.Tag);
            r = k;
        } else if (c == '>') {
            runs.Colour(r, k, inComment ? looks.Comment : inName ? looks.Tag : looks.Param);
            inComment = false;
            inName = false;
            r = k;
        }
    }
}

// The first ';' among the seven characters after an '&'.
size_t EntityEnd(const String& text, size_t ampersand) {
    size_t end = std::min(text.size(), ampersand + 8);
    for (size_t k = ampersand + 1; k < end; ++k)
        if (text[k] == ';')
            return k;
    return None;
}

// A tag name that neither a blank nor a '>' ends runs to the end of the page, and so would every
// tag after it: the rest is the tag's up to a comment opening, and that comment, never closed
// either, takes the rest. Coloured once, not once for each '<' left.
void ColourUnclosedRest(TRunColourer& runs, const String& text, size_t open,
                        const TTagLooks& looks) {
    size_t comment = FindText(text, "<!--", open + 1);
    runs.Colour(open, comment == None ? text.size() : comment, looks.Tag);
    if (comment != None)
        runs.Colour(comment, text.size(), looks.Comment);
}

// The page's own reading of tags: only a blank ends a name, a bare tag's '>' goes with its
// name and an attributed tag's '>' with its attributes, entities take the tag colour, and a
// comment needs "<!--".
void ColourText(TRichEdit& editor, const String& text, const TTagLooks& looks) {
    size_t length = text.size();
    TRunColourer runs(editor, 0, length, looks.Text);
    TBackwardFinder openings(text, '<');
    TForwardFinder attributeEnds(text, ">");
    TForwardFinder nameBlanks(text, " ");
    TForwardFinder nameEnds(text, ">");
    TForwardFinder commentEnds(text, "-->");
    bool inName = false;
    bool inComment = false;
    size_t p = 0;
    while (p < length) {
        char c = text[p];
        size_t next = p + 1;
        if (c == ' ' && inName && !inComment) {
            inName = false;
            // A blank after an entity may have no tag before it, or one closed before it.
            size_t open = openings.AtOrBefore(p);
            if (open != None) {
                runs.Colour(open, p + 1, looks.Tag);
                size_t close = attributeEnds.Next(open + 1);
                if (close != None && close > p)
                    runs.Colour(p + 1, close + 1, looks.Param);
            }
        } else if (c == '&' && !inName && !inComment) {
            size_t end = EntityEnd(text, p);
            if (end != None) {
                runs.Colour(p, end + 1, looks.Tag);
                inName = true;
            }
        } else if (c == ';' && inName) {
            inName = false;
        } else if (c == '<') {
            if (text.compare(p + 1, 3, "!--") == 0) {
                size_t end = commentEnds.Next(p);
                if (end == None) {
                    runs.Colour(p, length, looks.Comment);
                    break;
                }
                runs.Colour(p, end + 2, looks.Comment);
                inComment = true;
                next = end + 1;
            } else if (!inComment) {
                size_t stop = std::min(nameBlanks.Next(p + 1), nameEnds.Next(p + 1));
                if (stop == None) {
                    ColourUnclosedRest(runs, text, p, looks);
                    break;
                }
                runs.Colour(p, stop + 1, looks.Tag);
                next = stop;
            }
            inName = true;
        } else if (c == '>') {
            if (p >= 2 && text[p - 2] == '-' && text[p - 1] == '-')
                inComment = false;
            inName = false;
        }
        p = next;
    }
}

// The palette square of a colour, the last that matches, else the fallback.
int PaletteIndexOf(TColor colour, int fallback) {
    int found = fallback;
    for (int index = 0; index < TColorGrid::ColorCount; ++index)
        if (TColorGrid::PaletteColor(index) == colour)
            found = index;
    return found;
}

} // namespace

void TTagColouring::Build() {
    SetTagColours1 = Form.AddMenuItem(Form.Preferences1, MenuGroup::Colours, "SetTagColours1",
                                      "Set Ta&g Colours...");
    RemoveTextFormatting2 = Form.AddMenuItem(Form.Edit1, MenuGroup::Formatting,
                                             "RemoveTextFormatting2", "&Remove Text Formatting");
    RemoveTextFormatting2->SetShortCut(ShortCut('J', ssCtrl));
    RemoveTextFormatting1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Formatting,
                                             "RemoveTextFormatting1", "Remove Text &Formatting");
}

void TTagColouring::Bind() {
    Form.Events.PageLoaded.Subscribe([this](int page) { PageLoaded(page); });
    Form.Events.EditorFontApplied.Subscribe([this](const TFont& font) { EditorFontApplied(font); });
    BindCommand(Form, Form.ColourTags1->OnClick, HelpContexts::ColourTags1Click,
                Handler(this, &TTagColouring::ColourTags1Click));
    BindCommand(Form, Form.UseTagColouring1->OnClick, HelpContexts::UseTagColouring1Click,
                Handler(this, &TTagColouring::UseTagColouring1Click));
    BindCommand(Form, SetTagColours1->OnClick, HelpContexts::SetTagColours1Click,
                Handler(this, &TTagColouring::SetTagColours1Click));
    BindCommand(Form, RemoveTextFormatting1->OnClick, HelpContexts::RemoveTextFormatting1Click,
                Handler(this, &TTagColouring::RemoveTextFormatting1Click));
    BindCommand(Form, RemoveTextFormatting2->OnClick, HelpContexts::RemoveTextFormatting1Click,
                Handler(this, &TTagColouring::RemoveTextFormatting1Click));
    Form.ShowHideMarks1->OnClick = Handler(this, &TTagColouring::ShowHideMarks1Click);
    for (TRichEdit* editor : Form.Memos)
        editor->OnKeyPress = Handler(this, &TTagColouring::Memo1KeyPress);
}

void TTagColouring::PageLoaded(int /*page*/) {
    if (ColouredTags)
        ColourAllTags(false);
}

void TTagColouring::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.Edit1)
        RemoveTextFormatting2->SetEnabled(Form.EditorCommandsOffered());
}

// ---- The colouring routines ----

void TTagColouring::ColourTagRange(int start, int length) {
    TScreenCursorScope hourglass(crHourGlass);
    TRichEdit* editor = Form.GetMemo(-1);
    if (!editor)
        return;
    bool locked = LockWindowUpdate(Form.Handle());
    // The history is kept: formatting never enters it, so an insertion stays undoable.
    ColourRange(*editor, start, length, FLooks);
    if (editor->CanFocus())
        editor->SetFocus();
    if (locked)
        LockWindowUpdate(nullptr);
}

void TTagColouring::ColourAllTags(bool force) {
    if (!Form.PageInUse(-1) || (!ColouredTags && !force))
        return;
    TScreenCursorScope hourglass(crHourGlass);
    Application->ProcessMessages();
    // The input just handled may have closed the page or brought another forward.
    if (Form.PageInUse(-1))
        ColourWholePage(Form.GetMemo(-1));
}

void TTagColouring::ColourPage(int page) {
    if (!ColouredTags || !Form.PageInUse(page))
        return;
    TScreenCursorScope hourglass(crHourGlass);
    ColourWholePage(Form.GetMemo(page));
}

void TTagColouring::ColourWholePage(TRichEdit* editor) {
    Form.UpdateStatusBarAfter([&] {
        bool locked = LockWindowUpdate(Form.Handle());
        ColourText(*editor, editor->Text(), FLooks);
        if (locked)
            LockWindowUpdate(nullptr);
    });
}

// ---- Typing ----

void TTagColouring::Memo1KeyPress(TObject* /*Sender*/, char& Key) {
    TRichEdit* editor = Form.GetMemo(-1);
    if (!editor)
        return;
    if (ColouredTags)
        ColourTypedCharacter(editor, Key);
    TypeAngleAsReference(editor, Key);
    Form.UpdateLinePosition();
}

void TTagColouring::ColourTypedCharacter(TRichEdit* editor, char key) {
    bool pastName = false;
    bool inComment = false;
    bool inTag = Form.ElementNavigation->TagBoundsAtCaret(nullptr, nullptr, &pastName, &inComment);
    int caret = editor->SelStart();
    // The second dash of "<!--".
    if (caret > 2 && key == '-' && editor->CharAt(caret - 2) == '!' &&
        editor->CharAt(caret - 3) == '<')
        inComment = true;
    if (key == '-' && inComment)
        ColourTypedDash(editor, caret);
    if (inComment) {
        SetTypingAttributes(editor, FLooks.Comment.Colour, FLooks.Comment.Style);
        TypingTagName = false;
    } else if (key == '<') {
        SetTypingAttributes(editor, FLooks.Tag.Colour, FLooks.Tag.Style);
        TypingTagName = true;
    } else if (key == '>') {
        SetTypingAttributes(editor, FLooks.Tag.Colour, FLooks.Tag.Style);
        TypingTagName = false;
    } else if (key == ' ' && TypingTagName) {
        TypingTagName = false;
        SetTypingAttributes(editor, FLooks.Param.Colour, FLooks.Param.Style);
    } else if (!inTag) {
        if (editor->SelAttributes().Color() != FLooks.Text.Colour ||
            editor->SelAttributes().Style() != FLooks.Text.Style)
            SetTypingAttributes(editor, FLooks.Text.Colour, FLooks.Text.Style);
    } else if (pastName) {
        SetTypingAttributes(editor, FLooks.Param.Colour, FLooks.Param.Style);
    }
}

// A comment is coloured from its '!' through the character after the caret.
void TTagColouring::ColourTypedDash(TRichEdit* editor, int caret) {
    int bang = caret - 1;
    while (bang >= 0 && editor->CharAt(bang) != '!')
        --bang;
    bang = std::max(bang, 0);
    bool locked = LockWindowUpdate(Form.Handle());
    {
        TRunFormatter comment(*editor, bang, caret + 1, FLooks.Comment.Colour,
                              FLooks.Comment.Style);
    }
    editor->SetSelStart(caret);
    if (locked)
        LockWindowUpdate(nullptr);
}

void TTagColouring::SetTypingAttributes(TRichEdit* editor, TColor colour, TFontStyles style) {
    editor->SelAttributes().SetColor(colour);
    editor->SelAttributes().SetStyle(style);
}

// The characters of the reference go in as typed, each through this handler, before the ';'.
void TTagColouring::TypeAngleAsReference(TRichEdit* editor, char& key) {
    if ((key != '<' && key != '>') ||
        (!Form.TextTransforms->ReplacesAngles() && GetAsyncKeyState(VK_CONTROL) >= 0))
        return;
    char letter = key == '<' ? 'l' : 'g';
    key = ';';
    for (char typed : {'&', letter, 't'})
        editor->Perform(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(typed)), 0);
}

// ---- Settings ----

namespace {

// A look as Set Tag Colours stores it: "<Prefix>Colour", and "<Prefix>Bold", "<Prefix>Italic" and
// "<Prefix>Underline".
struct TLookSetting {
    const char* Prefix;
    TRunLook TTagLooks::*Run;
    TColor DefaultColour;
};

const TLookSetting LookSettings[] = {
    {"Tag", &TTagLooks::Tag, 0xFF0000},
    {"Param", &TTagLooks::Param, 0x0000FF},
    {"Comment", &TTagLooks::Comment, 0x0000FF},
};

const std::pair<const char*, TFontStyle> StyleFlags[] = {
    {"Bold", fsBold},
    {"Italic", fsItalic},
    {"Underline", fsUnderline},
};

} // namespace

// A key that cannot be opened reads as empty, so every default still stands.
void TTagColouring::ReadSettings() {
    const TSettingsKey& settings = Settings();
    settings.Create();
    ColouredTags = settings.ReadOr("Coloured Tags", false);
    Form.UseTagColouring1->SetChecked(ColouredTags);
    if (ColouredTags)
        Form.ColourTags1->SetEnabled(true);
    for (const TLookSetting& setting : LookSettings) {
        TRunLook& look = FLooks.*setting.Run;
        look.Colour = setting.DefaultColour;
        settings.Read(String(setting.Prefix) + "Colour", look.Colour);
        look.Style = {};
        for (auto [suffix, flag] : StyleFlags) {
            bool on = false;
            if (settings.Read(String(setting.Prefix) + suffix, on) && on)
                look.Style << flag;
        }
    }
}

// ---- Commands ----

void TTagColouring::ColourTags1Click(TObject* /*Sender*/) {
    ColourAllTags(true);
}

void TTagColouring::SetTagColours1Click(TObject* /*Sender*/) {
    TDialogGuard<TTagColourForm> dialog(TagColourForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog.Keep();
    // The boxes first: a click on one takes its grid's colour, and the member colours that
    // follow must stand, also one outside the palette.
    dialog->SetStyles(FLooks.Tag.Style, FLooks.Param.Style, FLooks.Comment.Style);
    dialog->TagColorGrid->SetForegroundIndex(PaletteIndexOf(FLooks.Tag.Colour, 12));
    dialog->ChosenTagColour = FLooks.Tag.Colour;
    dialog->CommentColorGrid->SetForegroundIndex(PaletteIndexOf(FLooks.Comment.Colour, 0));
    dialog->ChosenCommentColour = FLooks.Comment.Colour;
    dialog->ParamColorGrid->SetForegroundIndex(PaletteIndexOf(FLooks.Param.Colour, 9));
    dialog->ChosenParamColour = FLooks.Param.Colour;
    TRichEdit* sample = dialog->ExampleEdit;
    sample->SelectAll();
    sample->SelAttributes().SetColor(FLooks.Text.Colour);
    sample->SetSelStart(0);
    dialog->ColourExample();
    if (dialog.ShowModal() == mrCancel)
        return;
    FLooks.Tag.Colour = dialog->ChosenTagColour;
    FLooks.Param.Colour = dialog->ChosenParamColour;
    FLooks.Comment.Colour = dialog->ChosenCommentColour;
    FLooks.Tag.Style = dialog->TagStyle();
    FLooks.Param.Style = dialog->ParamStyle();
    FLooks.Comment.Style = dialog->CommentStyle();
    Settings().WriteBool("Coloured Tags", ColouredTags);
    for (const TLookSetting& setting : LookSettings)
        Settings().WriteInteger(String(setting.Prefix) + "Colour",
                                static_cast<int>((FLooks.*setting.Run).Colour));
    for (const TLookSetting& setting : LookSettings)
        for (auto [suffix, flag] : StyleFlags)
            Settings().WriteBool(String(setting.Prefix) + suffix,
                                 (FLooks.*setting.Run).Style.Contains(flag));
    if (ColouredTags)
        ColourAllTags(false);
}
