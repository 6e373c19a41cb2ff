#include "platform/RichEdit.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace std::string_literals;

namespace {

class RichEditTest : public testing::Test {
protected:
    RichEditTest() { Edit.SetBounds(0, 0, 300, 200); }

    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return Edit.Perform(msg, wParam, lParam);
    }
    String WriteFile(const String& name, const String& bytes) {
        String path = TestSupport::Sandbox(name);
        WriteProgramFile(path, bytes);
        return path;
    }
    // Puts the caret and types as the user does, through key events.
    void TypeAt(int position, const String& text) {
        Edit.SetSelStart(position);
        TestHooks::TypeText(Edit, text);
    }

    TRichEdit Edit{nullptr};
};

const String ThreeLines = "ab\r\ncd\r\nef";

TEST_F(RichEditTest, LineOfAPositionCountsCrLfAsTwoBytesOfItsLine) {
    Edit.SetText(ThreeLines);
    struct Case {
        int Position;
        int Line;
    };
    const Case cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {10, 2}, {99, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(c.Position)), c.Line)
            << "position " << c.Position;
        EXPECT_EQ(Perform(EM_EXLINEFROMCHAR, 0, c.Position), c.Line) << "position " << c.Position;
    }
}

TEST_F(RichEditTest, LineIndexGivesByteStartsAndMinusOnePastTheLastLine) {
    Edit.SetText(ThreeLines);
    const int starts[] = {0, 4, 8};
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(Perform(EM_LINEINDEX, static_cast<WPARAM>(line)), starts[line]);
    EXPECT_EQ(Perform(EM_LINEINDEX, 3), -1);

    // -1 asks about the caret's line.
    Edit.SetSelStart(9);
    EXPECT_EQ(Perform(EM_LINEINDEX, static_cast<WPARAM>(-1)), 8);
    EXPECT_EQ(Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 2);
    EXPECT_EQ(Perform(EM_EXLINEFROMCHAR, 0, -1), 2);
}

TEST_F(RichEditTest, SelectionIsCountedInBytesOverLineEnds) {
    Edit.SetText(ThreeLines);
    Edit.SetSelStart(8);
    Edit.SetSelLength(2);
    EXPECT_EQ(Edit.SelStart(), 8);
    EXPECT_EQ(Edit.SelText(), "ef");

    DWORD start = 0;
    DWORD end = 0;
    LRESULT packed =
        Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 8u);
    EXPECT_EQ(end, 10u);
    EXPECT_EQ(packed, MAKELONG(8, 10));

    Edit.SetSelStart(2);
    Edit.SetSelLength(4);
    EXPECT_EQ(Edit.SelText(), "\r\ncd");
}

// A control code in a page shows as its name in a box, so that a user sees it is there: it is
// wider than any letter, and what follows stands further right.
TEST_F(RichEditTest, AControlCodeShowsAsABoxWiderThanALetter) {
    auto whereTheSecondLetterIsNearest = [this](const String& text) {
        Edit.SetText(text);
        for (int x = 0; x < 300; ++x)
            if (Perform(EM_CHARFROMPOS, 0, MAKELPARAM(x, 5)) >= 2)
                return x;
        return -1;
    };
    const int afterALetter = whereTheSecondLetterIsNearest("xaaaa");
    ASSERT_GT(afterALetter, 0);
    for (char code : {'\x01', '\x1b', '\x1f'})
        EXPECT_GT(whereTheSecondLetterIsNearest(String(1, code) + "aaaa"), 2 * afterALetter)
            << int(code);
}

TEST_F(RichEditTest, HighBytesOfAWindows1252TextAreOneByteEach) {
    const String text = "a\x95"
                        "b\r\n\xE9\x80z";
    Edit.SetText(text);
    EXPECT_FALSE(Edit.ShowsUtf8());
    EXPECT_EQ(Edit.Text(), text);
    EXPECT_EQ(Perform(EM_LINEINDEX, 1), 5);
    Edit.SetSelStart(1);
    Edit.SetSelLength(1);
    EXPECT_EQ(Edit.SelText(), "\x95");
    Edit.SetSelStart(6);
    Edit.SetSelLength(1);
    EXPECT_EQ(Edit.SelText(), "\x80");
}

TEST_F(RichEditTest, AUtf8CharacterCountsAllItsBytes) {
    const String text = "x\xC3\xA9y\r\n\xE2\x80\xA2z"; // x, e acute, y; bullet, z
    Edit.SetText(text);
    EXPECT_TRUE(Edit.ShowsUtf8());
    EXPECT_EQ(Edit.Text(), text);
    EXPECT_EQ(Perform(EM_LINEINDEX, 1), 6);
    EXPECT_EQ(Perform(EM_LINEFROMCHAR, 5), 0);
    Edit.SetSelStart(1);
    Edit.SetSelLength(2);
    EXPECT_EQ(Edit.SelText(), "\xC3\xA9");
    Edit.SetSelStart(6);
    Edit.SetSelLength(3);
    EXPECT_EQ(Edit.SelText(), "\xE2\x80\xA2");
}

TEST_F(RichEditTest, TypedCharacterTakesTheEncodingOfTheText) {
    struct Case {
        String Before;
        String After;
    };
    const Case cases[] = {
        {"ab", "ab\xE9"},                                 // plain ASCII counts as Windows-1252
        {"\x95", "\x95\xE9"},                             // Windows-1252
        {"\xC3\xA0", "\xC3\xA0\xC3\xA9"},                 // UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xC3\xA9"}, // UTF-8 with a four-byte character
        {"\x80\x80\x80", "\x80\x80\x80\xE9"}, // bytes that only follow a lead are Windows-1252
    };
    for (const Case& c : cases) {
        Edit.SetText(c.Before);
        TypeAt(static_cast<int>(c.Before.size()), "\xE9");
        EXPECT_EQ(Edit.Text(), c.After) << c.Before;
    }
}

TEST_F(RichEditTest, BytesRoundTripThroughFilesUnchanged) {
    String bytes;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            bytes += static_cast<char>(byte);
    bytes += "\r\nsecond\0line\r\n"s;
    String source = WriteFile("in.htm", bytes);
    Edit.Lines().LoadFromFile(source);
    EXPECT_EQ(Edit.Text(), bytes);
    EXPECT_EQ(Edit.Lines().Count(), 2);
    EXPECT_EQ(Edit.Lines()[1], "second\0line"s);

    String target = TestSupport::Sandbox("out.htm");
    Edit.Lines().SaveToProgramFile(target);
    EXPECT_EQ(ReadFileBytes(target), bytes);
}

TEST_F(RichEditTest, LoadingMakesEveryLineEndCrLfAndRemembersTheFilesKind) {
    struct Case {
        String File;
        String Text;
        String Saved;
        bool Mixed;
    };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n", "a\nb\n", false},
        {"a\rb", "a\r\nb", "a\rb", false},
        {"a\r\nb\nc", "a\r\nb\r\nc", "a\r\nb\r\nc", true}, // as many of each: CR LF
        {"a\nb\r\nc\n", "a\r\nb\r\nc\r\n", "a\nb\nc\n", true},
        {"one line", "one line", "one line", false},
    };
    for (const Case& c : cases) {
        Edit.Lines().LoadFromFile(WriteFile("page.htm", c.File));
        EXPECT_EQ(Edit.Text(), c.Text) << c.File;
        EXPECT_EQ(Edit.FileLineBreaks().Mixed, c.Mixed) << c.File;
        String target = TestSupport::Sandbox("saved.htm");
        Edit.Lines().SaveToProgramFile(target);
        EXPECT_EQ(ReadFileBytes(target), c.Saved) << c.File;
    }
}

TEST_F(RichEditTest, LoadsAFiftyMegabyteFileWhole) {
    const String line = "<p>A line of a large page, long enough to matter.</p>\n";
    const int count = 50 * 1024 * 1024 / static_cast<int>(line.size()) + 1;
    String bytes;
    bytes.reserve(line.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes += line;
    Edit.Lines().LoadFromFile(WriteFile("large.htm", bytes));
    EXPECT_EQ(Edit.GetTextLen(), static_cast<int>(bytes.size()) + count);
    EXPECT_EQ(Edit.Lines().Count(), count);
    EXPECT_EQ(Perform(EM_LINEINDEX, static_cast<WPARAM>(count - 1)),
              static_cast<LRESULT>((line.size() + 1) * static_cast<size_t>(count - 1)));
    EXPECT_EQ(Edit.FileLineBreaks().Style, tlbsLF);
}

// A large file is read a block at a time: a line end whose CR ends one block and whose LF starts
// the next stays one line end, and lone line ends that grow to CR LF keep every byte.
TEST_F(RichEditTest, LoadsALargeFileByteForByteAcrossItsBlocks) {
    const size_t block = 1 << 20;
    const std::pair<String, TTextLineBreakStyle> cases[] = {
        {"\r\n", tlbsCRLF}, {"\n", tlbsLF}, {"\r", tlbsCR}};
    for (const auto& [lineBreak, style] : cases) {
        String bytes(block - 1, 'x');
        while (bytes.size() < 3 * block)
            bytes += lineBreak + "<p>line</p>";
        Edit.Lines().LoadFromFile(WriteFile("blocks.htm", bytes));
        EXPECT_TRUE(Edit.Text() == AdjustLineBreaks(bytes)) << lineBreak.size();
        EXPECT_EQ(Edit.FileLineBreaks().Style, style);
        EXPECT_FALSE(Edit.Modified());
    }
}

TEST_F(RichEditTest, ClearForgetsTheFilesLineEnds) {
    Edit.Lines().LoadFromFile(WriteFile("lf.htm", "a\nb\r\nc\n"));
    Edit.Clear();
    EXPECT_FALSE(Edit.FileLineBreaks().Mixed);
    Edit.SetText("new\r\n");
    String target = TestSupport::Sandbox("new.htm");
    Edit.Lines().SaveToProgramFile(target);
    EXPECT_EQ(ReadFileBytes(target), "new\r\n");
}

// A page of CR LF form is written from the editor's bytes; a lone CR or LF the program put in
// still reaches the file as CR LF.
TEST_F(RichEditTest, SavingACrLfPageWritesEveryLineEndAsCrLf) {
    const std::pair<String, String> cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\nb", "a\r\nb"}, {"a\r\nb\rc", "a\r\nb\r\nc"},
        {"end\r", "end\r\n"},         {"", ""},
    };
    String target = TestSupport::Sandbox("crlf.htm");
    for (const auto& [text, saved] : cases) {
        Edit.SetText(text);
        Edit.Lines().SaveToProgramFile(target);
        EXPECT_EQ(ReadFileBytes(target), saved) << text;
    }
}

TEST_F(RichEditTest, LoadingAMissingFileNamesIt) {
    Edit.SetText("kept");
    String missing = TestSupport::Sandbox("missing.htm");
    try {
        Edit.Lines().LoadFromFile(missing);
        FAIL() << "no error raised";
    } catch (const EFOpenError& error) {
        EXPECT_NE(error.Message().find(missing), String::npos) << error.Message();
    }
    EXPECT_EQ(Edit.Text(), "kept");
}

TEST_F(RichEditTest, LinesAreLogicalWithWordWrapOn) {
    Edit.SetWordWrap(true);
    Edit.SetWidth(80);
    const String longLine(300, 'w');
    Edit.SetText(longLine + "\r\nshort");
    EXPECT_EQ(Edit.Lines().Count(), 2);
    EXPECT_EQ(Edit.Lines()[0], longLine);
    EXPECT_EQ(Edit.Lines()[1], "short");
    EXPECT_EQ(Perform(EM_LINEFROMCHAR, 250), 0);
    EXPECT_EQ(Perform(EM_LINEINDEX, 1), 302);
    EXPECT_EQ(Perform(EM_GETLINECOUNT), 2);

    // Scrolling deals in lines on screen: the long line takes many of them once the editor
    // has wrapped it, as it does while the program waits for input.
    Application->ProcessMessages();
    Perform(EM_LINESCROLL, 0, 3);
    EXPECT_EQ(Perform(EM_GETFIRSTVISIBLELINE), 3);
}

