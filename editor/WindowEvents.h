#pragma once
// What happens to the main window that one feature or another cares about, as against what the
// shell asks of every feature (MainFormFeature.h). A feature subscribes in its Bind to what it
// serves; the shell, or the feature where it happens, tells the subscribers in the order they
// subscribed.

#include "platform/Controls.h"
#include "platform/SysUtils.h"

#include <functional>
#include <utility>
#include <vector>

class TFileListBox;
class TFont;

template <typename... TArgs> class TWindowEvent {
public:
    using THandler = std::function<void(TArgs...)>;
    void Subscribe(THandler handler) { FHandlers.push_back(std::move(handler)); }
    void Notify(TArgs... args) const {
        for (const THandler& handler : FHandlers)
            handler(args...);
    }

private:
    std::vector<THandler> FHandlers;
};

// A question that a subscriber may take: they are asked in turn, and the first answer other than
// the one that means "not mine" is the answer.
template <typename TAnswer, typename... TArgs> class TWindowQuestion {
public:
    using TAnswerer = std::function<TAnswer(TArgs...)>;
    void Subscribe(TAnswerer answerer) { FAnswerers.push_back(std::move(answerer)); }
    TAnswer Ask(TAnswer notMine, TArgs... args) const {
        for (const TAnswerer& answerer : FAnswerers)
            if (TAnswer answer = answerer(args...); answer != notMine)
                return answer;
        return notMine;
    }

private:
    std::vector<TAnswerer> FAnswerers;
};

// Save, Save As or Print chosen while a feature shows something in the pages' place.
enum class TShownViewCommand { Save, SaveAs, Print };

struct TWindowEvents {
    // Exit was chosen, before the window's closing asks the features whether it may close: a
    // subscriber settles with the user what must be settled while everything is still open, and
    // answers true when the user called the exit off.
    TWindowQuestion<bool> ExitCalledOff;
    // A file named to the window (on the command line, by a second copy of the program handing
    // its own over, or a leftover of a crashed run the user took back): the subscriber that opens
    // documents opens it on a page, or tells the user why not, and answers the page; -1 when none
    // took it. An empty name opens nothing.
    TWindowQuestion<int, const String&> FileNamed;
    // A command that works on the pages starts: whatever a subscriber shows in their place (a
    // report, a preview) goes, and the pages show again.
    TWindowEvent<> LeavingViewsOverPages;
    // Whether a subscriber shows something in the pages' place now.
    TWindowQuestion<bool> ShowingViewOverPages;
    // Save, Save As or Print was chosen: the subscriber that shows something in the pages' place
    // saves or prints it and answers true; false leaves the command to the pages.
    TWindowQuestion<bool, TShownViewCommand> CommandOnShownView;
    // A page's file was written under this name.
    TWindowEvent<const String&> FileSaved;
    // A file was just loaded into the page, or the page was made blank; it is the active page.
    TWindowEvent<int> PageLoaded;
    // Replace All of the Replace dialog in Global Replace mode, with the dialog's find and replace
    // texts: the replacing runs over the selected files.
    TWindowEvent<const String&, const String&> GlobalReplace;
    // The printer font was chosen: a text printed in it takes the font's name and size.
    TWindowEvent<const TFont&> PrinterFontChosen;
    // The editor font stored was given to the pages.
    TWindowEvent<const TFont&> EditorFontApplied;
    // The window's size, place and panels are brought back as they were kept, as its creation
    // lays it out, and once more after every feature has read its settings.
    TWindowEvent<> RestoringWindowState;
    // The window was resized or its panels changed.
    TWindowEvent<> Resized;
    // The window is showing (each time it shows): the commands that every showing brings back
    // are made visible again.
    TWindowEvent<> Showing;
    // The window shows for the first time, before the file of the command line opens: what a run
    // that did not end normally left behind is offered back.
    TWindowEvent<> FirstShowing;
    // The window's closing goes ahead, every feature has let it go: its size, place, panels and
    // toolbars are kept as they are now, before any page closes.
    TWindowEvent<> KeepingWindowState;
    // The window's closing goes ahead, its state kept: the subscriber that holds the pages closes
    // them, asking about each modified one, and answers true when the user called the closing off.
    TWindowQuestion<bool> ClosingPagesCalledOff;
    // The window closes for good, every page closed: the run ends normally.
    TWindowEvent<> Closing;
    // Typing, a page change or an insertion without a page: whatever list or panel a subscriber
    // dropped down over the pages goes.
    TWindowEvent<> HidingPopupLists;
    // The list of the files in the folder the user works in, when a subscriber shows one: the file
    // dialogs start in its folder, and the commands over several files take its selection.
    TWindowQuestion<TFileListBox*> WorkingFileList;
    // A press on a tag-bar or toolbar button, a file-pane list or a page, with the state of its
    // Alt and Ctrl keys: the tag insertions that follow, until the next press, go under it. A
    // press that must not carry a stale Alt or Ctrl reports an empty state.
    TWindowEvent<TShiftState> Pressed;
};
