#pragma once
// The main window with the windows that publishing reaches, as the start-up makes them: the
// global window and the publisher window; a site folder, and the publisher's stored folder.

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/Menus.h"
#include "publish/Ferrydock95Main.h"
#include "services/ProgramSettings.h"
#include "tags/HTMLGlobal.h"

#include <gtest/gtest.h>

#include <memory>

// Public, as the tables of cases reach the window through the fixture.
class PublishingWindowTest : public testing::Test {
public:
    static inline const String PublishKey = ProductSubKey("Publish");

    // The site folder of the given name and the two windows; the main window is left to the
    // test, made once the settings it reads are stored.
    void MakeSiteAndPublisher(const String& siteName) {
        Site = MainWindowSupport::Folder(siteName);
        GlobalForm = new TGlobalForm(nullptr);
        Ferrydock95Form = new TFerrydock95Form(nullptr);
    }

    void TearDown() override {
        Form.reset();
        delete Ferrydock95Form;
        Ferrydock95Form = nullptr;
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    static void StorePublishFolder(const String& folder) {
        MainWindowSupport::Store(PublishKey, {{"PublishTo", folder}});
    }

    TMenuItem& Item(const String& name) const { return TestSupport::Named<TMenuItem>(*Form, name); }

    String Site;
    std::unique_ptr<THTMLEMainForm> Form;
};