// Lines not yet wrapped count as one line on screen each, so the first line shown grows once the
// whole text is wrapped: a move that wrapped everything first would leave it as it is.
class RichEditWrapTest : public testing::Test {
protected:
    RichEditWrapTest() {
        Form.SetBounds(0, 0, 300, 200);
        Edit->SetParent(&Form);
        Edit->SetAlign(alClient);
        Edit->SetWordWrap(true);
        String line;
        for (int word = 0; word < 40; ++word)
            line += "words ";
        String text;
        for (int i = 0; i < 20000; ++i)
            text += line + "\r\n";
        text += "last";
        Edit->SetText(text);
        End = static_cast<int>(text.size());
        Form.Show();
        Application->ProcessMessages();
    }
    int FirstShown() { return static_cast<int>(Edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0)); }
    // The caret's line is in the window, whose text is about a dozen lines high, and the moves
    // that brought it there left lines unwrapped.
    void ExpectCaretShownAndTextNotWrappedWhole() {
        const int firstShown = FirstShown();
        const int caretLine = Edit->ScreenLineOfDocumentLine(static_cast<int>(
            Edit->Perform(EM_LINEFROMCHAR, Edit->SelStart() + Edit->SelLength(), 0)));
        const int firstShownWrapped = FirstShown();
        EXPECT_LT(firstShown, firstShownWrapped);
        EXPECT_GE(caretLine, firstShownWrapped);
        EXPECT_LT(caretLine, firstShownWrapped + 14);
    }

    TForm Form{nullptr};
    TRichEdit* Edit = new TRichEdit(&Form);
    int End = 0;
};

TEST_F(RichEditWrapTest, CtrlEndAndCtrlHomeMoveWithoutWrappingTheWholeText) {
    TestHooks::PressKey(*Edit, VK_END, TShiftState{ssCtrl});
    EXPECT_EQ(Edit->SelStart(), End);
    EXPECT_EQ(Edit->SelLength(), 0);
    ExpectCaretShownAndTextNotWrappedWhole();

    TestHooks::PressKey(*Edit, VK_HOME, TShiftState{ssCtrl, ssShift});
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), End);
    EXPECT_EQ(FirstShown(), 0);
    TestHooks::PressKey(*Edit, VK_END, TShiftState{ssCtrl});
    TestHooks::PressKey(*Edit, VK_HOME, TShiftState{ssCtrl});
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(RichEditWrapTest, PagesAndLinesUpFromTheEndMoveWithoutWrappingTheWholeText) {
    TestHooks::PressKey(*Edit, VK_END, TShiftState{ssCtrl});
    // A page of rows, about two of the lines.
    const int lineLength = 240 + 2;
    TestHooks::PressKey(*Edit, VK_PRIOR);
    EXPECT_LT(Edit->SelStart(), End - lineLength);
    EXPECT_GT(Edit->SelStart(), End - 4 * lineLength);
    TestHooks::PressKey(*Edit, VK_PRIOR);
    TestHooks::PressKey(*Edit, VK_UP);
    TestHooks::PressKey(*Edit, VK_DOWN, TShiftState{ssShift});
    EXPECT_LT(Edit->SelStart(), End - 2 * 240);
    EXPECT_GT(Edit->SelLength(), 0);
    ExpectCaretShownAndTextNotWrappedWhole();
}

// A last line that grew since the editor last drew it is counted in lines on screen at once,
// before the editor draws again.
TEST(RichEditScreenLinesTest, TheLastLineIsWrappedWhenAsked) {
    TForm form{nullptr};
    form.SetBounds(0, 0, 300, 200);
    auto* edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetAlign(alClient);
    edit->SetWordWrap(true);
    edit->SetText("first\r\nx");
    form.Show();
    Application->ProcessMessages();
    String words;
    for (int i = 0; i < 40; ++i)
        words += " words";
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    edit->SetSelText(words);
    EXPECT_EQ(edit->DocumentLineOfScreenLine(1), 1);
    EXPECT_EQ(edit->DocumentLineOfScreenLine(3), 1);
}

// A text put in whole, set or read from a file, shows from its start, caret there, even when the
// text before was scrolled down and across.
TEST(RichEditWholeTextTest, ShowsFromItsStartWhateverWasShownBefore) {
    const String line = String(2000, 'w') + "\r\n";
    String text;
    for (int i = 0; i < 200; ++i)
        text += line;
    const String path = TestSupport::Sandbox("wide.htm");
    WriteProgramFile(path, text);
    const std::vector<std::pair<const char*, std::function<void(TRichEdit&)>>> ways = {
        {"set", [&](TRichEdit& edit) { edit.SetText(text); }},
        {"read", [&](TRichEdit& edit) { edit.Lines().LoadFromFile(path); }}};
    for (const auto& [way, putIn] : ways) {
        TForm form{nullptr};
        form.SetBounds(0, 0, 300, 200);
        auto* edit = new TRichEdit(&form);
        edit->SetParent(&form);
        edit->SetAlign(alClient);
        edit->SetWordWrap(false);
        edit->SetText(text);
        form.Show();
        Application->ProcessMessages();
        TestHooks::PressKey(*edit, VK_END, TShiftState{ssCtrl});
        Application->ProcessMessages();
        ASSERT_GT(edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0) << way;
        ASSERT_GT(edit->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(1, 1)), 0) << way;

        putIn(*edit);
        Application->ProcessMessages();
        EXPECT_EQ(edit->SelStart(), 0) << way;
        EXPECT_EQ(edit->SelLength(), 0) << way;
        EXPECT_EQ(edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0) << way;
        EXPECT_EQ(edit->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(1, 1)), 0)
            << way << ": scrolled across";
    }
}

// The editor moves the caret up and down itself, as the control would: the same place after
// each key, the same lines in view.
class VerticalMoveFixture : public testing::Test {
protected:
    VerticalMoveFixture(bool wrap, const String& text) {
        Form.SetBounds(0, 0, 300, 200);
        Edit->SetParent(&Form);
        Edit->SetAlign(alClient);
        Edit->SetWordWrap(wrap);
        Edit->SetText(text);
        Form.Show();
        Application->ProcessMessages();
        Edit->ScreenLineOfDocumentLine(0); // wraps the whole text, as the control's moves do
    }
    int FirstShown() { return static_cast<int>(Edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0)); }
    // The caret put there by the keys, which set the place across the lines that the next move
    // up or down keeps to.
    int Place(int position, int firstShown) {
        Edit->SetSelStart(position);
        if (position > 0) {
            TestHooks::PressKey(*Edit, VK_LEFT);
            TestHooks::PressKey(*Edit, VK_RIGHT);
        } else {
            TestHooks::PressKey(*Edit, VK_RIGHT);
            TestHooks::PressKey(*Edit, VK_LEFT);
        }
        Edit->Perform(EM_LINESCROLL, 0, firstShown - FirstShown());
        return Edit->SelStart();
    }
    struct Key {
        WORD Code;
        int Direction;
        bool Page;
    };
    static constexpr Key Keys[] = {
        {VK_UP, -1, false}, {VK_DOWN, 1, false}, {VK_PRIOR, -1, true}, {VK_NEXT, 1, true}};
    // Each key from each start, with the view's first line as given, lands where the control's
    // own move lands and, a page moved, shows the same lines.
    void ExpectKeysMoveAsTheControlDoes(const std::vector<int>& starts,
                                        std::initializer_list<int> firstShownLines) {
        for (int start : starts)
            for (int firstShown : firstShownLines)
                for (const Key& key : Keys) {
                    SCOPED_TRACE(testing::Message() << "from " << start << " shown from "
                                                    << firstShown << " key " << key.Code);
                    const int placed = Place(start, firstShown);
                    TestHooks::PressKey(*Edit, key.Code);
                    const int moved = Edit->SelStart();
                    const int shown = FirstShown();
                    EXPECT_EQ(Edit->SelLength(), 0);
                    EXPECT_EQ(Place(start, firstShown), placed);
                    TestHooks::OwnVerticalMove(*Edit, key.Direction, key.Page);
                    EXPECT_EQ(moved, Edit->SelStart());
                    if (key.Page) {
                        EXPECT_EQ(shown, FirstShown());
                    }
                }
    }

    TForm Form{nullptr};
    TRichEdit* Edit = new TRichEdit(&Form);
};

// A text wrapped in the window.
class RichEditVerticalMoveTest : public VerticalMoveFixture {
protected:
    RichEditVerticalMoveTest() : VerticalMoveFixture(true, WrappedText()) {}
    static String WrappedText() {
        String words;
        for (int word = 0; word < 30; ++word)
            words += "words ";
        // Rows of long words, each shorter than the rows of words above them.
        String longWords = words.substr(0, 48);
        for (int word = 0; word < 3; ++word)
            longWords.append(30, 'W').append(" ");
        String text =
            "short\r\n" + longWords + "\r\n" + words + "\r\nab\r\n\r\n" + words + words + "\r\n";
        for (int i = 0; i < 40; ++i)
            text += "line " + std::to_string(i) + (i % 7 == 0 ? " " + words : "") + "\r\n";
        return text + "last";
    }
};

TEST_F(RichEditVerticalMoveTest, LinesAndPagesGoWhereTheControlsOwnMovesGo) {
    const int length = Edit->GetTextLen();
    // The first line, a wrapped line's rows, a short line, an empty one, the middle, the end.
    std::vector<int> starts = {700, length / 2, length - 2, length};
    for (int start = 0; start < 460; start += 3)
        starts.push_back(start);
    ExpectKeysMoveAsTheControlDoes(starts, {0, 5, 30});
}

// Unwrapped long lines: the caret far along a line scrolls the view sideways, and the place
// across is the place in the text, not in the window.
class RichEditUnwrappedMoveTest : public VerticalMoveFixture {
protected:
    RichEditUnwrappedMoveTest() : VerticalMoveFixture(false, LongLines()) {}
    static constexpr int LineLength = 300 + 2;
    static String LongLines() {
        String text;
        for (int line = 0; line < 40; ++line) {
            text.append(300, 'x');
            text += "\r\n";
        }
        return text;
    }
};

TEST_F(RichEditUnwrappedMoveTest, LinesAndPagesScrolledSidewaysGoWhereTheControlsOwnMovesGo) {
    Place(150, 0);
    ASSERT_GT(Edit->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(1, 1)), 100) << "scrolled sideways";
    TestHooks::PressKey(*Edit, VK_DOWN);
    EXPECT_EQ(Edit->SelStart(), LineLength + 150);
    ExpectKeysMoveAsTheControlDoes({150, LineLength + 150, 10 * LineLength + 290,
                                    20 * LineLength + 200, 39 * LineLength + 150},
                                   {0, 15});
}

// Down from a long line through a short one keeps to the long line's place across, and Shift
// keeps the selection's other end where it was.
TEST_F(RichEditVerticalMoveTest, MovesKeepTheirPlaceAcrossAndShiftExtends) {
    const int inLongLine = 7 + 100; // "short\r\n" and a hundred bytes into the long words
    Place(inLongLine, 0);
    for (int i = 0; i < 12; ++i)
        TestHooks::PressKey(*Edit, VK_DOWN);
    const int far = Edit->SelStart();
    Place(inLongLine, 0);
    for (int i = 0; i < 12; ++i)
        TestHooks::OwnVerticalMove(*Edit, 1, false);
    EXPECT_EQ(far, Edit->SelStart());
    EXPECT_GT(far, static_cast<int>(Edit->Text().find("\r\nab\r\n\r\n") + 8))
        << "past the short lines";

    Place(inLongLine, 0);
    TestHooks::PressKey(*Edit, VK_NEXT, TShiftState{ssShift});
    TestHooks::PressKey(*Edit, VK_DOWN, TShiftState{ssShift});
    TestHooks::PressKey(*Edit, VK_UP, TShiftState{ssShift});
    const int caret = Edit->SelStart() + Edit->SelLength();
    EXPECT_EQ(Edit->SelStart(), inLongLine);
    EXPECT_GT(caret, inLongLine);
    Place(inLongLine, 0);
    TestHooks::OwnVerticalMove(*Edit, 1, true);
    EXPECT_EQ(caret, Edit->SelStart());
}

