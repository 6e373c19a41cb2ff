// The topic of the command that runs: noted while it runs, one command inside another giving the
// outer's back when it ends, and none once no command runs; the dialogs it makes and the system
// dialogs it shows answer F1 with it.

#include "editor/CommandHelp.h"
#include "platform/CommonDialogs.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The user opens the colour dialog, which has no topic of its own, and presses F1 in it: the topic
// that opens, "topic N" or "contents".
String TopicOfF1InAColourDialog() {
    const size_t before = TestHooks::HelpRequests().size();
    TestHooks::TDialogAnswer answer;
    answer.PressHelp = true;
    TestHooks::AnswerDialog(answer);
    TColorDialog dialog(nullptr);
    dialog.Execute();
    const auto& requests = TestHooks::HelpRequests();
    if (requests.size() != before + 1)
        return IntToStr(static_cast<int>(requests.size() - before)) + " help requests";
    if (requests.back().Command == HELP_FINDER)
        return "contents";
    return "topic " + IntToStr(static_cast<int>(requests.back().Data));
}

} // namespace

TEST(CommandHelpScope, TheRunningCommandsTopicAndTheOutersBackAfterAnInnerOne) {
    EXPECT_EQ(TopicOfF1InAColourDialog(), "contents") << "no command runs";
    {
        const TCommandHelpScope outer(140);
        EXPECT_EQ(TopicOfF1InAColourDialog(), "topic 140");
        {
            const TCommandHelpScope inner(5000);
            EXPECT_EQ(TopicOfF1InAColourDialog(), "topic 5000");
        }
        EXPECT_EQ(TopicOfF1InAColourDialog(), "topic 140") << "the outer command's again";
    }
    EXPECT_EQ(TopicOfF1InAColourDialog(), "contents") << "no topic left behind";
}

// A command that ends by an error leaves no topic behind either.
TEST(CommandHelpScope, ACommandEndedByAnErrorLeavesNoTopic) {
    try {
        const TCommandHelpScope command(140);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TopicOfF1InAColourDialog(), "contents");
}

// A dialog made while a command runs takes its topic; one made when none runs keeps its own.
TEST(CommandHelpScope, DialogsMadeByACommandTakeItsTopic) {
    TForm ownTopic(nullptr);
    ownTopic.SetHelpContext(7000);
    GiveCommandHelpContext(ownTopic);
    EXPECT_EQ(ownTopic.HelpContext(), 7000);
    const TCommandHelpScope command(140);
    TForm made(nullptr);
    made.SetHelpContext(7000);
    GiveCommandHelpContext(made);
    EXPECT_EQ(made.HelpContext(), 140);
}
