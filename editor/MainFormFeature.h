#pragma once
// A feature of the main window: a command set with its own menu items, buttons, panels, state and
// handlers (the file pane, the tag buttons, the internal browser...). The window is a shell that
// knows its features only through this interface: it asks each of them what it must ask every
// feature, and no answer depends on the order in which they were made. What only some features care
// about they subscribe to (WindowEvents.h). A feature reaches the shell and the other features
// through the window it was made for.

#include "services/Settings.h"

#include <optional>

class THTMLEMainForm;
class TMenuItem;
class TObject;

class TMainFormFeature {
public:
    explicit TMainFormFeature(THTMLEMainForm& form) : Form(form) {}
    virtual ~TMainFormFeature() = default;
    TMainFormFeature(const TMainFormFeature&) = delete;
    TMainFormFeature& operator=(const TMainFormFeature&) = delete;

    // Makes the feature's menu items, toolbar buttons, panels and forms, once the shell has made
    // its menu bar, panels and pages. Menu items go into the shell's named groups, and commands
    // that need a page are registered with the shell, which switches them.
    virtual void Build() {}
    // Wires the events of what the feature made (and of the shell's controls it serves) to its
    // handlers. Every feature has built by now, and the buttons that features put into the tag
    // bar's groups stand on its pages. A feature adds its own step to an event that others share
    // (an editor's mouse press), never taking theirs away.
    virtual void Bind() {}
    // The key the feature reads and writes its settings through, handed by the shell as the
    // feature joins the window.
    void HandSettings(const TSettingsKey& settings) { FSettings = settings; }
    // Reads the feature's settings as the window is created, after the shell has read its own.
    virtual void ReadSettings() {}
    // Writes them as the window closes.
    virtual void WriteSettings() {}
    // The pages changed (one opened, closed, or came forward): the feature's commands take the
    // enabled and checked state that fits, after the shell has switched the registered ones.
    virtual void UpdateCommands() {}
    // A top-level menu, or the pages' pop-up menu (its Items), is about to drop down: its items of
    // this feature are brought up to date.
    virtual void MenuOpening(TMenuItem& /*menu*/) {}
    // Whether the window may close now; a feature that must finish something first says no and
    // closes the window itself when it has. The window's state is kept and the pages close only
    // once every feature agreed.
    virtual bool CanClose() { return true; }

protected:
    const TSettingsKey& Settings() const { return *FSettings; }

    THTMLEMainForm& Form;

private:
    std::optional<TSettingsKey> FSettings;
};