TEST_F(RichEditTest, LinesEditTheTextLineByLine) {
    TStrings& lines = Edit.Lines();
    lines.Add("one");
    lines.Add("three");
    lines.Insert(1, "two");
    EXPECT_EQ(Edit.Text(), "one\r\ntwo\r\nthree\r\n");
    lines.Put(2, "3");
    lines.Delete(0);
    EXPECT_EQ(Edit.Text(), "two\r\n3\r\n");
    EXPECT_EQ(lines.Count(), 2);

    // A last line without a line end: adding puts one between, deleting takes it along.
    Edit.SetText("a\r\nb");
    lines.Add("c");
    EXPECT_EQ(Edit.Text(), "a\r\nb\r\nc");
    lines.Delete(2);
    EXPECT_EQ(Edit.Text(), "a\r\nb");
    EXPECT_THROW(lines.Delete(2), EStringListError);
}

TEST_F(RichEditTest, ModifiedFollowsTextChangesOnly) {
    int changes = 0;
    Edit.OnChange = [&changes](TObject*) { ++changes; };
    Edit.SetText("<b>bold</b>");
    EXPECT_TRUE(Edit.Modified());
    EXPECT_EQ(changes, 1);

    Edit.SetModified(false);
    Edit.ClearUndo();
    Edit.SelectAll();
    Edit.SelAttributes().SetColor(clRed);
    Edit.SelAttributes().SetStyle(TFontStyles{fsBold});
    EXPECT_FALSE(Edit.Modified());
    EXPECT_FALSE(Edit.CanUndo());
    EXPECT_EQ(changes, 1);

    TypeAt(0, "x");
    EXPECT_TRUE(Edit.Modified());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Edit.CanUndo());
    Edit.Undo();
    EXPECT_EQ(Edit.Text(), "<b>bold</b>");
}

TEST_F(RichEditTest, LoadingLeavesTheTextUnmodifiedWithNothingToUndo) {
    Edit.SetText("old");
    Edit.Lines().LoadFromFile(WriteFile("page.htm", "new"));
    EXPECT_FALSE(Edit.Modified());
    EXPECT_FALSE(Edit.CanUndo());
}

TEST_F(RichEditTest, ColouringKeepsEachRunsOtherAttributes) {
    Edit.SetText("abcd");
    Edit.SetSelStart(0);
    Edit.SetSelLength(2);
    Edit.SelAttributes().SetStyle(TFontStyles{fsItalic});
    Edit.SetSelStart(1);
    Edit.SetSelLength(3);
    Edit.SelAttributes().SetColor(clBlue);

    struct Case {
        int Position;
        TColor Color;
        bool Italic;
    };
    const TColor plain = Edit.Font().Color();
    const Case cases[] = {{0, plain, true}, {1, clBlue, true}, {2, clBlue, false}};
    for (const Case& c : cases) {
        Edit.SetSelStart(c.Position);
        Edit.SetSelLength(1);
        EXPECT_EQ(Edit.SelAttributes().Color(), c.Color) << c.Position;
        EXPECT_EQ(Edit.SelAttributes().Style().Contains(fsItalic), c.Italic) << c.Position;
    }
}

TEST_F(RichEditTest, TypedTextTakesTheTypingAttributesOrThoseBeforeIt) {
    Edit.SetText("ab");
    Edit.SelectAll();
    Edit.SelAttributes().SetColor(clRed);
    TypeAt(2, "c");
    Edit.SetSelLength(0);
    Edit.SelAttributes().SetColor(clGreen); // for what is typed next
    TestHooks::TypeText(Edit, "d");

    const TColor expected[] = {clRed, clRed, clRed, clGreen};
    for (int position = 0; position < 4; ++position) {
        Edit.SetSelStart(position);
        Edit.SetSelLength(1);
        EXPECT_EQ(Edit.SelAttributes().Color(), expected[position]) << position;
    }
}

// Without a selection the attributes read are those typing would take: the character's before
// the caret, at the very start the one's after it; a text deleted whole has only the plain ones.
TEST_F(RichEditTest, WithoutASelectionTheAttributesAreThoseBeforeTheCaret) {
    Edit.SetText("abcd");
    Edit.SetSelStart(0);
    Edit.SetSelLength(2);
    Edit.SelAttributes().SetColor(clBlue);
    const TColor plain = Edit.Font().Color();
    const TColor expected[] = {clBlue, clBlue, clBlue, plain, plain};
    for (int caret = 0; caret <= 4; ++caret) {
        Edit.SetSelStart(caret);
        Edit.SetSelLength(0);
        EXPECT_EQ(Edit.SelAttributes().Color(), expected[caret]) << caret;
    }
    Edit.SelectAll();
    TestHooks::PressKey(Edit, VK_DELETE);
    ASSERT_EQ(Edit.Text(), "");
    EXPECT_EQ(Edit.SelAttributes().Color(), plain) << "emptied";
}

TEST_F(RichEditTest, TextLimitRefusesTypingButNeverCutsAssignedText) {
    Edit.SetMaxLength(5);
    Edit.Lines().LoadFromFile(WriteFile("long.htm", "0123456789"));
    EXPECT_EQ(Edit.Text(), "0123456789");
    TypeAt(10, "x");
    EXPECT_EQ(Edit.Text(), "0123456789");
    EXPECT_FALSE(Edit.Modified());

    Edit.SetText("abcd");
    TypeAt(4, "e");
    TypeAt(5, "f");
    EXPECT_EQ(Edit.Text(), "abcde");
    // A line end is two bytes: it does not go in where only one fits.
    Edit.SetText("abcd");
    TypeAt(4, "\r");
    EXPECT_EQ(Edit.Text(), "abcd");

    Edit.SetSelStart(0);
    Edit.SetSelText("program text is not limited");
    EXPECT_EQ(Edit.Text(), "program text is not limitedabcd");
}

TEST_F(RichEditTest, TextLimitOfZeroMeans64000AndAppliesToPasting) {
    Perform(EM_EXLIMITTEXT, 0, 0);
    Edit.SetText(String(63999, 'x'));
    TestHooks::SetClipboardText("ab");
    Edit.SetSelStart(63999);
    Edit.PasteFromClipboard();
    EXPECT_EQ(Edit.GetTextLen(), 63999);
    TypeAt(63999, "y");
    EXPECT_EQ(Edit.GetTextLen(), 64000);
}

TEST_F(RichEditTest, WithoutALimitSetTypingGoesOnPast64000Bytes) {
    const String page(70000, 'x');
    Edit.SetText(page);
    TypeAt(70000, "y");
    TestHooks::SetClipboardText("ab");
    Edit.PasteFromClipboard();
    EXPECT_EQ(Edit.Text(), page + "yab");
}

TEST_F(RichEditTest, ALoadedFileLongerThanTheLimitCanBeEditedUpToItsLength) {
    Perform(EM_EXLIMITTEXT, 0, 5);
    Edit.Lines().LoadFromFile(WriteFile("long.htm", "0123456789"));
    Edit.SetSelStart(2);
    Edit.SetSelLength(1);
    TestHooks::TypeText(Edit, "x"); // replaces a byte
    TypeAt(10, "y");                // would pass the file's length
    TestHooks::PressKey(Edit, VK_BACK);
    TypeAt(9, "zz");
    EXPECT_EQ(Edit.Text(), "01x345678z");
}

TEST_F(RichEditTest, EditingKeysWorkOnBytesAndLineEnds) {
    Edit.SetText("ab\r\ncd");
    Edit.SetSelStart(4);
    TestHooks::PressKey(Edit, VK_BACK);
    EXPECT_EQ(Edit.Text(), "abcd"); // CR LF goes as one
    TypeAt(2, "\r");
    EXPECT_EQ(Edit.Text(), "ab\r\ncd");
    EXPECT_EQ(Edit.SelStart(), 4);
    Edit.SetWantTabs(true);
    TypeAt(0, "\t");
    EXPECT_EQ(Edit.Text(), "\tab\r\ncd");
}

TEST_F(RichEditTest, InsertKeySwitchesToOverwriteWhichStopsAtLineEnds) {
    Edit.SetText("ab\r\ncd");
    TestHooks::PressKey(Edit, VK_INSERT);
    EXPECT_TRUE(Edit.Overwrite());
    TypeAt(1, "XYZ");
    EXPECT_EQ(Edit.Text(), "aXYZ\r\ncd");
    TestHooks::PressKey(Edit, VK_INSERT);
    EXPECT_FALSE(Edit.Overwrite());
}

TEST_F(RichEditTest, KeyPressHandlerChangesOrSwallowsTheTypedCharacter) {
    // As the tag colouring's Replace<> mode does: "<" is typed as "&lt;".
    Edit.OnKeyPress = [this](TObject*, char& key) {
        if (key == '<') {
            for (char c : String("&lt"))
                Edit.Perform(WM_CHAR, static_cast<unsigned char>(c), 0);
            key = ';';
        } else if (key == '#') {
            key = 0;
        }
    };
    TypeAt(0, "a<b#c");
    EXPECT_EQ(Edit.Text(), "a&lt;bc");
    EXPECT_EQ(Edit.SelStart(), 7);
}

TEST_F(RichEditTest, ProgramEditsUndoInOneStep) {
    Edit.SetText("abc");
    EXPECT_FALSE(Edit.CanUndo()); // assigned text starts a fresh history
    Edit.SetSelStart(1);
    Edit.SetSelLength(1);
    Edit.SetSelText("XYZ");
    EXPECT_EQ(Edit.SelStart(), 4);
    Perform(EM_UNDO);
    EXPECT_EQ(Edit.Text(), "abc");
}

TEST_F(RichEditTest, FormatsOutlastTheEditorsStyleNumbers) {
    Edit.SetText("ab");
    Edit.SetSelStart(1);
    Edit.SetSelLength(1);
    Edit.SelAttributes().SetColor(RGB(1, 2, 3));
    // Far more formats than Scintilla has styles, each soon unused.
    for (int i = 0; i < 600; ++i) {
        Edit.SetSelStart(0);
        Edit.SetSelLength(1);
        Edit.SelAttributes().SetColor(RGB(i % 256, i / 256, 7));
    }
    EXPECT_EQ(Edit.SelAttributes().Color(), RGB(599 % 256, 599 / 256, 7));
    Edit.SetSelStart(1);
    Edit.SetSelLength(1);
    EXPECT_EQ(Edit.SelAttributes().Color(), RGB(1, 2, 3));
}

TEST_F(RichEditTest, ClipboardKeysCopyAndPasteBytes) {
    Edit.SetText("a\x95z");
    Edit.SelectAll();
    TestHooks::PressKey(Edit, 'C', TShiftState{ssCtrl});
    EXPECT_EQ(TestHooks::ClipboardText(), "a\xE2\x80\xA2z"); // the bullet, as the world reads it
    Edit.SetSelStart(3);
    TestHooks::PressKey(Edit, 'V', TShiftState{ssCtrl});
    EXPECT_EQ(Edit.Text(), "a\x95za\x95z");
}

TEST_F(RichEditTest, ReadOnlyRefusesTypingButNotTheProgram) {
    Edit.SetText("abc");
    Edit.SetReadOnly(true);
    TypeAt(3, "d");
    TestHooks::PressKey(Edit, VK_BACK);
    EXPECT_EQ(Edit.Text(), "abc");
    Edit.SetSelText("d");
    EXPECT_EQ(Edit.Text(), "abcd");
}

TEST_F(RichEditTest, FindTextHonoursCaseAndWholeWords) {
    Edit.SetText("Table tables TABLE\r\ntable");
    struct Case {
        int Start;
        TSearchTypes Options;
        int Found;
    };
    const Case cases[] = {
        {0, {}, 0},
        {1, {}, 6},
        {7, {stMatchCase}, 20},
        {1, {stWholeWord}, 13},
        {14, {stWholeWord, stMatchCase}, 20},
        {21, {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edit.FindText("table", c.Start, -1, c.Options), c.Found) << c.Start;
    EXPECT_EQ(Edit.FindText("table", 1, 4, {}), -1); // the range ends before the match does
}

TEST_F(RichEditTest, SelectionChangesAreReported) {
    Edit.SetText("abc");
    int changes = 0;
    Edit.OnSelectionChange = [&changes](TObject*) { ++changes; };
    Edit.SetSelStart(1);
    Edit.SetSelStart(1);
    EXPECT_EQ(changes, 1);
    TestHooks::PressKey(Edit, VK_RIGHT);
    EXPECT_EQ(Edit.SelStart(), 2);
    EXPECT_EQ(changes, 2);
}

// A range replaced in place is one change and one undo step; the selection stays on its own
// text, and a range past the end is taken as the end.
TEST_F(RichEditTest, AReplacedRangeLeavesTheSelectionOnItsText) {
    Edit.SetText("one two three");
    Edit.SetSelStart(8);
    Edit.SetSelLength(5);
    int changes = 0;
    Edit.OnChange = [&changes](TObject*) { ++changes; };
    Edit.ReplaceRange(0, 3, "zero");
    EXPECT_EQ(Edit.Text(), "zero two three");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Edit.SelStart(), 9);
    EXPECT_EQ(Edit.SelText(), "three");
    Edit.ReplaceRange(20, 30, "!");
    EXPECT_EQ(Edit.Text(), "zero two three!");
    Edit.Undo();
    Edit.Undo();
    EXPECT_EQ(Edit.Text(), "one two three");
}

// A long line is drawn in short pieces of two styles, as Scintilla lays out such a line quickly
// only then; the pieces must look exactly as the text of short lines does, in every display and
// after the font changes, and no character may be split between two pieces.
// Wrapping a large page measures every line: short lines are cut into pieces as well. A run of
// blanks, such as an indent, is one piece: one blank a piece would give Scintilla a fifth more
// pieces to look up on a page of indented lines.
TEST_F(RichEditTest, ShortLinesAreDrawnInPiecesToo) {
    const String text = "<p>Every line of a page is cut, short ones too: averyverylongword.</p>\r\n"
                        "        <p>A second line, indented</p>";
    Edit.SetText(text);
    std::set<int> styles;
    int run = 0;
    int longestRun = 0;
    for (int p = 0, previous = -1; p < Edit.GetTextLen(); ++p) {
        int style = TestHooks::DrawnLookAt(Edit, p).Style;
        run = style == previous ? run + 1 : 1;
        longestRun = std::max(longestRun, run);
        previous = style;
        styles.insert(style);
    }
    EXPECT_GT(styles.size(), 1u);
    EXPECT_LE(longestRun, 16);
    const int indent = static_cast<int>(text.find("        <p>"));
    std::set<int> indentStyles;
    for (int p = indent; p < indent + 8; ++p)
        indentStyles.insert(TestHooks::DrawnLookAt(Edit, p).Style);
    EXPECT_EQ(indentStyles.size(), 1u);
    EXPECT_NE(TestHooks::DrawnLookAt(Edit, indent + 8).Style, *indentStyles.begin());
}

// Scintilla keeps a piece's width for its text in one style: a word that recurs on a page is
// drawn in the one style its text picks, wherever it stands, so that it is measured once; only
// where the piece before it has that style does it take another, as the two must differ.
TEST_F(RichEditTest, AWordFoundAgainIsDrawnInTheStyleItPicked) {
    String text;
    std::vector<int> found;
    for (int line = 0; line < 40; ++line) {
        for (int word = 0; word < line % 7; ++word)
            text += "w" + std::to_string(line) + "x" + std::to_string(word) + " ";
        found.push_back(static_cast<int>(text.size()));
        text += "again tail\r\n";
    }
    Edit.SetText(text);
    std::map<int, int> uses;
    for (int at : found)
        ++uses[TestHooks::DrawnLookAt(Edit, at).Style];
    auto picked = std::max_element(uses.begin(), uses.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
    int elsewhere = 0;
    for (int at : found) {
        int style = TestHooks::DrawnLookAt(Edit, at).Style;
        int before = at > 0 && text[static_cast<size_t>(at - 1)] != '\n'
                         ? TestHooks::DrawnLookAt(Edit, at - 1).Style
                         : -1;
        EXPECT_NE(style, before) << "at " << at;
        if (style != picked) {
            ++elsewhere;
            EXPECT_EQ(before, picked) << "at " << at;
        }
    }
    EXPECT_GT(elsewhere, 0) << "the rows show a piece before that took the word's style";
    EXPECT_LT(elsewhere, 10);
}

bool SameLook(const TestHooks::TDrawnLook& a, const TestHooks::TDrawnLook& b) {
    return a.Font == b.Font && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.Fore == b.Fore && a.Back == b.Back;
}

// How the bytes from start to end are drawn: in how many styles, the longest run of one style,
// and whether all look as the first.
struct TPieces {
    size_t Styles = 0;
    int LongestRun = 0;
    bool OneLook = true;
    bool CutOnlyAfterBlanks = true; // before a word: where word wrap may break a line anyway
};

TPieces PiecesOf(TRichEdit& edit, int start, int end) {
    TPieces pieces;
    std::set<int> styles;
    const TestHooks::TDrawnLook first = TestHooks::DrawnLookAt(edit, start);
    int run = 0;
    for (int p = start, previous = -1; p < end; ++p) {
        TestHooks::TDrawnLook look = TestHooks::DrawnLookAt(edit, p);
        pieces.OneLook = pieces.OneLook && SameLook(look, first);
        if (p > start && look.Style != previous &&
            (edit.CharAt(p - 1) != ' ' || edit.CharAt(p) == ' '))
            pieces.CutOnlyAfterBlanks = false;
        run = look.Style == previous ? run + 1 : 1;
        pieces.LongestRun = std::max(pieces.LongestRun, run);
        previous = look.Style;
        styles.insert(look.Style);
    }
    pieces.Styles = styles.size();
    return pieces;
}

const String PieceWords = "<p class=\"x\">Some words and averyveryverylongword,  then more</p> ";

String LongLine() {
    String line;
    while (line.size() < 2000)
        line += PieceWords;
    return line;
}

// Text put in at once and formatting laid over the text keep it drawn in short pieces of two
// styles that look alike, as a page read in whole is: else Replace All or colouring would leave
// a page that Scintilla measures whole at every layout. Formatted text is cut as plain text is
// (where lines break is seen to above).
TEST_F(RichEditTest, TextPutInOrFormattedStaysInPiecesThatLookAlike) {
    const String line = LongLine();
    const int length = static_cast<int>(line.size());
    const TColor plain = Edit.Font().Color();
    struct Case {
        const char* Name;
        String Text;
        std::function<void()> Act;
        TColor Color;
    };
    const Case cases[] = {
        {"pasted", "ab",
         [&] {
             TestHooks::SetClipboardText(line);
             Edit.SetSelStart(1);
             TestHooks::PressKey(Edit, 'V', TShiftState{ssCtrl});
         },
         plain},
        {"put in by the program", "ab",
         [&] {
             Edit.SetSelStart(1);
             Edit.SetSelText(line);
         },
         plain},
        {"coloured in one look", line, [&] { TRunFormatter(Edit, 1, length + 1, clRed, {}); },
         clRed},
        {"coloured run by run", line,
         [&] { TRunFormatter(Edit, 0, length).Format(1, length + 1, clRed, TFontStyles{fsBold}); },
         clRed},
        {"selection coloured", line,
         [&] {
             Edit.SetSelStart(1);
             Edit.SetSelLength(length);
             Edit.SelAttributes().SetColor(clRed);
         },
         clRed},
    };
    for (const Case& c : cases) {
        Edit.SetText(c.Text);
        c.Act();
        TPieces pieces = PiecesOf(Edit, 1, length);
        EXPECT_GT(pieces.Styles, 1u) << c.Name;
        EXPECT_LE(pieces.LongestRun, 16) << c.Name;
        EXPECT_FALSE(pieces.CutOnlyAfterBlanks) << c.Name;
        EXPECT_TRUE(pieces.OneLook) << c.Name;
        EXPECT_EQ(TestHooks::DrawnLookAt(Edit, 1).Fore, ColorToRGB(c.Color)) << c.Name;
    }
}

// Pieces and colours change nothing of where lines break: only after blanks, as in a text of one
// look, a run without blanks going whole to the next row when it fits there.
TEST(RichEditWrapPointsTest, LinesBreakOnlyAfterBlanksWhateverTheLooks) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetAlign(alClient);
    edit->SetWordWrap(true);
    form.Show();
    const String run(8, 'x');
    for (bool coloured : {false, true}) {
        String text;
        while (text.size() < 600)
            text += "ab <b>cd</b>" + run + "<i>" + run + "</i> ";
        edit->SetText(text);
        if (coloured) {
            TRunFormatter formatter(*edit, 0, static_cast<int>(text.size()));
            for (size_t at = text.find('<'); at != String::npos; at = text.find('<', at + 1))
                formatter.Format(static_cast<int>(at), static_cast<int>(text.find('>', at)) + 1,
                                 clBlue, {});
        }
        Application->ProcessMessages();
        int rowStart = 0;
        for (int position = 1; position < static_cast<int>(text.size()); ++position)
            if (TestHooks::RowOf(*edit, position) != TestHooks::RowOf(*edit, position - 1)) {
                EXPECT_EQ(text[static_cast<size_t>(position - 1)], ' ')
                    << "coloured " << coloured << " row from " << rowStart << " to " << position;
                rowStart = position;
            }
        EXPECT_GT(rowStart, 0) << "the text is wrapped";
    }
}

// With every style number in use, a long text put in is drawn in one style rather than in a
// look it did not ask for.
TEST_F(RichEditTest, PiecesGiveWayWhenTheStylesRunOut) {
    Edit.SetText(String(260, 'x'));
    {
        TRunFormatter formatter(Edit, 0, 260);
        for (int i = 0; i < 260; ++i)
            formatter.Format(i, i + 1, RGB(i, 1, 1), {});
    }
    const TestHooks::TDrawnLook before = TestHooks::DrawnLookAt(Edit, 199);
    ASSERT_EQ(before.Fore, ColorToRGB(RGB(199, 1, 1)));
    Edit.SetSelStart(200);
    Edit.SetSelText(LongLine());
    TPieces pieces = PiecesOf(Edit, 199, 200 + static_cast<int>(LongLine().size()));
    EXPECT_TRUE(pieces.OneLook);
    EXPECT_EQ(TestHooks::DrawnLookAt(Edit, 200).Fore, before.Fore);
}

// A large page has hundreds of thousands of pieces: Scintilla measures again every one its cache
// cannot hold, at every layout, seconds a keystroke on a page that is one long line.
// The cache is as large in every editor, used or not (the window has twenty pages and more):
// it grows with the text an editor is given, whether set whole or put in.
TEST_F(RichEditTest, KeepsTheWidthsOfALargePagesPieces) {
    EXPECT_LE(TestHooks::PositionCacheOf(Edit), 1 << 12);
    Edit.SetText(String(64 << 10, 'x'));
    const int small = TestHooks::PositionCacheOf(Edit);
    EXPECT_LE(small, 1 << 15);
    Edit.SetText(String(6 << 20, 'x'));
    EXPECT_GE(TestHooks::PositionCacheOf(Edit), 1 << 20);

    TRichEdit pasted{nullptr};
    pasted.SetSelText(String(6 << 20, 'x'));
    EXPECT_GE(TestHooks::PositionCacheOf(pasted), 1 << 20);
    pasted.SetText("a small page");
    EXPECT_GE(TestHooks::PositionCacheOf(pasted), 1 << 20) << "kept for the next page";
}

// Unwrapped, Scintilla lays out a line at a time: only a long line needs a large cache. A view of
// another editor's page is what the tag checker shows, and it is made at once.
TEST_F(RichEditTest, AnUnwrappedEditorKeepsTheWidthsOfItsLongestLinesPieces) {
    String shortLines;
    while (shortLines.size() < (6u << 20))
        shortLines.append(80, 'x').append("\r\n");
    const String twoLines = String(3 << 20, 'x') + "\r\n" + String(64, 'x');
    struct TCase {
        const char* Name;
        std::function<void(TRichEdit&)> Give;
        bool Large;
    };
    const TCase cases[] = {
        {"short lines set whole", [&](TRichEdit& e) { e.SetText(shortLines); }, false},
        {"short lines pasted", [&](TRichEdit& e) { e.SetSelText(shortLines); }, false},
        {"a long first line", [&](TRichEdit& e) { e.SetText(twoLines); }, true},
        {"a long line made of two by a paste",
         [&](TRichEdit& e) {
             e.SetText(String(1 << 20, 'x') + "\r\n" + String(1 << 20, 'y'));
             e.SetSelStart(1 << 20);
             e.SetSelLength(2);
             e.SetSelText(String(40, 'z'));
         },
         true},
        {"short lines, then wrapped",
         [&](TRichEdit& e) {
             e.SetText(shortLines);
             e.SetWordWrap(true);
         },
         true},
    };
    for (const TCase& c : cases) {
        TRichEdit edit{nullptr};
        edit.SetWordWrap(false);
        c.Give(edit);
        if (c.Large)
            EXPECT_GE(TestHooks::PositionCacheOf(edit), 1 << 20) << c.Name;
        else
            EXPECT_LE(TestHooks::PositionCacheOf(edit), 1 << 12) << c.Name;
    }
    for (const String& page : {shortLines, twoLines}) {
        TRichEdit shown{nullptr};
        shown.SetWordWrap(false);
        Edit.SetText(page);
        shown.ShowTextOf(Edit);
        if (page == twoLines)
            EXPECT_GE(TestHooks::PositionCacheOf(shown), 1 << 20) << "a view of a long line";
        else
            EXPECT_LE(TestHooks::PositionCacheOf(shown), 1 << 12) << "a view of short lines";
    }
}

TEST_F(RichEditTest, ALongLineIsDrawnInPiecesThatLookAsTheFontDoes) {
    const String words = "<p class=\"x\">Some words, a caf\xC3\xA9 and averyveryverylongword</p> ";
    TFont original;
    original.Assign(Edit.Font());
    for (const String& high : {"\x93"s, "\xC3\xA9"s}) {
        String line;
        while (line.size() < 3000) {
            line += words + "x"; // a word of high characters, longer than a piece
            for (int i = 0; i < 12; ++i)
                line += high;
        }
        const String text = "short\r\n" + line + "\r\nshort";
        Edit.SetText(text);
        ASSERT_EQ(Edit.Text(), text);
        for (bool fontChanged : {false, true}) {
            if (fontChanged) {
                Edit.Font().SetColor(clGreen);
                Edit.Font().SetSize(15);
                Edit.Font().SetStyle(TFontStyles{fsItalic});
            }
            const TestHooks::TDrawnLook plain = TestHooks::DrawnLookAt(Edit, 0);
            EXPECT_EQ(plain.Fore, ColorToRGB(Edit.Font().Color()));
            std::set<int> styles;
            int previousStyle = -1;
            int run = 0;
            int longestRun = 0;
            for (int p = 0; p < Edit.GetTextLen(); ++p) {
                TestHooks::TDrawnLook look = TestHooks::DrawnLookAt(Edit, p);
                ASSERT_TRUE(SameLook(look, plain)) << high << " " << fontChanged << " at " << p;
                bool continuation = (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80;
                if (Edit.ShowsUtf8() && continuation) {
                    EXPECT_EQ(look.Style, previousStyle) << p;
                }
                run = p > 0 && look.Style == previousStyle ? run + 1 : 1;
                longestRun = std::max(longestRun, run);
                previousStyle = look.Style;
                styles.insert(look.Style);
            }
            EXPECT_GT(styles.size(), 1u) << high;
            // 16 bytes, or up to the next character's start.
            EXPECT_LE(longestRun, 19) << high;
        }
        Edit.SetFont(original);
    }
}

// The help pages shipped with the program, joined into one line as a minified page is (each line
// end a blank): real text that does not repeat, long enough that a line of it is hundreds of
// thousands of pixels wide.
String OneLineOfRealText() {
    std::vector<String> files;
    for (const String folder : {QM_SOURCE_DATA "/help/", QM_SOURCE_DATA "/help/html40/"}) {
        TSearchRec rec;
        for (int found = FindFirst(folder + "*.html", faAnyFile & ~faDirectory, rec); found == 0;
             found = FindNext(rec))
            files.push_back(folder + rec.Name);
        FindClose(rec);
    }
    std::sort(files.begin(), files.end());
    String line;
    for (const String& file : files)
        line += ReadFileBytes(file);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// What typing leaves: the text, the caret, the changes counted and the steps that undo it.
struct TTypingTrace {
    String Text;
    int Caret = 0;
    unsigned Changes = 0;
    bool Modified = false;
    int UndoSteps = 0;
    String Undone;
    bool operator==(const TTypingTrace&) const = default;
};

// Types two characters as the user does into a page just read, the page's first change, then a
// third, then rubs one out with Backspace, then undoes every step. The trace is told relative to
// where the characters went in, so that pages of any length compare.
TTypingTrace TypeAndUndo(TRichEdit& edit, const String& path, int position) {
    edit.Lines().LoadFromFile(path);
    const String before = edit.Text();
    const unsigned changes = edit.ChangeCount();
    edit.SetSelStart(position);
    TestHooks::TypeText(edit, "ab");
    TestHooks::TypeText(edit, "c");
    TestHooks::TypeText(edit, "d");
    TestHooks::PressKey(edit, VK_BACK);
    TTypingTrace trace;
    const String typed = edit.Text();
    const auto at = static_cast<size_t>(position);
    const bool restKept = typed.size() == before.size() + 3 &&
                          typed.compare(0, at, before, 0, at) == 0 &&
                          typed.compare(at + 3, String::npos, before, at) == 0;
    trace.Text = restKept ? typed.substr(at, 3) : typed;
    trace.Caret = edit.SelStart() - position;
    trace.Changes = edit.ChangeCount() - changes;
    trace.Modified = edit.Modified();
    while (edit.CanUndo() && trace.UndoSteps < 10) {
        edit.Undo();
        ++trace.UndoSteps;
    }
    trace.Undone = edit.Text() == before ? "as read" : edit.Text();
    return trace;
}

// Typing into a line of real text long enough to be wrapped into many rows, or laid out far past
// the window unwrapped, grows the line past the layout the control made of it, the page's first
// change too: the text, the caret, the changes, the modified state and the undo steps are those
// of the same typing into a short line, at its start, in its middle and at its end, when other
// lines follow and when it is the last, word wrap on and off.
TEST_F(RichEditTest, TypingIntoALongLineLeavesWhatTypingIntoAShortOneLeaves) {
    const String real = OneLineOfRealText();
    String longLine;
    while (longLine.size() < (1u << 18))
        longLine += real;
    const auto lineLength = static_cast<int>(longLine.size());
    const struct {
        const char* Name;
        String Page;
        int Position;
    } cases[] = {
        {"start of the last line", "<p>x</p>\r\n" + longLine, 10},
        {"middle of the only line", longLine, lineLength / 2},
        {"end of the only line", longLine, lineLength},
        {"end of a line before others", longLine + "\r\n<p>next</p>\r\n", lineLength},
    };
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "unwrapped");
        Edit.SetWordWrap(wrap);
        const TTypingTrace expected = TypeAndUndo(Edit, WriteFile("short.htm", "<p>short</p>"), 3);
        EXPECT_EQ(expected.Text, "abc");
        EXPECT_EQ(expected.Caret, 3);
        EXPECT_EQ(expected.Changes, 5u);
        EXPECT_TRUE(expected.Modified);
        EXPECT_GT(expected.UndoSteps, 0);
        EXPECT_EQ(expected.Undone, "as read");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(TypeAndUndo(Edit, WriteFile("long.htm", c.Page), c.Position), expected);
        }
    }
}

// Colours every tag of the editor's text blue and the rest black, as tag colouring does.
void ColourTags(TRichEdit& edit, const String& text) {
    TRunFormatter formatter(edit, 0, static_cast<int>(text.size()), clBlack, {});
    for (size_t at = text.find('<'); at != String::npos; at = text.find('<', at + 1))
        if (size_t end = text.find('>', at); end != String::npos)
            formatter.Format(static_cast<int>(at), static_cast<int>(end) + 1, clBlue, {});
}

// After a change, a long line is laid out again only where it changed: every character stands
// where laying the whole line out afresh puts it, also past tabs (whose width depends on where
// they start), past a control code shown by its name, past a copy of the text before it, with
// the line wrapped, and with its tags coloured. A change that starts or ends inside a character
// of several bytes makes the bytes beside it no character, or part of another.
TEST_F(RichEditTest, AfterKeysOnALongLineEveryCharacterStandsWhereAFreshLayoutPutsIt) {
    String line = OneLineOfRealText().substr(0, 20000);
    for (size_t at = 1500; at < line.size(); at += 4000)
        line[at] = '\t';
    line.insert(9000, "\x01");
    // Arabic letters take another shape beside another letter: what is typed changes the one
    // before.
    line.insert(11000, " \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 ");
    // A word of joining letters longer than a piece: a piece border falls between two of them.
    String joined;
    for (int i = 0; i < 16; ++i)
        joined += "\xD8\xB3\xD9\x84\xD9\x85";
    const int joinedAt = 12500;
    line.insert(static_cast<size_t>(joinedAt), " " + joined + " ");
    // A text that comes twice, pieces and styles alike: the same text pasted after it matches
    // the line's end further back than the change.
    const String repeated = line.substr(15000, 300);
    line.insert(15000, repeated);
    // Markup that repeats, piece for piece (each word and its tags is one) and so style for
    // style: a copy of some of it pasted among it makes the line's start and its end match the
    // layout's past each other.
    const String pair = "<b>repeating</b> <i>styled</i> ";
    String pairs;
    for (int i = 0; i < 30; ++i)
        pairs += pair;
    const int pairsAt = 19000;
    line.insert(pairsAt, pairs);
    const auto length = static_cast<int>(line.size());
    auto type = [this](const String& text) {
        return [this, text] { TestHooks::TypeText(Edit, text); };
    };
    auto press = [this](WORD key, TShiftState shift = {}) {
        return [this, key, shift] { TestHooks::PressKey(Edit, key, shift); };
    };
    auto paste = [this](const String& text) {
        return [this, text] {
            TestHooks::SetClipboardText(text);
            TestHooks::PressKey(Edit, 'V', TShiftState{ssCtrl});
        };
    };
    const struct {
        const char* Name;
        int Position;
        int Selected;
        std::function<void()> Keys;
        bool TextAsBefore = false;
    } cases[] = {
        {"a key at the start", 0, 0, type("x")},
        {"Delete at the start", 0, 0, press(VK_DELETE)},
        {"keys in the middle", length / 2, 0, type("abc")},
        {"a key at the end", length, 0, type("z")},
        {"a word, a blank and a tag", 7000, 0, type("ab <b>c</b> ")},
        {"Backspace", 7000, 0, press(VK_BACK)},
        {"Delete of a tab", 5500, 0, press(VK_DELETE)},
        {"a tab before other tabs", 3000, 0, type("\t")},
        {"a key before a control code", 9000, 0, type("q")},
        {"a selection typed over", 4000, 300, type("s")},
        {"a letter joining the Arabic word", 11003, 0, type("\xD8\xA8")},
        {"a letter typed at a piece border inside a word", joinedAt, 0,
         [&] {
             int border = joinedAt + 3;
             while (border < joinedAt + static_cast<int>(joined.size()) &&
                    TestHooks::DrawnLookAt(Edit, border).Style ==
                        TestHooks::DrawnLookAt(Edit, border - 2).Style)
                 border += 2;
             ASSERT_LT(border, joinedAt + static_cast<int>(joined.size()));
             Edit.SetSelStart(border);
             type("\xD8\xA8")();
         }},
        {"a text pasted inside the Arabic word", 11005, 0, paste("<b>x</b> and more ")},
        {"a key after a character coloured from inside", 11007, 0,
         [&] {
             TRunFormatter(Edit, 11002, 11004, clRed, {}).Apply();
             TestHooks::XInRow(Edit, length);
             type("\xD8\xA8")();
         }},
        {"a copy of the text before pasted", 15600, 0, paste(repeated)},
        {"a copy of repeating markup pasted among it", pairsAt + 15 * static_cast<int>(pair.size()),
         0, paste(pairs.substr(0, 3 * pair.size()))},
        {"a byte put inside a character", 11002, 0,
         [this] { Edit.ReplaceRange(11002, 11002, "x"); }},
        {"a character's last byte deleted", 11002, 0,
         [this] { Edit.ReplaceRange(11002, 11003, ""); }},
        {"a change ending inside a character", 11000, 0,
         [this] { Edit.ReplaceRange(11000, 11002, "ab"); }},
        {"a key undone", 12000, 0,
         [&] {
             type("u")();
             press('Z', TShiftState{ssCtrl})();
         },
         true},
    };
    auto drawnPlaces = [this] {
        std::vector<int> places;
        for (int p = 0; p <= Edit.GetTextLen(); ++p)
            places.push_back(TestHooks::XInRow(Edit, p));
        return places;
    };
    Edit.SetWantTabs(true);
    for (bool coloured : {false, true})
        for (bool wrap : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (wrap ? "wrapped" : "unwrapped") << (coloured ? ", coloured" : ""));
            Edit.SetWordWrap(wrap);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.Name);
                Edit.SetText(line);
                if (coloured)
                    ColourTags(Edit, line);
                TestHooks::XInRow(Edit, length);
                Edit.SetSelStart(c.Position);
                Edit.SetSelLength(c.Selected);
                c.Keys();
                EXPECT_EQ(Edit.Text() == line, c.TextAsBefore);
                if (coloured)
                    ColourTags(Edit, Edit.Text());
                const std::vector<int> drawn = drawnPlaces();
                TestHooks::LayOutAfresh(Edit);
                const std::vector<int> fresh = drawnPlaces();
                ASSERT_EQ(drawn.size(), fresh.size());
                const auto apart = std::mismatch(drawn.begin(), drawn.end(), fresh.begin());
                EXPECT_TRUE(apart.first == drawn.end())
                    << "at " << apart.first - drawn.begin() << ": " << *apart.first << " not "
                    << *apart.second;
            }
        }
}

// The editor area once the whole text is wrapped: the scroll bars show how far the wrapping that
// goes on while idle has come.
std::unique_ptr<TBitmap> EditorArea(TRichEdit& edit) {
    edit.ScreenLineOfDocumentLine(0);
    Application->ProcessMessages();
    auto shot = std::make_unique<TBitmap>();
    shot->SetSize(edit.Width(), edit.Height());
    PaintTo(edit, shot->Canvas(), 0, 0);
    return shot;
}

int PixelsApart(const TBitmap& a, const TBitmap& b) {
    int apart = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            apart += a.PixelAt(x, y) != b.PixelAt(x, y);
    return apart;
}

// An editor filling the form, in Arial of the given size, for pictures of its area. The scroll
// bars follow the wrapping and measuring that go on while idle, which a slow build may not have
// finished between two pictures; the glyphs are what is compared, so it has none.
TRichEdit* PictureEdit(TForm& form, int fontSize) {
    auto* edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetAlign(alClient);
    edit->SetScrollBars(ssNone);
    edit->Font().SetName("Arial");
    edit->Font().SetSize(fontSize);
    return edit;
}

// The caret blinks, and a slow run may take two pictures either side of a blink: the keyboard
// goes to another control, so that the editor draws no caret at all.
void ShowWithoutCaret(TForm& form) {
    auto* elsewhere = new TEdit(&form);
    elsewhere->SetParent(&form);
    elsewhere->SetAlign(alTop);
    form.Show();
    elsewhere->SetFocus();
}

// The pieces a line is cut into may move no glyph: the editor area looks as the control draws the
// same looks without pieces, in a proportional font, on short lines and on a line of real text
// as long as a minified page's, wrapped and not, coloured and not.
TEST(RichEditPiecesLookTest, TheEditorAreaLooksAsWithoutPieces) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 640, 360);
    TRichEdit* edit = PictureEdit(form, 10);
    ShowWithoutCaret(form);
    const String longLine = OneLineOfRealText();
    const String shortLines = ReadFileBytes(QM_SOURCE_DATA "/help/edit.html");
    struct TCase {
        const char* Name;
        const String& Text;
        bool Wrapped;
        bool Coloured;
        int Caret;
    };
    const TCase cases[] = {
        {"short lines", shortLines, true, false, 2000},
        {"short lines coloured, unwrapped", shortLines, false, true, 2000},
        {"a long line", longLine, true, false, 0},
        {"a long line coloured", longLine, true, true, 0},
        {"a long line, some screens on", longLine, true, false, 6000},
        {"a long line unwrapped", longLine, false, false, 150},
        {"a long line coloured, unwrapped", longLine, false, true, 150},
    };
    for (const TCase& c : cases) {
        edit->SetWordWrap(c.Wrapped);
        edit->SetText(c.Text);
        if (c.Coloured)
            ColourTags(*edit, c.Text);
        edit->SetSelStart(c.Caret);
        edit->Perform(EM_SCROLLCARET, 0, 0);
        const auto pieces = EditorArea(*edit);
        TestHooks::JoinPieces(*edit);
        EXPECT_EQ(PixelsApart(*pieces, *EditorArea(*edit)), 0) << c.Name;
    }
}

// Where a text's character starts that so many characters stand before.
int CharacterStart(const String& text, int characters) {
    size_t at = 0;
    for (; characters > 0 && at < text.size(); --characters)
        do
            ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    return static_cast<int>(at);
}

// A page that is not UTF-8 shows its bytes 0x80-0x9F as the characters Windows-1252 gives them,
// each as wide as the font draws it: the editor area looks as with the same characters on a UTF-8
// page, plain, coloured and selected.
TEST(RichEditWindows1252Test, TheCharactersLookAsOnAUtf8Page) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 560, 120);
    TRichEdit* edit = PictureEdit(form, 12);
    edit->SetHideSelection(false);
    ShowWithoutCaret(form);
    const String windows1252 =
        "<p>ab\x93"
        "cd\x94"
        "ef\x80"
        "gh \x91x\x92 a\x85 \x96\x97 \x99 \x8A\x9A\x8C\x9C\x9F\x83\x84\x89</p>\r\n"
        "\x93\x80\x94";
    const String utf8 = "<p>ab\xE2\x80\x9C"
                        "cd\xE2\x80\x9D"
                        "ef\xE2\x82\xAC"
                        "gh \xE2\x80\x98x\xE2\x80\x99 a\xE2\x80\xA6 \xE2\x80\x93\xE2\x80\x94 "
                        "\xE2\x84\xA2 \xC5\xA0\xC5\xA1\xC5\x92\xC5\x93\xC5\xB8\xC6\x92\xE2\x80\x9E"
                        "\xE2\x80\xB0</p>\r\n"
                        "\xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D";
    const struct {
        const char* Name;
        bool Coloured;
        // The characters selected: from a letter before the first quote into the next line.
        int SelStart;
        int SelLength;
    } cases[] = {{"plain", false, 0, 0}, {"coloured", true, 0, 0}, {"selected", false, 4, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TBitmap> shots[2];
        for (int shown = 0; shown < 2; ++shown) {
            const String& text = shown == 0 ? windows1252 : utf8;
            edit->SetText(text);
            ASSERT_EQ(edit->ShowsUtf8(), shown == 1);
            if (c.Coloured)
                ColourTags(*edit, text);
            const int selStart = CharacterStart(text, c.SelStart);
            edit->SetSelStart(selStart);
            edit->SetSelLength(CharacterStart(text, c.SelStart + c.SelLength) - selStart);
            shots[shown] = EditorArea(*edit);
        }
        EXPECT_EQ(PixelsApart(*shots[0], *shots[1]), 0);
    }
}

// The five bytes Windows-1252 leaves undefined show their code, as a byte that is no UTF-8 shows in
// a UTF-8 text.
TEST(RichEditWindows1252Test, TheUndefinedBytesShowTheirCode) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 560, 120);
    TRichEdit* edit = PictureEdit(form, 12);
    ShowWithoutCaret(form);
    const String undefined = "\x81\x8D\x8F\x90\x9D";
    edit->SetText("<p>\xE9" + undefined + "b</p>");
    ASSERT_FALSE(edit->ShowsUtf8());
    const auto windows1252 = EditorArea(*edit);
    edit->SetText("<p>\xC3\xA9"
                  "b</p>");
    ASSERT_TRUE(edit->ShowsUtf8());
    edit->SetSelStart(5);
    edit->SetSelText(undefined);
    edit->SetSelStart(0);
    EXPECT_EQ(PixelsApart(*windows1252, *EditorArea(*edit)), 0);
}

// The position drawn nearest the window's left on a row of the editor area.
int RowStartAt(TRichEdit& edit, int y) {
    return static_cast<int>(edit.Perform(EM_CHARFROMPOS, 0, MAKELPARAM(0, y)));
}

// The row at the top of a rich edit scrolled to the word after a position: its picture, the
// position it starts at and how high it is.
struct TTopRow {
    std::unique_ptr<TBitmap> Picture;
    int Start = 0;
    int Height = 1;
};

TTopRow ScrollToWordAfter(TRichEdit& edit, const String& text, size_t position) {
    edit.SetSelStart(static_cast<int>(text.find(' ', position)) + 1);
    edit.Perform(EM_SCROLLCARET, 0, 0);
    TTopRow top;
    top.Picture = EditorArea(edit);
    top.Start = RowStartAt(edit, 1);
    while (RowStartAt(edit, top.Height) == top.Start)
        ++top.Height;
    return top;
}

// How much ink each column of the top rows of a rich edit's text holds, in a picture of the
// control: each pixel counts as far as it is from the paper in its farthest channel, so that a
// blue glyph holds as much ink as a black one; what every column holds (a line across) is not
// counted.
std::vector<int> InkAcross(const TRichEdit& edit, const TBitmap& shot, int rows) {
    const TColor paper = ColorToRGB(edit.Color());
    const int border = (edit.Width() - edit.ClientWidth()) / 2;
    std::vector<int> ink(static_cast<size_t>(edit.ClientWidth()));
    for (int x = 0; x < edit.ClientWidth(); ++x)
        for (int y = 0; y < rows; ++y) {
            const TColor pixel = shot.PixelAt(border + x, border + y);
            ink[static_cast<size_t>(x)] +=
                std::max({std::abs(GetRValue(pixel) - GetRValue(paper)),
                          std::abs(GetGValue(pixel) - GetGValue(paper)),
                          std::abs(GetBValue(pixel) - GetBValue(paper))});
        }
    const int across = *std::min_element(ink.begin(), ink.end());
    for (int& column : ink)
        column -= across;
    return ink;
}

// The stretches of columns that hold a word or a few letters of one: a run of at least three
// blank columns parts two, each stretch taking up to three of them on either side.
std::vector<std::pair<int, int>> InkedStretches(const std::vector<int>& ink) {
    constexpr int Gap = 3;
    std::vector<std::pair<int, int>> stretches;
    const int width = static_cast<int>(ink.size());
    int start = -1;
    for (int x = 0; x < width;) {
        int blank = x;
        while (blank < width && ink[static_cast<size_t>(blank)] == 0)
            ++blank;
        if (blank - x >= Gap || blank == width) {
            if (start >= 0)
                stretches.emplace_back(start, std::min((x + blank) / 2, x + Gap));
            start = std::max((x + blank) / 2, blank - Gap);
        }
        x = blank + 1;
    }
    return stretches;
}

// Where the ink of a stretch of columns stands across: its middle, weighted by the ink.
double InkMiddle(const std::vector<int>& ink, std::pair<int, int> stretch) {
    double weighted = 0;
    double total = 0;
    for (int x = stretch.first; x < stretch.second; ++x) {
        weighted += double{1} * x * ink[static_cast<size_t>(x)];
        total += ink[static_cast<size_t>(x)];
    }
    return total > 0 ? weighted / total : -1;
}

// Scintilla adds the margins to the places of a line's characters as it draws the rows of a
// wrapped line: far along a line of several megabytes the margins of the paragraph the program
// sets must not move the pieces of a row apart. Every word of a wrapped row in the middle and at
// the end of such a line stands where it stands in the same stretch of the line drawn unwrapped,
// but for the part of a pixel by which scrolling across by whole pixels moves all of them alike.
TEST(RichEditPiecesLookTest, AWrappedRowFarAlongAVeryLongLineLooksAsTheLineUnwrapped) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 1000, 240);
    // Large letters reach as far along the line as a minified page's at the usual size.
    TRichEdit* edit = PictureEdit(form, 24);
    edit->Paragraph().SetFirstIndent(2);
    edit->Paragraph().SetLeftIndent(12);
    ShowWithoutCaret(form);
    const String real = OneLineOfRealText();
    String line;
    while (line.size() < (3u << 20))
        line += real;
    edit->SetText(line);
    for (size_t at : {line.size() / 2, line.size() - 400}) {
        SCOPED_TRACE(at);
        edit->SetWordWrap(true);
        // Wrapped whole first: a caret put on a line not yet wrapped is not scrolled to.
        edit->ScreenLineOfDocumentLine(0);
        const TTopRow top = ScrollToWordAfter(*edit, line, at);
        const int rowStart = top.Start;
        const int rowHeight = top.Height;
        ASSERT_LT(rowHeight, edit->Height());
        ASSERT_GT(rowStart, static_cast<int>(at) - 1000);
        edit->SetWordWrap(false);
        edit->SetSelStart(rowStart);
        edit->Perform(EM_SCROLLCARET, 0, 0);
        TestHooks::ScrollAcrossTo(*edit, rowStart);
        const auto unwrapped = EditorArea(*edit);
        // The line goes on past the row.
        const std::vector<int> rowInk = InkAcross(*edit, *top.Picture, rowHeight);
        const std::vector<int> lineInk = InkAcross(*edit, *unwrapped, rowHeight);
        const auto stretches = InkedStretches(rowInk);
        EXPECT_GT(stretches.size(), 20u);
        double least = 1;
        double most = -1;
        for (const auto& stretch : stretches) {
            const double moved = InkMiddle(lineInk, stretch) - InkMiddle(rowInk, stretch);
            least = std::min(least, moved);
            most = std::max(most, moved);
        }
        EXPECT_GT(least, -1);
        EXPECT_LT(most, 1);
        EXPECT_LT(most - least, 0.5) << "moved from " << least << " to " << most << " px";
    }
}

// The paragraph's first indent stands before a line's first row and its left indent before each
// row the line wraps into, near the line's start as in the middle and at the end of a line of
// several megabytes.
TEST(RichEditPiecesLookTest, TheParagraphsIndentsStandBeforeTheRowsOfAVeryLongLine) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 1000, 240);
    TRichEdit* edit = PictureEdit(form, 24);
    ShowWithoutCaret(form);
    const String real = OneLineOfRealText();
    String line;
    while (line.size() < (3u << 20))
        line += real;
    edit->SetText(line);
    edit->SetWordWrap(true);
    const size_t places[] = {0, 20000, line.size() / 2, line.size() - 400};
    // Where the ink of the top row starts with the caret on the word after each place.
    auto inkStarts = [&] {
        edit->ScreenLineOfDocumentLine(0);
        std::vector<int> starts;
        for (size_t at : places) {
            const TTopRow top = ScrollToWordAfter(*edit, line, at);
            const std::vector<int> ink = InkAcross(*edit, *top.Picture, top.Height);
            // The first column is the control's own edge.
            starts.push_back(static_cast<int>(
                std::find_if(ink.begin() + 1, ink.end(), [](int column) { return column > 0; }) -
                ink.begin()));
        }
        return starts;
    };
    const std::vector<int> plain = inkStarts();
    edit->Paragraph().SetFirstIndent(12);
    edit->Paragraph().SetLeftIndent(36);
    const std::vector<int> indented = inkStarts();
    const int firstIndent = 12 * ScreenPixelsPerInch / 72;
    // Each row starts with another letter, whose ink starts a pixel or two off its place.
    EXPECT_NEAR(indented[0] - plain[0], firstIndent, 2) << "the first row";
    for (size_t i = 1; i < std::size(places); ++i) {
        SCOPED_TRACE(places[i]);
        EXPECT_GT(indented[i] - plain[i], firstIndent + 10);
        EXPECT_NEAR(indented[i] - plain[i], indented[1] - plain[1], 3);
    }
}

// The places of a line's characters are kept to a fraction of a pixel however far along the line
// they lie: a wrapped row in the middle and at the end of a line of several megabytes (past 2^24
// and 2^25 pixels) is drawn as the same text is at the start of a line of its own, every word
// where the font puts it, to within half a pixel, in a proportional and a fixed font, coloured
// and not.
TEST(RichEditPiecesLookTest, AWrappedRowFarAlongAVeryLongLineLooksAsTheSameTextOnALineOfItsOwn) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 1000, 200);
    // Large letters reach as far along the line as a minified page's at the usual size.
    TRichEdit* edit = PictureEdit(form, 24);
    ShowWithoutCaret(form);
    // Wider, so that the row is sure to stay on one row however its places are rounded.
    TForm ownLineForm(nullptr);
    ownLineForm.SetBounds(0, 0, 1400, 200);
    TRichEdit* ownLine = PictureEdit(ownLineForm, 24);
    ShowWithoutCaret(ownLineForm);
    const String real = OneLineOfRealText();
    String line;
    while (line.size() < (3u << 20))
        line += real;
    for (const char* font : {"Arial", "Courier New"})
        for (bool coloured : {false, true}) {
            edit->Font().SetName(font);
            ownLine->Font().SetName(font);
            edit->SetText(line);
            if (coloured)
                ColourTags(*edit, line);
            // Wrapped whole first: a caret put on a line not yet wrapped is not scrolled to.
            edit->ScreenLineOfDocumentLine(0);
            for (size_t at : {line.size() / 2, line.size() - 400}) {
                SCOPED_TRACE(testing::Message()
                             << font << (coloured ? ", coloured" : "") << ", at " << at);
                const TTopRow top = ScrollToWordAfter(*edit, line, at);
                const int rowStart = top.Start;
                const int rowHeight = top.Height;
                ASSERT_LT(rowHeight, edit->Height());
                ASSERT_GT(rowStart, static_cast<int>(at) - 1000);
                const String row =
                    line.substr(static_cast<size_t>(rowStart),
                                static_cast<size_t>(RowStartAt(*edit, rowHeight) - rowStart));
                ownLine->SetText(row);
                if (coloured)
                    ColourTags(*ownLine, row);
                const auto own = EditorArea(*ownLine);
                const std::vector<int> ownInk = InkAcross(*ownLine, *own, rowHeight);
                std::vector<int> farInk = InkAcross(*edit, *top.Picture, rowHeight);
                farInk.resize(ownInk.size());
                const auto stretches = InkedStretches(ownInk);
                EXPECT_GT(stretches.size(), 20u) << row;
                double farthest = 0;
                int farthestAt = 0;
                for (const auto& stretch : stretches) {
                    const double apart =
                        std::abs(InkMiddle(farInk, stretch) - InkMiddle(ownInk, stretch));
                    if (apart > farthest) {
                        farthest = apart;
                        farthestAt = stretch.first;
                    }
                }
                EXPECT_LT(farthest, 0.5)
                    << "at x " << farthestAt << " of the row \"" << row << "\"";
            }
        }
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the word after the one at a position starts, else the text's end.
size_t NextWord(const String& text, int position) {
    return std::min(text.find_first_not_of(' ', text.find(' ', static_cast<size_t>(position))),
                    text.size());
}

// Each piece of a line is measured and drawn as a run of its own: a line hundreds of thousands
// of pixels wide is cut after blanks, or before a sign in a long run without one, never between
// two letters or digits, so that every word is drawn whole. Its pieces are as long as Scintilla
// still keeps widths of (30 bytes), so that they stay few.
TEST_F(RichEditTest, AWideLineIsCutOnlyBetweenWords) {
    const String line = OneLineOfRealText();
    const int length = static_cast<int>(line.size());
    struct TCase {
        const char* Name;
        std::function<void()> Give;
    };
    const TCase cases[] = {
        {"set whole", [&] { Edit.SetText(line); }},
        {"coloured",
         [&] {
             Edit.SetText(line);
             ColourTags(Edit, line);
         }},
        {"pasted at its end",
         [&] {
             Edit.SetText(line.substr(0, line.size() / 2));
             TestHooks::SetClipboardText(line.substr(line.size() / 2));
             Edit.SetSelStart(length);
             TestHooks::PressKey(Edit, 'V', TShiftState{ssCtrl});
         }},
    };
    for (const TCase& c : cases) {
        c.Give();
        ASSERT_EQ(Edit.Text(), line) << c.Name;
        int cuts = 0;
        int lastCut = -1;
        int inWords = 0;
        String firstInAWord;
        int run = 0;
        int longestRun = 0;
        TestHooks::TDrawnLook previous = TestHooks::DrawnLookAt(Edit, length - 30000);
        for (int p = length - 30000 + 1; p < length; ++p) {
            TestHooks::TDrawnLook look = TestHooks::DrawnLookAt(Edit, p);
            if (look.Style != previous.Style && SameLook(look, previous)) {
                ++cuts;
                if (IsLetterOrDigit(line[p - 1]) && IsLetterOrDigit(line[p]) && !inWords++)
                    firstInAWord = line.substr(p - 10, 10) + "|" + line.substr(p, 10);
                // Elsewhere than after blanks only where a word and the blanks after it are too
                // long for one piece; after blanks only where the next word would make the piece
                // too long.
                if (line[p - 1] != ' ' || line[p] == ' ') {
                    size_t blanks = line.find_last_not_of(' ', static_cast<size_t>(p - 1));
                    size_t wordStart = line.rfind(' ', blanks) + 1;
                    EXPECT_GT(NextWord(line, p) - wordStart, 29u) << c.Name << " at " << p;
                } else if (lastCut >= 0) {
                    EXPECT_GT(NextWord(line, p) - static_cast<size_t>(lastCut), 29u)
                        << c.Name << " at " << p;
                }
                lastCut = p;
            }
            run = look.Style == previous.Style ? run + 1 : 1;
            longestRun = std::max(longestRun, run);
            previous = look;
        }
        EXPECT_EQ(inWords, 0) << c.Name << ", the first: " << firstInAWord;
        EXPECT_GT(cuts, 30000 / 30) << c.Name;
        EXPECT_LE(longestRun, 29) << c.Name;
    }
}

} // namespace

TEST_F(RichEditTest, RunFormatterGivesWhatSelectingEachRunWouldLeavingTheRestAlone) {
    Edit.SetText("abcdef");
    Edit.SetSelStart(0);
    Edit.SetSelLength(6);
    Edit.SelAttributes().SetSize(14);
    Edit.SetSelStart(2);
    Edit.SetSelLength(1);
    Edit.SetModified(false);
    Edit.ClearUndo();
    {
        TRunFormatter formatter(Edit, 1, 5);
        formatter.Format(0, 3, clRed, TFontStyles{fsBold}); // cut to the stretch: 1 and 2
        formatter.Format(2, 9, clBlue, TFontStyles{fsItalic});
    }
    struct Case {
        int Position;
        TColor Color;
        TFontStyles Style;
    };
    const TColor plain = Edit.Font().Color();
    const Case cases[] = {{0, plain, {}},
                          {1, clRed, {fsBold}},
                          {2, clBlue, {fsItalic}},
                          {4, clBlue, {fsItalic}},
                          {5, plain, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Edit.ColorAt(c.Position), c.Color) << c.Position;
        EXPECT_EQ(Edit.StyleAt(c.Position), c.Style) << c.Position;
    }
    Edit.SetSelLength(1);
    EXPECT_EQ(Edit.SelAttributes().Size(), 14) << "the font size of each byte stays";
    EXPECT_EQ(Edit.SelStart(), 2);
    EXPECT_FALSE(Edit.Modified());
    EXPECT_FALSE(Edit.CanUndo());
    EXPECT_EQ(Edit.Text(), "abcdef");
}

TEST_F(RichEditTest, MarksAreADisplayModeOfEachControlThatLeavesTheTextAlone) {
    const String text = "a b\tc\x95\xbb\xb6\r\nd";
    Edit.SetText(text);
    Edit.SetModified(false);
    TRichEdit other(nullptr);
    Edit.SetShowMarks(true);
    EXPECT_TRUE(Edit.ShowMarks());
    EXPECT_FALSE(other.ShowMarks());
    EXPECT_EQ(Edit.Text(), text);
    EXPECT_FALSE(Edit.Modified());
    Edit.SetText("new text");
    EXPECT_TRUE(Edit.ShowMarks()) << "a new text is shown with marks too";
    Edit.SetShowMarks(false);
    EXPECT_FALSE(Edit.ShowMarks());
}

TEST_F(RichEditTest, RunFormatterStartingInOneLookKeepsTheFontSizesOfRuns) {
    // Without a size of its own anywhere, and with one on a run that must show through.
    for (int size : {0, 14}) {
        Edit.SetText("abcd");
        if (size) {
            Edit.SetSelStart(1);
            Edit.SetSelLength(2);
            Edit.SelAttributes().SetSize(size);
        }
        {
            TRunFormatter formatter(Edit, 1, 9, clRed, TFontStyles{fsBold});
            formatter.Format(3, 4, clBlue, {});
        }
        EXPECT_EQ(Edit.ColorAt(0), Edit.Font().Color()) << size;
        EXPECT_EQ(Edit.ColorAt(1), clRed) << size;
        EXPECT_EQ(Edit.StyleAt(2), TFontStyles{fsBold}) << size;
        EXPECT_EQ(Edit.ColorAt(3), clBlue) << size;
        Edit.SetSelStart(2);
        Edit.SetSelLength(1);
        EXPECT_EQ(Edit.SelAttributes().Size(), size ? size : Edit.Font().Size()) << size;
    }
}

// ---- Another control's text shown without a copy

namespace {

// An editor whose text has a coloured word, an edit to undo and a caret of its own, and a second
// editor showing that text.
class SharedTextTest : public RichEditTest {
protected:
    SharedTextTest() {
        Edit.SetText("one two\r\nthree");
        Edit.SetSelStart(0);
        Edit.SetSelLength(3);
        Edit.SelAttributes().SetColor(clRed);
        TypeAt(14, "!");
        Edit.SetModified(false);
        Edit.SetSelStart(4);
        Viewer.SetBounds(0, 0, 300, 200);
        Viewer.ShowTextOf(Edit);
    }

    struct TState {
        String Text;
        bool Modified;
        bool CanUndo;
        int Caret;
        std::vector<int> Styles;
        bool operator==(const TState&) const = default;
    };
    static TState StateOf(TRichEdit& edit) {
        TState state{edit.Text(), edit.Modified(), edit.CanUndo(), edit.SelStart(), {}};
        for (int p = 0; p < edit.GetTextLen(); ++p)
            state.Styles.push_back(TestHooks::DrawnLookAt(edit, p).Style);
        return state;
    }

    TRichEdit Viewer{nullptr};
};

} // namespace

TEST_F(SharedTextTest, TheTextIsShownPlainWithNothingToUndo) {
    EXPECT_TRUE(Viewer.SharesText());
    EXPECT_EQ(Viewer.Text(), "one two\r\nthree!");
    EXPECT_FALSE(Viewer.Modified());
    EXPECT_FALSE(Viewer.CanUndo());
    EXPECT_EQ(Perform(EM_CANUNDO), 1);
    EXPECT_EQ(Viewer.Perform(EM_CANUNDO, 0, 0), 0);
    EXPECT_EQ(TestHooks::DrawnLookAt(Edit, 0).Fore, ColorToRGB(clRed));
    EXPECT_EQ(TestHooks::DrawnLookAt(Viewer, 0).Fore, ColorToRGB(Viewer.Font().Color()));
    EXPECT_EQ(Viewer.ColorAt(0), Viewer.Font().Color());
    EXPECT_EQ(Viewer.SelStart(), 0);
    EXPECT_EQ(Edit.SelStart(), 4);
}

// The program's changes of every kind, and its read-only state, reach only the viewer.
TEST_F(SharedTextTest, ChangesOfTheViewerNeverReachTheText) {
    struct Case {
        const char* Name;
        std::function<void(TRichEdit&)> Change;
        String Shown;
    };
    const std::vector<Case> cases = {
        {"selected text replaced", [](TRichEdit& v) { v.SetSelText("zero "); },
         "zero one two\r\nthree!"},
        {"range replaced", [](TRichEdit& v) { v.ReplaceRange(0, 3, "zero"); },
         "zero two\r\nthree!"},
        {"line replaced", [](TRichEdit& v) { v.Lines().Put(1, "four"); }, "one two\r\nfour"},
        {"cut",
         [](TRichEdit& v) {
             v.SetSelLength(4);
             v.Perform(WM_CUT, 0, 0);
         },
         "two\r\nthree!"},
        {"undone", [](TRichEdit& v) { v.Perform(EM_UNDO, 0, 0); }, "one two\r\nthree!"},
        {"formatted",
         [](TRichEdit& v) {
             v.SelectAll();
             v.SelAttributes().SetColor(clBlue);
         },
         "one two\r\nthree!"},
        {"coloured in runs", [](TRichEdit& v) { TRunFormatter(v, 0, 3).Format(0, 3, clBlue, {}); },
         "one two\r\nthree!"},
        {"text put in whole", [](TRichEdit& v) { v.SetText("new"); }, "new"},
        {"read-only, then typed into",
         [](TRichEdit& v) {
             v.SetReadOnly(true);
             TestHooks::TypeText(v, "x");
         },
         "one two\r\nthree!"},
    };
    for (const Case& c : cases) {
        Edit.SetSelStart(4);
        const TState before = StateOf(Edit);
        {
            TRichEdit viewer(nullptr);
            viewer.ShowTextOf(Edit);
            c.Change(viewer);
            EXPECT_EQ(viewer.Text(), c.Shown) << c.Name;
            EXPECT_EQ(StateOf(Edit), before) << c.Name;
        }
        EXPECT_EQ(StateOf(Edit), before) << c.Name;
    }
    // The text stays writable and keeps its history once every viewer is gone.
    TypeAt(0, "a");
    EXPECT_EQ(Edit.Text(), "aone two\r\nthree!");
    Edit.Undo();
    Edit.Undo();
    EXPECT_EQ(Edit.Text(), "one two\r\nthree");
}

// The copy is made where the user is: the caret, the selection and the lines scrolled stay.
TEST_F(SharedTextTest, TheCopyKeepsTheCaretAndTheScrolling) {
    String lines;
    for (int line = 0; line < 200; ++line)
        lines += "line " + IntToStr(line) + "\r\n";
    Edit.SetText(lines);
    Viewer.ShowTextOf(Edit);
    Viewer.SetSelStart(Viewer.Perform(EM_LINEINDEX, 120, 0));
    Viewer.SetSelLength(4);
    Viewer.Perform(EM_SCROLLCARET, 0, 0);
    // The caret's line near the top of the window, where bringing it into view would not put it.
    Viewer.Perform(EM_LINESCROLL, 0, 118 - Viewer.Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
    const LRESULT firstLine = Viewer.Perform(EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_EQ(firstLine, 118);
    TestHooks::TypeText(Viewer, "L");
    EXPECT_FALSE(Viewer.SharesText());
    EXPECT_EQ(Viewer.Perform(EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
    EXPECT_EQ(Viewer.SelStart(), Viewer.Perform(EM_LINEINDEX, 120, 0) + 1);
    EXPECT_EQ(Viewer.Lines().Get(120), "L 120");
    EXPECT_EQ(Edit.Lines().Get(120), "line 120");
    EXPECT_TRUE(Viewer.Modified());
    Viewer.Undo();
    EXPECT_EQ(Viewer.Text(), lines);
}

// The display follows the bytes shown, as for a text put in whole.
TEST_F(SharedTextTest, AUtf8TextIsShownAsUtf8) {
    for (const String& text : {String("caf\xC3\xA9"), String("caf\xE9")}) {
        Edit.SetText(text);
        Viewer.ShowTextOf(Edit);
        EXPECT_EQ(Viewer.ShowsUtf8(), Edit.ShowsUtf8()) << text;
        TestHooks::TypeText(Viewer, "\xE9");
        EXPECT_EQ(Viewer.Text(), (Edit.ShowsUtf8() ? "\xC3\xA9" : "\xE9") + text);
    }
}

// The text's own control goes on editing it, whatever the viewer's limit; the viewer shows the
// change without taking it for its own.
TEST_F(SharedTextTest, TheOwnersEditsGoOnWhileShown) {
    Viewer.Perform(EM_EXLIMITTEXT, 0, 1);
    TypeAt(0, "a");
    EXPECT_EQ(Edit.Text(), "aone two\r\nthree!");
    EXPECT_EQ(Viewer.Text(), Edit.Text());
    EXPECT_FALSE(Viewer.Modified());
}

// Formatting the viewer gave its own text before never shows through the text it is shown.
TEST_F(SharedTextTest, TheViewersFormerFormattingDoesNotShowThrough) {
    TRichEdit viewer(nullptr);
    viewer.SetText("one two\r\nthree");
    viewer.SelectAll();
    viewer.SelAttributes().SetColor(clBlue);
    viewer.ShowTextOf(Edit);
    viewer.SetSelLength(3);
    EXPECT_EQ(viewer.ColorAt(0), viewer.Font().Color());
    EXPECT_EQ(viewer.SelAttributes().Color(), viewer.Font().Color());
    EXPECT_EQ(TestHooks::DrawnLookAt(viewer, 0).Fore, ColorToRGB(viewer.Font().Color()));
}

// A page's editor and an editor showing a page's text, as the tag checker's does, side by side in
// a window about a dozen rows high, each with its vertical scroll bar.
class RichEditScrollBarTest : public testing::Test {
protected:
    RichEditScrollBarTest() {
        Form.SetBounds(0, 0, 600, 240);
        for (TRichEdit* edit : {Page, Viewer}) {
            edit->SetParent(&Form);
            edit->SetScrollBars(ssVertical);
        }
        Page->SetAlign(alLeft);
        Page->SetWidth(300);
        Viewer->SetAlign(alClient);
        Form.Show();
    }
    static int FirstShown(TRichEdit& edit) {
        return static_cast<int>(edit.Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
    }

    TForm Form{nullptr};
    TRichEdit* Page = new TRichEdit(&Form);
    TRichEdit* Viewer = new TRichEdit(&Form);
};

// The thumb dragged to the foot of the bar shows the text's last line at the window's foot, where
// showing the text's end from its start puts it, and no empty rows below it; a page shorter than
// the window has nothing to scroll and shows no bar, as a rich edit hides a bar it does not need.
TEST_F(RichEditScrollBarTest, TheThumbAtTheFootShowsTheLastLineAtTheWindowsFoot) {
    for (int lines : {7, 200}) {
        String text;
        for (int line = 1; line <= lines; ++line)
            text += "<p>line " + IntToStr(line) + "</p>\r\n";
        Page->SetText(text);
        Viewer->ShowTextOf(*Page);
        Application->ProcessMessages();
        for (TRichEdit* edit : {Page, Viewer}) {
            SCOPED_TRACE((edit == Page ? "the page, lines: " : "the view, lines: ") +
                         IntToStr(lines));
            edit->SetSelStart(edit->GetTextLen());
            edit->Perform(EM_SCROLLCARET, 0, 0);
            const int endShownFrom = FirstShown(*edit);
            // The long page's last rows, its empty last line among them, fill the window.
            EXPECT_EQ(endShownFrom > 0, lines == 200);
            EXPECT_LT(endShownFrom, lines - 5);
            edit->SetSelStart(0);
            edit->Perform(EM_SCROLLCARET, 0, 0);
            ASSERT_EQ(FirstShown(*edit), 0);
            EXPECT_EQ(TestHooks::DragScrollBarThumb(*edit, false, 1000), lines == 200);
            EXPECT_EQ(FirstShown(*edit), endShownFrom);
        }
    }
}
